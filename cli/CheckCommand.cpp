/*
 * Runs the store check from the terminal. It opens a session on the working folder's store and
 * prints each problem CheckStore returns on standard output, then exits 1 with a count on standard
 * error. When there are no problems it prints one line and exits 0. A store that cannot be opened
 * also gives status 1, with its message.
 */
#include "cli/CheckCommand.h"

#include "base/HarmlessText.h"
#include "books/StoreCheck.h"
#include "context/StoreConfigFile.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)
};

} // namespace

const char* CheckCommandSummary()
{
    return QT_TRANSLATE_NOOP("CommandLine", "Controlla l'integrità dell'archivio e le regole dei "
                                            "libri; stato 1 con una riga per difetto.");
}

int RunCheckCommand(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                    QTextStream& err)
{
    try {
        Session session(storeConfigFor(workDir));
        const QStringList problems = CheckStore(session);
        if (problems.isEmpty()) {
            out << Texts::tr("L'archivio è sano: ogni regola è rispettata") << "\n";
            return 0;
        }
        // Numbers and names come from the booking engine: shown so that they cannot steer
        // the terminal.
        for (const QString& problem : problems)
            out << HarmlessText(problem) << "\n";
        // The count goes to standard error, so standard output holds only the fault lines.
        err << "kestrin check: " << Texts::tr("difetti trovati: %1").arg(problems.size()) << "\n";
        return 1;
    } catch (const StoreError& e) {
        err << "kestrin check: " << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
