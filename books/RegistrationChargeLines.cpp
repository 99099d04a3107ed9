#include "base/AmountValue.h"
#include "base/BooksDate.h"
#include "base/FormatAmount.h"
#include "base/Money.h"
#include "books/RegistrationWriter.h"
#include "context/StaffText.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace kestrin::registration {

// One day line per price row of the room's booking-engine room type. The card's earlier lines
// are gone; a later price row of the same day rewrites the line written here for it.
std::optional<RegistrationWriter::LastDay> RegistrationWriter::writeDayLines(qint64 N, int r,
                                                                             int nights)
{
    const QString bookingRoomType = m_assignments.bookingRoomType(r);
    const bool dailyPrices = priceFormFlag(r) > 0;
    // One line per day, the last price of a day repeated in the answer counting; the lines
    // go in together, in the order their days first came.
    QList<Fields> lines;
    QHash<QString, qsizetype> lineOfDay;
    std::optional<LastDay> last;
    for (const Record& price : pricesOfRoom(bookingRoomType, r)) {
        const QString day = price.text(fields::DayDate);
        const auto rate = rateMapping(bookingRoomType, price.text(fields::RatePlan));
        const QString arrangement =
            rate ? rate->text(QStringLiteral("ArranTamsa")) : m_context.settings.DefaultArrangement;
        const Money dayPrice = AmountValue(price.text(fields::Price));
        last = LastDay{arrangement, dailyPrices ? dayPrice : dayPrice.dividedBy(nights)};
        Fields line = dayLine(N, r, day, rate, arrangement, last->amount);
        if (const auto existing = lineOfDay.constFind(day); existing != lineOfDay.cend()) {
            lines[*existing] = std::move(line);
        } else {
            lineOfDay.insert(day, lines.size());
            lines.append(std::move(line));
        }
    }
    m_session.insertRows(tables::Arrangiamento, lines);
    return last;
}

Fields RegistrationWriter::dayLine(qint64 N, int r, const QString& day,
                                   const std::optional<Record>& rate, const QString& arrangement,
                                   const Money& amount) const
{
    const QDate date = fromBooksDate(day);
    if (!date.isValid())
        throw RegistrationRefused(
            StaffText::of("RegisterReservation",
                          QT_TRANSLATE_NOOP("RegisterReservation",
                                            "il giorno di prezzo \"%1\" non è una data"),
                          day),
            false);
    return {
        {fields::NumeroHotel, tables::HotelNumber},
        {fields::CodiceCliente, N},
        {fields::NumeroCamera, QStringLiteral("*") + m_assignments.roomNumber(r).left(6)},
        {QStringLiteral("Calendario"), Blank},
        {QStringLiteral("Tariffario"), Blank},
        {fields::Arrangiamento, arrangement},
        {QStringLiteral("VoceAddebito"), rate ? rate->integer(QStringLiteral("CodeTamsa"))
                                              : qint64(m_context.settings.DefaultChargeCode)},
        {fields::Descrizione, rate ? rate->text(fields::Description) : ChargeDescription},
        {QStringLiteral("Quantità"), 1},
        {QStringLiteral("ImportoUnitario"), QVariant::fromValue(amount)},
        {QStringLiteral("ImportoTotale"), QVariant::fromValue(amount)},
        {QStringLiteral("NumeroConto"), 1},
        {QStringLiteral("Pacchetto"), 1},
        {fields::DataInizio, day},
        {fields::DataFine, date.addDays(1).toString(BooksDateForm)},
        {fields::OffertaS, Blank},
        {QStringLiteral("TipoArran"), QStringLiteral("C")},
    };
}

// The nights of room r come from its own room stay: the price rows of its slot (rooms 6 to 10
// share the fifth). Rows stored without a slot belong to every room of their type.
QList<Record> RegistrationWriter::pricesOfRoom(const QString& bookingRoomType, int r)
{
    const QList<Record> rows = m_session.findAll(tables::ReservationsPrice,
                                                 Criteria()
                                                     .eq(fields::NumeroHotel, tables::HotelNumber)
                                                     .eq(fields::NPren, m_NPren)
                                                     .eq(fields::Room, bookingRoomType));
    QList<Record> own;
    QList<Record> unslotted;
    for (const Record& row : rows) {
        const qint64 slot = row.integer(fields::RoomSlot);
        if (slot == std::min(r, 5))
            own.append(row);
        else if (slot <= 0)
            unslotted.append(row);
    }
    return own.isEmpty() ? unslotted : own;
}

std::optional<Record> RegistrationWriter::rateMapping(const QString& bookingRoomType,
                                                      const QString& ratePlan)
{
    const QString key = bookingRoomType + u'\n' + ratePlan;
    if (const auto known = m_rates.constFind(key); known != m_rates.cend())
        return *known;
    const auto rate =
        m_session.findFirst(tables::RatesSet, Criteria()
                                                  .eq(fields::NumeroHotel, tables::HotelNumber)
                                                  .eq(fields::Rooms, bookingRoomType)
                                                  .eq(fields::Sigla, ratePlan));
    m_rates.insert(key, rate);
    return rate;
}

// Rooms 1 to 4 have their own flag; rooms 5 to 10 share the fifth.
double RegistrationWriter::priceFormFlag(int r) const
{
    return m_reservation.number(QStringLiteral("Room%1_Q").arg(std::min(r, 5)));
}

} // namespace kestrin::registration
