/*
 * Turns a download's or a review's summary into one line for the staff, together with a failed
 * flag. A stopped run, an engine error, an exchange error and an intake error each replace the
 * counts with that reason, checked in that order. Otherwise the read, new and cancellation counts
 * come first. Review leftovers, unread counts and discarded counts follow, each only when not
 * zero. DownloadOutcome then adds, after a semicolon, an answer file that was not saved and a log
 * entry that was not written; either one marks the outcome failed.
 */
#include "intake/DownloadOutcome.h"

#include "intake/DownloadReservations.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

// A cancellation that found no card of its own, and reservations left waiting, are said apart:
// a count that merges them hides the work still to do.
QString reviewCounts(const ReviewSummary& review)
{
    // Each part starts with ", " so it can follow the counts before it; the result is empty when
    // both counts are zero.
    QString text;
    if (review.cancellationsNotCarried > 0)
        text += QStringLiteral(", ") +
                CountedText(review.cancellationsNotCarried,
                            QT_TRANSLATE_NOOP("CountedText", "cancellazione non eseguita"),
                            QT_TRANSLATE_NOOP("CountedText", "cancellazioni non eseguite"));
    // The singular and plural texts are the same, so only the number changes.
    if (review.stillWaiting > 0)
        text += QStringLiteral(", ") +
                CountedText(review.stillWaiting,
                            QT_TRANSLATE_NOOP("CountedText", "in attesa di revisione"),
                            QT_TRANSLATE_NOOP("CountedText", "in attesa di revisione"));
    return text;
}

ExchangeOutcome intakeOutcome(const DownloadSummary& summary, const QDateTime& when)
{
    // A stopped run is checked first, so it reports only that, even when error texts are also set.
    if (summary.stopped)
        return OutcomeAt(when, true,
                         QCoreApplication::translate("DownloadOutcome",
                                                     "scarico fermato, nulla di nuovo registrato"));
    if (!summary.intake.engineError.isEmpty())
        return OutcomeAt(
            when, true,
            QCoreApplication::translate("DownloadOutcome", "errore del motore di prenotazione: %1")
                .arg(summary.intake.engineError.simplified()));
    if (!summary.exchangeError.isEmpty())
        return OutcomeAt(when, true, PlainExchangeError(summary.exchangeError));
    if (!summary.intakeError.isEmpty())
        return OutcomeAt(when, true, summary.intakeError);
    // Cancellations add the review's count to the ones withdrawn during intake. For example, 1
    // from the review and 2 withdrawn are shown as 3 cancellations.
    QString text = CountedText(summary.intake.read, QT_TRANSLATE_NOOP("CountedText", "letta"),
                               QT_TRANSLATE_NOOP("CountedText", "lette")) +
                   QStringLiteral(", ") +
                   CountedText(summary.intake.added, QT_TRANSLATE_NOOP("CountedText", "nuova"),
                               QT_TRANSLATE_NOOP("CountedText", "nuove")) +
                   QStringLiteral(", ") +
                   CountedText(summary.review.cancellations + summary.intake.withdrawn,
                               QT_TRANSLATE_NOOP("CountedText", "cancellazione"),
                               QT_TRANSLATE_NOOP("CountedText", "cancellazioni"));
    text += reviewCounts(summary.review);
    // notRead is a list; its size is the count shown.
    const int notRead = int(summary.intake.notRead.size());
    if (notRead > 0)
        text += QStringLiteral(", ") + CountedText(notRead,
                                                   QT_TRANSLATE_NOOP("CountedText", "non letta"),
                                                   QT_TRANSLATE_NOOP("CountedText", "non lette"));
    if (summary.intake.skipped > 0)
        text += QStringLiteral(", ") + CountedText(summary.intake.skipped,
                                                   QT_TRANSLATE_NOOP("CountedText", "scartata"),
                                                   QT_TRANSLATE_NOOP("CountedText", "scartate"));
    // Only discarded or unread reservations mark a counted download as failed; reservations still
    // waiting and cancellations not carried out do not.
    return OutcomeAt(when, summary.intake.skipped > 0 || notRead > 0, text);
}

} // namespace

ExchangeOutcome DownloadOutcome(const DownloadSummary& summary, const QDateTime& when)
{
    ExchangeOutcome outcome = intakeOutcome(summary, when);
    // What was not kept is said after the rest: the answer file and the run's log entry.
    if (!summary.answerKept && !summary.answerProblem.isEmpty()) {
        outcome.failed = true;
        outcome.text += QStringLiteral("; ") +
                        QCoreApplication::translate("DownloadOutcome", "risposta non salvata: %1")
                            .arg(summary.answerProblem);
    }
    // The text does not list the unwritten entries; it only says the log was not written, and
    // marks the outcome failed.
    if (!summary.notLogged.isEmpty()) {
        outcome.failed = true;
        outcome.text +=
            QStringLiteral("; ") +
            QCoreApplication::translate("DownloadOutcome", "registro attività non scritto");
    }
    return outcome;
}

ExchangeOutcome ReviewOutcome(const ReviewSummary& review, const QDateTime& when)
{
    // A review outcome is never marked failed here. The registered and cancellation counts are
    // shown even when they are zero.
    return OutcomeAt(when, false,
                     CountedText(review.registered, QT_TRANSLATE_NOOP("CountedText", "registrata"),
                                 QT_TRANSLATE_NOOP("CountedText", "registrate")) +
                         QStringLiteral(", ") +
                         CountedText(review.cancellations,
                                     QT_TRANSLATE_NOOP("CountedText", "cancellazione"),
                                     QT_TRANSLATE_NOOP("CountedText", "cancellazioni")) +
                         reviewCounts(review));
}

} // namespace kestrin
