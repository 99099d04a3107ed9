#include "intake/DownloadOutcome.h"

#include "intake/DownloadReservations.h"

namespace kestrin {

ExchangeOutcome DownloadOutcome(const DownloadSummary& summary, const QDateTime& when)
{
    if (summary.stopped)
        return OutcomeAt(when, true, QStringLiteral("scarico fermato, nulla di nuovo registrato"));
    if (!summary.exchangeError.isEmpty())
        return OutcomeAt(when, true, PlainExchangeError(summary.exchangeError));
    if (!summary.intake.refused.isEmpty())
        return OutcomeAt(when, true,
                         QStringLiteral("risposta incompleta, sarà scaricata di nuovo"));
    QString text = CountedText(summary.intake.read, "letta", "lette") + QStringLiteral(", ") +
                   CountedText(summary.intake.added, "nuova", "nuove") + QStringLiteral(", ") +
                   CountedText(summary.review.cancellations, "cancellazione", "cancellazioni");
    if (summary.intake.skipped > 0)
        text += QStringLiteral(", ") + CountedText(summary.intake.skipped, "scartata", "scartate");
    return OutcomeAt(when, summary.intake.skipped > 0, text);
}

} // namespace kestrin
