#include "cli/CheckCommand.h"

#include "base/HarmlessText.h"
#include "books/StoreCheck.h"
#include "context/StoreConfigFile.h"
#include "store/Session.h"
#include "store/StoreError.h"

namespace kestrin {

QString CheckCommandSummary()
{
    return QStringLiteral("Check the store's integrity and the rules of the books; status 1 "
                          "with one line per fault.");
}

int RunCheckCommand(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                    QTextStream& err)
{
    try {
        Session session(storeConfigFor(workDir));
        const QStringList problems = CheckStore(session);
        if (problems.isEmpty()) {
            out << "The store is sound: every rule holds\n";
            return 0;
        }
        // Numbers and names come from the booking engine: shown so that they cannot steer
        // the terminal.
        for (const QString& problem : problems)
            out << HarmlessText(problem) << "\n";
        err << "kestrin check: " << problems.size() << " faults found\n";
        return 1;
    } catch (const StoreError& e) {
        err << "kestrin check: " << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
