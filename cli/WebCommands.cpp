/*
 * Each command builds a CommandContext on the working folder, runs one booking-engine operation
 * and turns its result into an exit code. An answer starting with "Error: " means failure: rooms
 * reads it from LastResponse, and the inventory commands check it through printAnswer.
 */
#include "cli/WebCommands.h"

#include "availability/Inventory.h"
#include "books/PrintHandOff.h"
#include "cli/CommandContext.h"
#include "mapping/RoomList.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(WebCommands)
};

int printAnswer(const QString& answer, QTextStream& out)
{
    out << answer << "\n";
    // The answer is printed whether or not it is an error; only the exit code differs.
    return answer.startsWith(QStringLiteral("Error: ")) ? 1 : 0;
}

} // namespace

int RunRoomsCommand(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                    QTextStream& err)
{
    CommandContext command(workDir, out);
    command.showProgress(err);
    const RoomListSummary summary = DownloadRoomList(command.context());
    // Read after the download, so it holds the engine's last answer.
    const QString& answer = command.context().LastResponse;
    if (answer.startsWith(QStringLiteral("Error: ")))
        err << answer << "\n";
    out << Texts::tr("Tipi di camera elencati: %1, nuovi: %2")
               .arg(summary.listed)
               .arg(summary.added)
        << "\n";
    // Exit 0 needs the list stored, no problems and no error answer; the counts are printed in
    // every case.
    return summary.stored && summary.problems.isEmpty() &&
                   !answer.startsWith(QStringLiteral("Error: "))
               ? 0
               : 1;
}

int RunViewInventoryCommand(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                            QTextStream&)
{
    CommandContext command(workDir, out);
    return printAnswer(ViewInventory(command.context()), out);
}

int RunModifyInventoryCommand(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                              QTextStream&)
{
    CommandContext command(workDir, out);
    return printAnswer(ModifyInventory(command.context()), out);
}

int RunPrintArchiveCommand(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                           QTextStream& err)
{
    CommandContext command(workDir, out);
    // Only Started counts as success; any other result prints the outcome's message to err.
    const PrintOutcome outcome = PrintArchive(workDir, command.context().ini.PrintProgram);
    if (outcome.result != PrintOutcome::Result::Started) {
        err << outcome.message << "\n";
        return 1;
    }
    out << Texts::tr("Stampa dell'archivio passata a %1").arg(command.context().ini.PrintProgram)
        << "\n";
    return 0;
}

} // namespace kestrin
