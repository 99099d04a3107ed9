/*
 * Implements the download, intake and review commands for the terminal. Each builds a
 * CommandContext on the working folder, runs the shared download, answer-storing or review code,
 * prints a summary to out and turns the result into an exit code. Values taken from the booking
 * engine's answer are printed through HarmlessText, and entries the activity log could not take
 * are written to err. printRun prints the outcome, the kept answer and pending confirmations, then
 * the intake and review summaries, in that order.
 */
#include "app/IntakeCommands.h"

#include "app/CommandContext.h"
#include "app/DeskTopActions.h"
#include "base/Calendar.h"
#include "base/HarmlessText.h"
#include "books/ActivityLog.h"
#include "books/ReviewNewReservations.h"
#include "context/SettingsFile.h"
#include "intake/DownloadOutcome.h"
#include "intake/DownloadReservations.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace kestrin {

namespace {

void printSummary(const IntakeSummary& summary, QTextStream& out)
{
    if (!summary.refused.isEmpty())
        out << "The answer is not a whole XML document, nothing was stored: "
            << HarmlessText(summary.refused) << "\n";
    if (!summary.engineError.isEmpty())
        out << "The booking engine answered with an error, nothing was stored: "
            << HarmlessText(summary.engineError) << "\n";
    out << "Reservations read: " << summary.read << ", new: " << summary.added
        << ", seen again: " << summary.seenAgain << ", not read: " << summary.notRead.size()
        << ", skipped: " << summary.skipped << "\n";
    for (const HandRooms& rooms : summary.handRooms)
        out << "  " << HarmlessText(rooms.identifier)
            << ": rooms beyond the fifth, to enter by hand: " << HarmlessText(rooms.rooms) << "\n";
    // Printed only when at least one of the two counts is non-zero.
    if (summary.modified + summary.cancelledAfterRegistration > 0)
        out << "Registered and changed since: " << summary.modified
            << ", registered and cancelled since: " << summary.cancelledAfterRegistration << "\n";
    // Identifiers and values come from the answer: shown so that they cannot steer the terminal.
    for (const QString& problem : summary.problems)
        out << "  " << HarmlessText(problem) << "\n";
}

void printReview(const ReviewSummary& review, QTextStream& out)
{
    out << "Reviewed: " << review.reviewed << ", registered: " << review.registered
        << ", cancellations carried: " << review.cancellations
        << ", cancellations not carried: " << review.cancellationsNotCarried
        << ", left for later: " << review.leftForLater << ", refused: " << review.refused
        << ", being reviewed elsewhere: " << review.handledElsewhere
        << ", changes carried: " << review.rewritten << ", changes left: " << review.changesLeft
        << ", waiting for review now: " << review.stillWaiting
        << (review.interrupted ? " (the review was interrupted)" : "") << "\n";
}

void printRun(const DownloadSummary& summary, QTextStream& out)
{
    out << summary.outcome.text << "\n";
    if (!summary.exchangeError.isEmpty())
        out << HarmlessText(summary.exchangeError) << "\n";
    if (summary.answerKept)
        out << "Answer kept in " << QDir::toNativeSeparators(summary.answerFile) << "\n";
    if (summary.pending.sent + summary.pending.stillPending > 0)
        out << "Pending confirmations sent: " << summary.pending.sent
            << ", still pending: " << summary.pending.stillPending << "\n";
    printSummary(summary.intake, out);
    printReview(summary.review, out);
    // out is flushed before printNotLogged writes to err, so on a shared terminal the summary
    // comes before those lines.
    out.flush();
}

// Entries the activity log could not take (a full, damaged or read-only store) are said here
// instead, so that the journal keeps them.
void printNotLogged(const DownloadSummary& summary, QTextStream& err)
{
    for (const QString& entry : summary.notLogged)
        err << "Not written to the activity log: " << HarmlessText(entry) << "\n";
    err.flush();
}

} // namespace

int RunDownloadCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                       QTextStream& err)
{
    CommandContext command(workDir, out);
    command.showProgress(err);
    KestrinContext& context = command.context();
    if (parser.isSet(QStringLiteral("date"))) {
        QString date = parser.value(QStringLiteral("date"));
        // An invalid --date is a usage error (exit 2), reported before any download starts.
        if (!IsValidDate(date, context.daysInMonth)) {
            err << "Not a valid date (DD/MM/YYYY): " << parser.value(QStringLiteral("date"))
                << "\n";
            return 2;
        }
        // The checked date reaches DownloadReservations through the context.
        context.ManualDownloadDate = date;
    }
    const DownloadSummary summary = DownloadReservations(context);
    printRun(summary, out);
    printNotLogged(summary, err);
    // This parses as (failed || not kept) ? 1 : 0, so a run whose answer was not kept exits 1 even
    // when its outcome is not marked failed.
    return summary.outcome.failed || !summary.answerKept ? 1 : 0;
}

int RunIntakeCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                     QTextStream& err)
{
    const QString path = parser.positionalArguments().value(0);
    QFile file(path);
    // The file is read before the CommandContext is created, so an unreadable file exits 1 before
    // any context exists.
    if (!file.open(QIODevice::ReadOnly)) {
        err << "Cannot read " << QDir::toNativeSeparators(path) << ": " << file.errorString()
            << "\n";
        return 1;
    }
    const QByteArray answer = file.readAll();
    file.close();
    CommandContext command(workDir, out);
    KestrinContext& context = command.context();
    DownloadSummary summary;
    summary.answerFile = QFileInfo(path).absoluteFilePath();
    // The given file is itself the answer, so the summary names it by absolute path and marks it
    // as kept.
    summary.answerKept = true;
    StoreAnswer(context, summary, answer, activity::Intake,
                QStringLiteral("risposta in %1").arg(QDir::toNativeSeparators(summary.answerFile)));
    // The outcome is worked out after storing, from the filled summary and the context's clock.
    summary.outcome = DownloadOutcome(summary, context.now());
    out << summary.outcome.text << "\n";
    printSummary(summary.intake, out);
    out.flush();
    printNotLogged(summary, err);
    // Unlike the download command, only a failed outcome gives exit 1 here.
    return summary.outcome.failed ? 1 : 0;
}

int RunReviewCommand(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                     QTextStream& err)
{
    CommandContext command(workDir, out);
    command.showProgress(err);
    try {
        Session session(command.context().storeConfig());
        const ReviewSummary review = ReviewNewReservations(command.context(), session);
        printReview(review, out);
        // The command exits 1 whenever any reservation was left for later, not only on a store
        // error.
        return review.leftForLater == 0 ? 0 : 1;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
