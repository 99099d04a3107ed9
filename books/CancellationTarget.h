#pragma once

#include "store/FieldNames.h"
#include "store/Record.h"

#include <QList>
#include <QString>
#include <optional>

namespace kestrin {

class Session;

// The booking a cancellation cancels. A cancellation carries its own identifiers, guest, stay
// and rooms, but nothing that names its booking beyond the first nine characters of the
// identifier, which several bookings may share.
struct CancellationTarget
{
    enum class Kind
    {
        Card,       // exactly one card is its booking's: cancel it
        NoCard,     // certainly no card of its booking exists: nothing to cancel
        Candidates, // several cards (or none that fits) could be its booking's: the staff choose
    };

    Kind kind = Kind::NoCard;
    std::optional<Record> card; // for Card
    QList<Record> candidates;   // for Candidates: the cards it may cancel, in table order
};

// Finds the card a cancellation (a Reservations row) cancels:
// - the one card whose voucher shares the first nine characters of NPren;
// - otherwise, among several, the one whose voucher is its own identifier (first 20
//   characters), then the one whose guest name and stay (the card's room rows) are its own;
// - no card sharing the nine characters, or its booking's reservation stored here without a card
//   (declined, refused, withdrawn): no card;
// - anything else is a choice for the staff among the cards that fit best.
CancellationTarget FindCancellationTarget(Session& session, const Record& cancellation);

// Whether a card is one of the target's candidates; the chosen card when it is.
std::optional<Record> CandidateNumbered(const CancellationTarget& target, qint64 number);

// A waiting reservation (not reviewed yet) that a waiting cancellation cancels: the same nine
// characters, guest and stay; only when exactly one reservation fits and no card sharing the
// nine characters has that guest and stay too.
std::optional<Record> WaitingReservationCancelledBy(Session& session, const Record& cancellation);

// "n. 3131 Bianchi Seán, 28/07/2027 - 02/08/2027", one line per candidate.
QString CandidateLines(Session& session, const QList<Record>& cards);

} // namespace kestrin
