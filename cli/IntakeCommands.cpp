/*
 * Runs the download, intake and review commands on a CommandContext for the working folder and
 * prints their summaries: results go to out, progress and activity entries that could not be
 * logged go to err. Download and intake both end in a DownloadSummary, whose outcome line and
 * intake counts are printed; a download also prints exchange errors, pending confirmations and the
 * review. Each command turns its result into an exit status: 0 when done, 1 when the work failed
 * or left something, and 2 for a malformed --date.
 */
#include "cli/IntakeCommands.h"

#include "activity/ActivityLog.h"
#include "base/Calendar.h"
#include "base/HarmlessText.h"
#include "books/ReviewNewReservations.h"
#include "cli/CommandContext.h"
#include "context/SettingsFile.h"
#include "desk/DeskTopActions.h"
#include "intake/DownloadOutcome.h"
#include "intake/DownloadReservations.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace kestrin {

namespace {

// The command line's own lines, in the staff's language like every other line of the output.
struct Texts
{
    // Gives Texts a static tr under the IntakeCommands translation context, so these lines are
    // looked up there.
    Q_DECLARE_TR_FUNCTIONS(IntakeCommands)
};

// The refusal and engine-error lines come first; the counts line is printed whatever they said.
void printSummary(const IntakeSummary& summary, QTextStream& out)
{
    if (!summary.refused.isEmpty())
        out << Texts::tr("La risposta non è un documento XML intero, nulla è stato registrato: %1")
                   .arg(HarmlessText(summary.refused))
            << "\n";
    if (!summary.engineError.isEmpty())
        out << Texts::tr("Il motore di prenotazione ha risposto con un errore, nulla è stato "
                         "registrato: %1")
                   .arg(HarmlessText(summary.engineError))
            << "\n";
    out << Texts::tr("Prenotazioni lette: %1, nuove: %2, già note: %3, non lette: %4, scartate: %5")
               .arg(summary.read)
               .arg(summary.added)
               .arg(summary.seenAgain)
               .arg(summary.notRead.size())
               .arg(summary.skipped)
        << "\n";
    // One indented line for each reservation whose rooms beyond the fifth must be entered by hand.
    for (const HandRooms& rooms : summary.handRooms)
        out << "  "
            << Texts::tr("%1: camere oltre la quinta, da inserire a mano: %2")
                   .arg(HarmlessText(rooms.identifier), HarmlessText(rooms.rooms))
            << "\n";
    // Printed only when at least one reservation changed after registration; for example, 0
    // modified and 2 cancelled still gives the line.
    if (summary.modified + summary.cancelledAfterRegistration > 0)
        out << Texts::tr("Registrate e poi modificate: %1, registrate e poi cancellate: %2")
                   .arg(summary.modified)
                   .arg(summary.cancelledAfterRegistration)
            << "\n";
    // Identifiers and values come from the answer: shown so that they cannot steer the terminal.
    for (const QString& problem : summary.problems)
        out << "  " << HarmlessText(problem) << "\n";
}

void printReview(const ReviewSummary& review, QTextStream& out)
{
    // Each arg call fills the lowest-numbered placeholder still left, so the ten calls must stay
    // in the order %1 to %10.
    out << Texts::tr("Rivedute: %1, registrate: %2, cancellazioni eseguite: %3, cancellazioni non "
                     "eseguite: %4, lasciate per dopo: %5, rifiutate: %6, in revisione altrove: "
                     "%7, modifiche eseguite: %8, modifiche lasciate: %9, in attesa di revisione "
                     "ora: %10")
               .arg(review.reviewed)
               .arg(review.registered)
               .arg(review.cancellations)
               .arg(review.cancellationsNotCarried)
               .arg(review.leftForLater)
               .arg(review.refused)
               .arg(review.handledElsewhere)
               .arg(review.rewritten)
               .arg(review.changesLeft)
               .arg(review.stillWaiting)
        << (review.interrupted ? Texts::tr(" (la revisione si è interrotta)") : QString()) << "\n";
}

void printRun(const DownloadSummary& summary, QTextStream& out)
{
    out << summary.outcome.text << "\n";
    if (!summary.exchangeError.isEmpty())
        out << HarmlessText(summary.exchangeError) << "\n";
    if (summary.answerKept)
        out << Texts::tr("Risposta salvata in %1").arg(QDir::toNativeSeparators(summary.answerFile))
            << "\n";
    // Skipped when nothing was sent and nothing is still pending.
    if (summary.pending.sent + summary.pending.stillPending > 0)
        out << Texts::tr("Conferme in sospeso inviate: %1, ancora in sospeso: %2")
                   .arg(summary.pending.sent)
                   .arg(summary.pending.stillPending)
            << "\n";
    printSummary(summary.intake, out);
    printReview(summary.review, out);
    // Flushed so the results reach out before printNotLogged writes to err.
    out.flush();
}

// Entries the activity log could not take (a full, damaged or read-only store) are said here
// instead, so that the journal keeps them.
void printNotLogged(const DownloadSummary& summary, QTextStream& err)
{
    for (const QString& entry : summary.notLogged)
        err << Texts::tr("Non scritto nel registro attività: %1").arg(HarmlessText(entry)) << "\n";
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
        // IsValidDate checks the DD/MM/YYYY text against the context's month lengths; a bad date
        // stops the command before any download starts.
        if (!IsValidDate(date, context.daysInMonth)) {
            err << Texts::tr("Data non valida (GG/MM/AAAA): %1")
                       .arg(parser.value(QStringLiteral("date")))
                << "\n";
            // 2 is the same status as ExitUsage.
            return 2;
        }
        context.ManualDownloadDate = date;
    }
    const DownloadSummary summary = DownloadReservations(context);
    printRun(summary, out);
    printNotLogged(summary, err);
    // A run also counts as failed when the answer was not saved, even if the outcome itself did
    // not fail.
    return summary.outcome.failed || !summary.answerKept ? 1 : 0;
}

int RunIntakeCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                     QTextStream& err)
{
    const QString path = parser.positionalArguments().value(0);
    QFile file(path);
    // An unreadable file, including the empty path left by a missing argument, returns 1 before
    // any context or store is opened.
    if (!file.open(QIODevice::ReadOnly)) {
        err << Texts::tr("Impossibile leggere %1: %2")
                   .arg(QDir::toNativeSeparators(path), file.errorString())
            << "\n";
        return 1;
    }
    const QByteArray answer = file.readAll();
    file.close();
    CommandContext command(workDir, out);
    KestrinContext& context = command.context();
    DownloadSummary summary;
    summary.answerFile = QFileInfo(path).absoluteFilePath();
    // The answer already sits in a file, so it counts as kept, and its absolute path is the one
    // reported.
    summary.answerKept = true;
    StoreAnswer(context, summary, answer, activity::Intake,
                QStringLiteral("risposta in %1").arg(QDir::toNativeSeparators(summary.answerFile)));
    // The outcome is derived from the filled summary and the current time, the same way a download
    // derives it.
    summary.outcome = DownloadOutcome(summary, context.now());
    out << summary.outcome.text << "\n";
    printSummary(summary.intake, out);
    out.flush();
    printNotLogged(summary, err);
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
        // Reservations left for later make the command end with 1, even though the review itself
        // finished.
        return review.leftForLater == 0 ? 0 : 1;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
