#include "base/AmountValue.h"
#include "base/BooksDate.h"
#include "base/FormatAmount.h"
#include "base/Money.h"
#include "base/NumericValue.h"
#include "books/RegistrationWriter.h"
#include "books/ReservationCard.h"
#include "books/RoomAssignments.h"
#include "books/RoomOccupancy.h"
#include "context/StaffText.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"

#include <QDate>
#include <optional>

namespace kestrin::registration {

// Card look-up: by the first 20 characters of NPren.
std::optional<Record> RegistrationWriter::findCard()
{
    return m_session.findFirst(tables::SchedaPrenotazione,
                               Criteria().eq(fields::NVoucher, m_NPren.left(20)));
}

// A stay whose arrival and departure are the same day counts as one night.
int RegistrationWriter::nightsOfStay() const
{
    const QDate arrival = fromBooksDate(m_DataFrom);
    const QDate departure = fromBooksDate(m_DataTo);
    if (!arrival.isValid() || !departure.isValid() || departure < arrival)
        throw RegistrationRefused(
            StaffText::of("RegisterReservation",
                          QT_TRANSLATE_NOOP("RegisterReservation",
                                            "le date del soggiorno (%1 - %2) non sono valide"),
                          m_DataFrom, m_DataTo),
            false);
    return std::max<qint64>(1, arrival.daysTo(departure));
}

void RegistrationWriter::writeCard(const std::optional<Record>& card, qint64 N)
{
    const auto text = [&](const char* field) {
        return m_reservation.text(QString::fromLatin1(field));
    };
    double persons = 0;
    for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r)
        persons += NumericValue(m_assignments.persons(r));

    CardValues values;
    values.idUser = QStringLiteral("WEB");
    values.number = N;
    values.registered = m_today;
    values.time = m_now;
    values.guest = textField(text("LastName") + u' ' + text("FirstName"), 100);
    values.agency = textField(text("Agency"), 100);
    values.street = textField(text("Street"), 100);
    values.city = textField(text("City"), 100);
    values.phone = textField(text("Phone"), 20);
    values.email = textField(text("EMail"), 50);
    values.price = QVariant::fromValue(AmountValue(text("Amount")));
    values.persons = persons;
    values.kind = QStringLiteral("C");
    values.expiry = Blank;
    values.comment = textField(QStringLiteral("*WEB* ") + text("Notes"), 100);
    values.voucher = textField(text("NPren1"), 20);
    values.country = textField(text("Country"), 6);
    values.customerType = QStringLiteral("WEB");
    const Fields fields = ReservationCardFields(values);

    if (card)
        m_session.update(tables::SchedaPrenotazione, card->rowKey(), fields);
    else
        m_session.insert(tables::SchedaPrenotazione, fields);
}

// Every "*" line of the reservation goes before the new ones are written.
void RegistrationWriter::removeOldChargeLines(qint64 N)
{
    m_session.removeWhere(tables::Arrangiamento,
                          Criteria()
                              .eq(fields::NumeroHotel, tables::HotelNumber)
                              .eq(fields::CodiceCliente, N)
                              .startsWith(fields::NumeroCamera, QStringLiteral("*")));
}

// A rewrite replaces the rooms of the card by those of the new stay: the old ones, taken out of
// the counts and the board before, must not stay behind blocking their rooms.
void RegistrationWriter::removeRooms(qint64 N)
{
    m_session.removeWhere(
        tables::CamerePrenotazione,
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::NumeroPrenotazione, N));
}

// A room the staff chose may have been given to another stay since (by another workstation or
// run): it is not given twice. Units of work on one store run one after the other, so every
// registration committed before this one is seen here.
void RegistrationWriter::checkRoomsStillFree()
{
    for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r) {
        if (!m_assignments.isRoomToRegister(r) || m_assignments.roomNumber(r).trimmed().isEmpty())
            continue;
        const QString room = writtenRoomNumber(r);
        if (RoomOccupancy::forStay(m_session, m_DataFrom, m_DataTo, room).isBlocked(room))
            throw RegistrationRefused(
                StaffText::of(
                    "RegisterReservation",
                    QT_TRANSLATE_NOOP("RegisterReservation",
                                      "la camera %1 non è più libera per questo soggiorno"),
                    room),
                false);
    }
}

void RegistrationWriter::writeRooms(qint64 N, int nights)
{
    for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r) {
        if (m_assignments.isRoomToRegister(r))
            writeRoom(N, r, nights);
    }
}

Fields RegistrationWriter::roomFields(qint64 N, int r) const
{
    const double persons = NumericValue(m_assignments.persons(r));
    const Money amount = m_assignments.priceAmount(r);
    return {
        {fields::NumeroHotel, tables::HotelNumber},
        {fields::NumeroPrenotazione, N},
        {QStringLiteral("DataRegistrazione"), m_today},
        {QStringLiteral("DataModifica"), m_today},
        {QStringLiteral("OraRegistrazione"), m_now},
        {fields::TipoPrenotazione, QStringLiteral("C")},
        {fields::DataArrivo, m_DataFrom},
        {fields::DataPartenza, m_DataTo},
        {fields::TipoCamera, textField(m_assignments.tamsaRoomType(r), 6)},
        {fields::NumeroCamera, writtenRoomNumber(r)},
        {QStringLiteral("QuantitàCamere"), 1},
        {fields::Trattamento, textField(m_assignments.arrangement(r), 6)},
        {fields::NumeroPersone, persons > 0 ? persons : 2.0},
        {QStringLiteral("GiorniTariffa"), 1},
        {QStringLiteral("Note"), Blank},
        {fields::Prezzo, QVariant::fromValue(amount)},
        {fields::Totale, QVariant::fromValue(amount)},
        {fields::CodiceAllotment, 0},
        {fields::OffertaS, Blank},
        {QStringLiteral("Food"), 1},
        {QStringLiteral("Beverage"), 1},
    };
}

// A room of the reservation with its day lines.
void RegistrationWriter::writeRoom(qint64 N, int r, int nights)
{
    Fields room = roomFields(N, r);
    // The room ends with the arrangement and the amount of the last day walked.
    if (const auto last = writeDayLines(N, r, nights)) {
        room.set(fields::Trattamento, last->arrangement);
        room.set(fields::Prezzo, QVariant::fromValue(last->amount));
        room.set(fields::Totale, QVariant::fromValue(last->amount));
    }
    m_session.insert(tables::CamerePrenotazione, room);
}

} // namespace kestrin::registration
