// A workstation that draws reservation numbers: kestrin-draw-numbers WORKDIR COUNT prints
// each number it drew on a line of its own.
#include "books/ReservationNumber.h"
#include "context/StoreConfigFile.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: kestrin-draw-numbers WORKDIR COUNT\n";
        return 2;
    }
    try {
        kestrin::StoreConfig config = kestrin::storeConfigFor(args[1]);
        config.lockTimeoutSeconds = 60;
        kestrin::Session session(config);
        const int count = args[2].toInt();
        for (int i = 0; i < count; ++i)
            out << kestrin::NextReservationNumber(session) << '\n';
    } catch (const kestrin::StoreError& e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}
