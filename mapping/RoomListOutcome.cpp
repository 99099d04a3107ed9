#include "mapping/RoomListOutcome.h"

#include "mapping/RoomList.h"

namespace kestrin {

ExchangeOutcome RoomListOutcome(const RoomListSummary& summary, const QDateTime& when)
{
    if (!summary.exchangeError.isEmpty())
        return OutcomeAt(when, true,
                         QStringLiteral("tipi di camera: ") +
                             PlainExchangeError(summary.exchangeError));
    if (!summary.stored)
        return OutcomeAt(when, true, QStringLiteral("tipi di camera non registrati"));
    return OutcomeAt(when, !summary.problems.isEmpty(),
                     QStringLiteral("tipi di camera: %1, %2")
                         .arg(CountedText(summary.listed, "letto", "letti"),
                              CountedText(summary.added, "nuovo", "nuovi")));
}

} // namespace kestrin
