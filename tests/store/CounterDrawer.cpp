// Draws reservation numbers from the counter row of hotel 1, one unit of work per number, the
// way a workstation does, and prints each number on a line of its own. Used by the tests to
// run several workstations at once.
//   store_counter_drawer sqlite WORKDIR COUNT
//   store_counter_drawer postgresql CONNECTION COUNT
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

using namespace kestrin;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: store_counter_drawer sqlite|postgresql WORKDIR|CONNECTION COUNT\n";
        return 2;
    }
    StoreConfig config;
    config.lockTimeoutSeconds = 30;
    if (args[1] == u"postgresql") {
        config.backend = StoreConfig::Backend::Postgres;
        config.connection = args[2];
    } else {
        config.workDir = args[2];
    }
    const TableRef counter{QStringLiteral("Contatori"), QStringLiteral("Contatori")};
    try {
        Session session(config);
        for (int i = 0; i < args[3].toInt(); ++i) {
            Transaction unit(session);
            const auto row = session.findFirstForUpdate(
                counter, Criteria().eq(QStringLiteral("NumeroHotel"), 1));
            if (!row)
                throw StoreError(QStringLiteral("no counter row"));
            const qint64 next = row->integer(QStringLiteral("PrenotazioniHotel")) + 1;
            session.update(counter, row->rowKey(),
                           Fields{{QStringLiteral("PrenotazioniHotel"), next}});
            unit.commit();
            out << next << '\n';
        }
    } catch (const StoreError& e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}
