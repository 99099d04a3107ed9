/*
 * Works out which booking card, or which waiting reservation, a cancellation cancels when all it
 * shares with them is the first nine identifier characters. sharingNineCharacters narrows cards or
 * reservations to those sharing that prefix. FindCancellationTarget narrows further by own
 * voucher, then by guest name plus stay, where the stay is compared through the card's room rows.
 * bookingHandledWithoutCard and WaitingReservationCancelledBy consult the Reservations table so
 * that nothing is chosen on a guess, and CandidateLines lists the remaining choices for the staff.
 */
#include "books/CancellationTarget.h"

#include "base/BooksDate.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

namespace kestrin {

namespace {

const QString Cancelled = QStringLiteral("Cancelled");

QString folded(const QString& text)
{
    return text.trimmed().toCaseFolded();
}

// The guest as the card writer puts it on the card.
QString guestOf(const Record& reservation)
{
    // Last name, a space and first name, cut to 100 characters, so that after folding it can be
    // compared with a card's NomeCliente.
    return (reservation.text(fields::LastName) + u' ' + reservation.text(fields::FirstName))
        .left(100);
}

Criteria sharingNineCharacters(const QString& field, const QString& identifier)
{
    // Example: "4711000123" gives the prefix "471100012" and a startsWith criterion, while "ABC"
    // stays "ABC" and needs an exact match.
    const QString prefix = identifier.left(9);
    Criteria criteria;
    criteria.eq(fields::NumeroHotel, tables::HotelNumber);
    // The first 9 characters of a shorter identifier are the whole identifier.
    if (prefix.size() < 9)
        criteria.eq(field, prefix);
    else
        criteria.startsWith(field, prefix);
    return criteria;
}

QList<Record> roomsOf(Session& session, const Record& card)
{
    return session.findAll(
        tables::CamerePrenotazione,
        Criteria()
            .eq(fields::NumeroHotel, tables::HotelNumber)
            .eq(fields::NumeroPrenotazione, card.integer(fields::NumeroPrenotazione)));
}

// Every room row of the card has the reservation's arrival and departure.
bool sameStay(Session& session, const Record& card, const Record& reservation)
{
    const QList<Record> rooms = roomsOf(session, card);
    // A card without rooms has no stay to compare, so it never counts as the same stay.
    if (rooms.isEmpty())
        return false;
    const QString from = reservation.text(fields::DataFrom).trimmed();
    const QString to = reservation.text(fields::DataTo).trimmed();
    for (const Record& room : rooms) {
        if (room.text(fields::DataArrivo).trimmed() != from ||
            room.text(fields::DataPartenza).trimmed() != to)
            return false;
    }
    return true;
}

bool sameGuestAndStay(const Record& one, const Record& other)
{
    // Each of the four fields is compared trimmed and case-folded, so "Rossi " and "ROSSI" agree;
    // all four must agree.
    for (const char* field : {"LastName", "FirstName", "DataFrom", "DataTo"}) {
        const QString name = QString::fromLatin1(field);
        if (folded(one.text(name)) != folded(other.text(name)))
            return false;
    }
    return true;
}

// Its booking's reservation, stored here and handled without a card: declined, refused or
// withdrawn. Then no card of the booking can exist.
bool bookingHandledWithoutCard(Session& session, const Record& cancellation)
{
    for (const Record& row :
         session.findAll(tables::Reservations,
                         sharingNineCharacters(fields::NPren, cancellation.text(fields::NPren)))) {
        // Cancelled rows and rows of another guest or stay are skipped; the first fitting row
        // decides the answer.
        if (row.text(fields::Status).trimmed() == Cancelled || !sameGuestAndStay(row, cancellation))
            continue;
        // A fitting reservation still waiting for review may yet get a card, so it cannot prove
        // that none exists.
        if (row.integer(fields::Registrata) == Registrata::Waiting)
            return false;
        // Without a cards table no card can exist. Otherwise a card counts when its voucher equals
        // either NPren or NPren1, each cut to 20 characters.
        const bool hasCard =
            session.tableExists(tables::SchedaPrenotazione) &&
            session
                .findFirst(tables::SchedaPrenotazione,
                           Criteria()
                               .eq(fields::NumeroHotel, tables::HotelNumber)
                               .in(fields::NVoucher, {row.text(fields::NPren).left(20),
                                                      row.text(fields::NPren1).left(20)}))
                .has_value();
        return !hasCard;
    }
    // No fitting reservation was found, so nothing proves the booking went without a card.
    return false;
}

} // namespace

CancellationTarget FindCancellationTarget(Session& session, const Record& cancellation)
{
    CancellationTarget target;
    const QString npren = cancellation.text(fields::NPren);
    const QList<Record> cards =
        session.findAll(tables::SchedaPrenotazione, sharingNineCharacters(fields::NVoucher, npren));
    // No card shares the nine characters: the default kind, NoCard, is returned.
    if (cards.isEmpty())
        return target;
    // A single card sharing the prefix is taken without further checks.
    if (cards.size() == 1) {
        target.kind = CancellationTarget::Kind::Card;
        target.card = cards.first();
        return target;
    }
    QList<Record> ownVoucher;
    QList<Record> sameGuest;
    const QString guest = folded(guestOf(cancellation));
    for (const Record& card : cards) {
        // The voucher is compared folded against the first 20 characters of NPren.
        if (folded(card.text(fields::NVoucher)) == folded(npren.left(20)))
            ownVoucher.append(card);
        if (folded(card.text(fields::NomeCliente)) == guest &&
            sameStay(session, card, cancellation))
            sameGuest.append(card);
    }
    // The own-voucher match is tried before the guest match, and either counts only when it
    // singles out exactly one card.
    for (const QList<Record>* found : {&ownVoucher, &sameGuest}) {
        if (found->size() == 1) {
            target.kind = CancellationTarget::Kind::Card;
            target.card = found->first();
            return target;
        }
    }
    // The Reservations table may prove there is no card only when no card fits the guest and stay.
    if (sameGuest.isEmpty() && bookingHandledWithoutCard(session, cancellation))
        return target;
    target.kind = CancellationTarget::Kind::Candidates;
    // Candidates are the guest-and-stay matches if there are any, otherwise every card sharing the
    // nine characters.
    target.candidates = sameGuest.isEmpty() ? cards : sameGuest;
    return target;
}

std::optional<Record> CandidateNumbered(const CancellationTarget& target, qint64 number)
{
    for (const Record& card : target.candidates) {
        // A number not among the candidates gives nothing, so a choice outside the list is
        // refused.
        if (card.integer(fields::NumeroPrenotazione) == number)
            return card;
    }
    return std::nullopt;
}

std::optional<Record> WaitingReservationCancelledBy(Session& session, const Record& cancellation)
{
    const QString npren = cancellation.text(fields::NPren);
    Criteria waiting = sharingNineCharacters(fields::NPren, npren);
    // Only waiting reservations that share the nine characters and are not cancelled.
    waiting.eq(fields::Registrata, Registrata::Waiting).ne(fields::Status, Cancelled);
    std::optional<Record> found;
    for (const Record& row : session.findAll(tables::Reservations, waiting)) {
        // Rows carrying exactly the cancellation's identifier are skipped, as are rows of another
        // guest or stay.
        if (row.text(fields::NPren) == npren || !sameGuestAndStay(row, cancellation))
            continue;
        if (found)
            return std::nullopt; // two bookings fit: the cancellation names neither for sure
        found = row;
    }
    // With no fit, or no cards table, the result is returned without the card check.
    if (!found || !session.tableExists(tables::SchedaPrenotazione))
        return found;
    // A card of the same guest and stay fits as well as the waiting reservation: the card
    // look-up decides (or the staff), nothing is withdrawn on a guess.
    const QString guest = folded(guestOf(cancellation));
    for (const Record& card : session.findAll(tables::SchedaPrenotazione,
                                              sharingNineCharacters(fields::NVoucher, npren))) {
        if (folded(card.text(fields::NomeCliente)) == guest &&
            sameStay(session, card, cancellation))
            return std::nullopt;
    }
    return found;
}

QString CandidateLines(Session& session, const QList<Record>& cards)
{
    QStringList lines;
    for (const Record& card : cards) {
        // Card number and trimmed guest name, followed by the first room row's arrival and
        // departure in staff format when the card has rooms.
        QString line = QStringLiteral("n. %1 %2")
                           .arg(card.integer(fields::NumeroPrenotazione))
                           .arg(card.text(fields::NomeCliente).trimmed());
        const QList<Record> rooms = roomsOf(session, card);
        if (!rooms.isEmpty())
            line += QStringLiteral(", %1 - %2")
                        .arg(toStaffDate(rooms.first().text(fields::DataArrivo)),
                             toStaffDate(rooms.first().text(fields::DataPartenza)));
        lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace kestrin
