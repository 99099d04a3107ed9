/*
 * Turns a room-list summary into the outcome shown to the staff, stamped with the given time,
 * choosing among three cases in turn.
 */
#include "mapping/RoomListOutcome.h"

#include "mapping/RoomList.h"

#include <QCoreApplication>

namespace kestrin {

ExchangeOutcome RoomListOutcome(const RoomListSummary& summary, const QDateTime& when)
{
    // A failed exchange is reported first, with its error text made plain; the store state and
    // counts are then not looked at.
    if (!summary.exchangeError.isEmpty())
        return OutcomeAt(when, true,
                         QCoreApplication::translate("RoomListOutcome", "tipi di camera: %1")
                             .arg(PlainExchangeError(summary.exchangeError)));
    if (!summary.stored)
        return OutcomeAt(
            when, true,
            QCoreApplication::translate("RoomListOutcome", "tipi di camera non registrati"));
    // Only rooms that could not be stored raise the flag here: listed 5 and added 1 give "tipi di
    // camera: 5 letti, 1 nuovo".
    return OutcomeAt(when, !summary.problems.isEmpty(),
                     QCoreApplication::translate("RoomListOutcome", "tipi di camera: %1, %2")
                         .arg(CountedText(summary.listed, QT_TRANSLATE_NOOP("CountedText", "letto"),
                                          QT_TRANSLATE_NOOP("CountedText", "letti")),
                              CountedText(summary.added, QT_TRANSLATE_NOOP("CountedText", "nuovo"),
                                          QT_TRANSLATE_NOOP("CountedText", "nuovi"))));
}

} // namespace kestrin
