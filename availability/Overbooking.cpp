/*
 * Finds the room types whose free-room count drops below zero on a night that a reservation's
 * rooms occupy. overbookedDays walks each room that is not cancelled, night by night. For each
 * night it asks FreeCounts for the free count of that room type on that day. FreeCounts reads each
 * month row of the day counts only once, keyed by month and room type, and keeps its Libere text
 * in memory. As a result, one OverbookingCheck used for many reservations reads each row only
 * once. OverbookedDays handles a single reservation, and OverbookingText turns the result into the
 * staff's message.
 */
#include "availability/Overbooking.h"

#include "availability/AvailabilityCall.h"
#include "availability/MonthRowIndexes.h"
#include "base/BooksDate.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"

#include <QHash>
#include <QMap>

namespace kestrin {

namespace {

// Each day takes five characters of the Libere text, so day 1 starts at character 0 and day 10 at
// character 45.
constexpr int SlotWidth = 5;

} // namespace

// The free count of one day, from the month row of its room type (none: no row, not counted).
class OverbookingCheck::FreeCounts
{
public:
    explicit FreeCounts(Session& session) : m_session(session) {}

    std::optional<int> freeOn(const QString& roomType, const QDate& day)
    {
        const QString key = monthKey(day.year(), day.month()) + roomType;
        auto row = m_rows.find(key);
        if (row == m_rows.end()) {
            const auto found = m_session.findFirst(
                tables::DisponibilitaTipi,
                Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::AMT, key),
                {fields::Libere});
            // A missing row is kept as an empty text, so the store is asked only once and every
            // day of that month reads as no count.
            row = m_rows.insert(key, found ? found->text(fields::Libere) : QString());
        }
        const QString slot = row->mid(SlotWidth * (day.day() - 1), SlotWidth).trimmed();
        bool ok = false;
        // A slot that is not a whole number, a blank one included, gives no count rather than
        // zero, and so is never reported.
        const int value = slot.toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }

private:
    Session& m_session;
    QHash<QString, QString> m_rows;
};

OverbookingCheck::OverbookingCheck(Session& session) : m_counts(new FreeCounts(session))
{}

OverbookingCheck::~OverbookingCheck() = default;

QList<OverbookedType> OverbookedDays(Session& session, qint64 reservationNumber)
{
    EnsureMonthRowIndexes(session);
    return OverbookingCheck(session).overbookedDays(session.findAll(
        tables::CamerePrenotazione, Criteria()
                                        .eq(fields::NumeroHotel, tables::HotelNumber)
                                        .eq(fields::NumeroPrenotazione, reservationNumber)));
}

QList<OverbookedType> OverbookingCheck::overbookedDays(const QList<Record>& rooms)
{
    FreeCounts& counts = *m_counts;
    QMap<QString, QList<QDate>> byType;
    for (const Record& room : rooms) {
        // A room of a cancelled reservation counts no more.
        if (room.text(fields::TipoPrenotazione).trimmed().compare(u"A", Qt::CaseInsensitive) == 0)
            continue;
        const QString type = room.text(fields::TipoCamera).trimmed();
        const QDate arrival = fromBooksDate(room.text(fields::DataArrivo));
        const QDate departure = fromBooksDate(room.text(fields::DataPartenza));
        if (type.isEmpty() || !arrival.isValid() || !departure.isValid())
            continue;
        // A stay that arrives and departs on the same day still counts its arrival night; any
        // other stay ends on the night before departure.
        const QDate lastNight = std::max(arrival, departure.addDays(-1));
        for (QDate day = arrival; day <= lastNight; day = day.addDays(1)) {
            const auto free = counts.freeOn(type, day);
            QList<QDate>& days = byType[type];
            // A day is listed once per type, even when several rooms of that type stay on it.
            if (free && *free < 0 && !days.contains(day))
                days.append(day);
        }
    }
    QList<OverbookedType> overbooked;
    for (auto it = byType.cbegin(); it != byType.cend(); ++it) {
        // byType gets an entry for every type seen, so types with no overbooked day are dropped
        // here; QMap keeps the result in room-type order.
        if (!it.value().isEmpty())
            overbooked.append({it.key(), it.value()});
    }
    return overbooked;
}

QString OverbookingText(const QList<OverbookedType>& overbooked)
{
    QStringList parts;
    for (const OverbookedType& type : overbooked) {
        QStringList days;
        for (const QDate& day : type.days)
            days.append(day.toString(QStringLiteral("dd/MM/yyyy")));
        parts.append(type.roomType + QStringLiteral(": ") + days.join(QStringLiteral(", ")));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace kestrin
