/*
 * Command-line entry points for the download and for storing an answer kept in a file. The
 * download command can set the context's manual download date, runs a whole DownloadReservations,
 * and prints the exchange error, where the answer was kept and the intake counts. The intake
 * command reads a file as UTF-8 and stores it through ParseReservations in a session of its own.
 * Exit codes are 2 for a date that cannot be read, 1 for a failure or a skipped reservation, and 0
 * otherwise.
 */
#include "intake/IntakeCommands.h"

#include "app/Calendar.h"
#include "app/CommandContext.h"
#include "intake/DownloadReservations.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>

namespace kestrin {

namespace {

// Prints the counts on one line, then each problem on a line of its own, indented by two spaces.
void printSummary(const IntakeSummary& summary, QTextStream& out)
{
    out << "Reservations read: " << summary.read << ", new: " << summary.added
        << ", seen again: " << summary.seenAgain << ", skipped: " << summary.skipped << "\n";
    for (const QString& problem : summary.problems)
        out << "  " << problem << "\n";
}

} // namespace

int RunDownloadCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                       QTextStream& err)
{
    CommandContext command(workDir, out);
    KestrinContext& context = command.context();
    // The date is checked before it is set, so an unreadable one stops the command with 2 and
    // nothing is fetched.
    if (parser.isSet(QStringLiteral("date"))) {
        QString date = parser.value(QStringLiteral("date"));
        if (!IsValidDate(date, context.daysInMonth)) {
            err << "Not a valid date (DD/MM/YYYY): " << parser.value(QStringLiteral("date"))
                << "\n";
            return 2;
        }
        context.ManualDownloadDate = date;
    }
    const DownloadSummary summary = DownloadReservations(context);
    if (!summary.exchangeError.isEmpty())
        out << summary.exchangeError << "\n";
    if (summary.answerKept)
        out << "Answer kept in " << QDir::toNativeSeparators(summary.answerFile) << "\n";
    printSummary(summary.intake, out);
    // Success needs both an exchange without error and an answer kept in its file; reservations
    // the intake skipped do not change this code.
    return summary.exchangeError.isEmpty() && summary.answerKept ? 0 : 1;
}

int RunIntakeCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                     QTextStream& err)
{
    const QString path = parser.positionalArguments().value(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "Cannot read " << QDir::toNativeSeparators(path) << ": " << file.errorString()
            << "\n";
        return 1;
    }
    const QString answer = QString::fromUtf8(file.readAll());
    CommandContext command(workDir, out);
    try {
        Session session(command.context().storeConfig());
        const IntakeSummary summary =
            ParseReservations(session, answer, command.context().now().date());
        printSummary(summary, out);
        // Only reservations skipped by a store error count here; those merely not read still give
        // 0.
        return summary.skipped == 0 ? 0 : 1;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
