/*
 * Moves one reservation's rooms into or out of the daily per-type availability counts in
 * DisponibilitaTipi. A pass first checks every room's stay and reads every month row it will need,
 * returning false before any count changes when a stay is unusable; then for each night it adjusts
 * the free, confirmed, optional or allotment slots by the room quantity, with the sign set by
 * adding or removing. The card's type chooses the slots: "D" also draws from its allotment's room
 * type, "R" works from its own allotment's listed days.
 */
#include "availability/DayCounts.h"

#include "availability/AvailabilityCall.h"
#include "availability/DaySlots.h"
#include "availability/MonthRows.h"
#include "base/BooksDate.h"
#include "base/Calendar.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QHash>

namespace kestrin {

namespace {

// Positions of the five count texts in a month row, in the column order dayCountRows opens.
enum CountText
{
    Libere,
    Occupate,
    Confermate,
    Opzionate,
    Allotment,
};

// One room as the day counts see it: which rows it moves and over which nights.
struct CountedRoom
{
    QString roomType;
    QString countedType; // the allotment's room type of a drawn reservation, else roomType
    qint64 quantity = 0;
    BookDate start;
    // The day before departure, since the departure day is not a night.
    BookDate lastNight;
};

// The allotment days a reservation reads, each looked up once per call.
struct AllotmentDays
{
    QHash<QString, Record> ownDays;   // "R": day + "\n" + room type -> first row
    QHash<QString, Record> drawnDays; // "D": day -> first row of the drawn allotment

    // Only "R" and "D" cards read Riserva: "R" its own allotment under the card's number, "D" the
    // allotment named by CodiceAllotment.
    void load(const AvailabilityCall& call, const QString& type)
    {
        if (type != u"R" && type != u"D")
            return;
        const qint64 allotment = type == u"R" ? call.card.integer(fields::NumeroPrenotazione)
                                              : call.card.integer(fields::CodiceAllotment);
        const auto rows =
            call.session.findAll(tables::Riserva, Criteria()
                                                      .eq(fields::NumeroHotel, call.hotel)
                                                      .eq(fields::NumeroPrenotazione, allotment));
        QHash<QString, Record>& days = type == u"R" ? ownDays : drawnDays;
        for (const Record& row : rows) {
            QString key = row.text(QStringLiteral("DataAllotments"));
            if (type == u"R")
                key += u'\n' + row.text(QStringLiteral("TipoCamere"));
            // The first row of each key in table order wins.
            if (!days.contains(key))
                days.insert(key, row);
        }
    }
};

class DayCountPass
{
public:
    // m_sign is +1 when adding and -1 when removing, so a removal moves each slot the opposite
    // way.
    DayCountPass(const AvailabilityCall& call, MonthRows& counts)
        : m_call(call), m_counts(counts), m_type(call.card.text(fields::TipoPrenotazione)),
          m_sign(call.adding ? 1 : -1)
    {}

    bool run()
    {
        QList<CountedRoom> rooms;
        // A refused stay returns before the counts have loaded any row.
        if (!planRooms(rooms))
            return false;
        m_allotments.load(m_call, m_type);
        for (const CountedRoom& room : std::as_const(rooms))
            countRoom(room);
        return true;
    }

private:
    QHash<QString, QString> allotmentRoomTypes()
    {
        QHash<QString, QString> types;
        // Only a drawn reservation maps its rooms to an allotment room type.
        if (m_type != u"D")
            return types;
        const auto rows =
            m_call.session.findAll(tables::RifAllotPrenotazione,
                                   Criteria()
                                       .eq(fields::NumeroHotel, m_call.hotel)
                                       .eq(fields::NumeroPrenotazione, m_call.reservationNumber));
        for (const Record& row : rows) {
            const QString room = row.text(fields::NumeroCamera);
            if (!types.contains(room))
                types.insert(room, row.text(QStringLiteral("TipoCameraAll")).trimmed());
        }
        return types;
    }

    // The start of an allotment's own stay is its expiry date when that falls after arrival.
    QString startDate(const Record& room)
    {
        const QString arrival = room.text(fields::DataArrivo);
        const QString expiry = m_call.card.text(fields::DataScadenza);
        QString shownExpiry = toStaffDate(expiry);
        // The expiry replaces arrival only for an "R" card, only when it is later than arrival and
        // converts to a valid staff date.
        if (m_type == u"R" && !expiry.isEmpty() && expiry > arrival &&
            IsValidDate(shownExpiry, m_call.daysInMonth))
            return expiry;
        return arrival;
    }

    // Checks every stay and reads every month row the rooms need, before anything changes.
    bool planRooms(QList<CountedRoom>& planned)
    {
        const QHash<QString, QString> allotmentTypes = allotmentRoomTypes();
        QStringList keys;
        for (const Record& room : m_call.rooms) {
            CountedRoom counted;
            counted.roomType = room.text(fields::TipoCamera).trimmed();
            counted.countedType =
                allotmentTypes.value(room.text(fields::NumeroCamera).trimmed(), counted.roomType);
            counted.quantity = room.integer(QStringLiteral("QuantitàCamere"));
            const auto stay =
                checkStay(startDate(room), room.text(fields::DataPartenza), m_call.daysInMonth);
            if (!stay) {
                // An allotment whose expiry lies after the departure has no night left.
                if (m_type == u"R")
                    continue;
                // Any other type with an unusable stay gives up on the whole reservation.
                return false;
            }
            counted.start = stay->first;
            counted.lastNight = stay->second;
            // Steps back one day, crossing months and years: a departure on day 1 of month 1 gives
            // day 31 of month 12 of the year before.
            if (--counted.lastNight.day == 0) {
                if (--counted.lastNight.month == 0) {
                    counted.lastNight.month = 12;
                    --counted.lastNight.year;
                }
                counted.lastNight.day =
                    m_call.daysInMonth.lengthOf(counted.lastNight.month, counted.lastNight.year);
            }
            int year = counted.start.year;
            int month = counted.start.month;
            // A start after the last night asks for no rows; each month asks for both the room
            // type's row and the counted type's row.
            while (counted.start <= counted.lastNight &&
                   std::pair(year, month) <=
                       std::pair(counted.lastNight.year, counted.lastNight.month)) {
                keys.append(monthKey(year, month) + counted.roomType);
                keys.append(monthKey(year, month) + counted.countedType);
                stepMonth(year, month);
            }
            planned.append(counted);
        }
        // All needed rows are read in one call before any count changes.
        m_counts.load(keys);
        return true;
    }

    // Each room type's capacity is asked once per pass and cached, a missing type as 0.
    qint64 capacity(const QString& roomType)
    {
        auto it = m_capacities.constFind(roomType);
        if (it == m_capacities.constEnd()) {
            const auto row = m_call.session.findFirst(
                tables::TipiCamere,
                Criteria().eq(fields::NumeroHotel, m_call.hotel).eq(fields::Sigla, roomType));
            // A type the hotel does not list has no rooms to offer.
            it = m_capacities.insert(roomType, row ? row->integer(QStringLiteral("Quantita")) : 0);
        }
        return *it;
    }

    // A row of a type, counted from that type's own capacity when it has to be added.
    MonthRow& countRow(const QString& month, const QString& roomType)
    {
        // The builder runs only when the month has no row of this type: free slots start at the
        // type's capacity, the other four at zero.
        return m_counts.row(month + roomType, [&] {
            const QString free = rightAligned(capacity(roomType), CountSlotWidth);
            // rightAligned gives an empty text when the capacity does not fit a slot; that is
            // refused rather than written as a broken row.
            if (free.isEmpty())
                throw CountTooWide(
                    QCoreApplication::translate("DayCounts",
                                                "Il tipo camera %1 ha più camere (%2) di quante "
                                                "ne entrino nella disponibilità.")
                        .arg(roomType, QString::number(capacity(roomType))));
            const QString zero = repeatedSlot(QStringLiteral("    0"));
            return QStringList{repeatedSlot(free), zero, zero, zero, zero};
        });
    }

    void countRoom(const CountedRoom& room)
    {
        // Reset per room, though an "R" listed day may replace it for the nights after it.
        m_quantity = room.quantity;
        BookDate current = room.start;
        while (current <= room.lastNight) {
            const QString month = monthKey(current.year, current.month);
            MonthRow* allotmentRow =
                room.countedType != room.roomType ? &countRow(month, room.countedType) : nullptr;
            MonthRow& typeRow = countRow(month, room.roomType);
            const bool endMonth =
                current.year == room.lastNight.year && current.month == room.lastNight.month;
            // Days run to the month's end, or to the last night in its final month: a stay from
            // day 28 of a 30-day month to a last night on day 2 covers 28 to 30, then 1 to 2.
            const int lastDay = endMonth ? room.lastNight.day
                                         : m_call.daysInMonth.lengthOf(current.month, current.year);
            for (int day = current.day; day <= lastDay; ++day) {
                try {
                    countDay(room, month, day, typeRow, allotmentRow ? *allotmentRow : typeRow);
                } catch (const SlotOverflow& overflow) {
                    throw CountTooWide(QCoreApplication::translate(
                                           "DayCounts",
                                           "La disponibilità del tipo camera %1 del giorno %2 non "
                                           "può contenere il valore %3: la Prenotazione n. %4 non "
                                           "è stata riportata nella disponibilità.")
                                           .arg(room.roomType, toStaffDate(month + dayText(day)),
                                                QString::number(overflow.value()),
                                                QString::number(m_call.reservationNumber)));
                }
            }
            // Both rows are flagged changed once their month is counted.
            typeRow.changed = true;
            if (allotmentRow)
                allotmentRow->changed = true;
            if (endMonth) {
                current.day = lastDay + 1;
            } else {
                current.day = 1;
                stepMonth(current.year, current.month);
            }
        }
    }

    static QString dayText(int day)
    {
        return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    }

    void countDay(const CountedRoom& room, const QString& month, int day, MonthRow& typeRow,
                  MonthRow& allotmentRow)
    {
        const QString dayKey = month + dayText(day);
        bool activeAllotmentDay = false;
        if (m_type == u"R") {
            // An own allotment day is found by its day key and the room type together.
            const auto own = m_allotments.ownDays.constFind(dayKey + u'\n' + room.roomType);
            if (own != m_allotments.ownDays.constEnd()) {
                // Both carry on over the following days until another day is listed.
                m_quantity = qMax<qint64>(0, own->integer(QStringLiteral("CamereNonUtilizzate")));
                m_total = own->integer(QStringLiteral("TotaleCamere"));
            }
        } else if (m_type == u"D") {
            const auto drawn = m_allotments.drawnDays.constFind(dayKey);
            // A drawn day is active only when the allotment lists it and its Scaduto is not "S".
            activeAllotmentDay = drawn != m_allotments.drawnDays.constEnd() &&
                                 drawn->text(QStringLiteral("Scaduto")) != u"S";
        }

        QStringList& t = typeRow.texts;
        // "R" takes the allotment's total off free, not the quantity; "D" on an active allotment
        // day leaves free alone; every other type, unknown ones too, takes the quantity off free.
        // Example: adding a "C" room of quantity 2 gives free -2 and confirmed +2 each night.
        if (m_type == u"R")
            addToSlotCount(t[Libere], day, -m_sign * m_total);
        else if (!(m_type == u"D" && activeAllotmentDay))
            addToSlotCount(t[Libere], day, -m_sign * m_quantity);

        if (m_type == u"C") {
            addToSlotCount(t[Confermate], day, m_sign * m_quantity);
        } else if (m_type == u"O") {
            addToSlotCount(t[Opzionate], day, m_sign * m_quantity);
        } else if (m_type == u"R") {
            addToSlotCount(t[Allotment], day, m_sign * m_quantity);
        } else if (m_type == u"D") {
            addToSlotCount(t[Confermate], day, m_sign * m_quantity);
            // On an active day the drawn rooms leave the allotment slot of the allotment's type;
            // that is typeRow itself when both types match.
            if (activeAllotmentDay)
                addToSlotCount(allotmentRow.texts[Allotment], day, -m_sign * m_quantity);
        }
    }

    const AvailabilityCall& m_call;
    MonthRows& m_counts;
    const QString m_type;
    const qint64 m_sign;
    AllotmentDays m_allotments;
    QHash<QString, qint64> m_capacities;
    // Rooms counted per night: set from the room, replaced on an "R" listed day by its unused
    // rooms, never below 0.
    qint64 m_quantity = 0;
    qint64 m_total = 0; // an allotment's rooms of the day; carried from room to room
};

} // namespace

// Opens the hotel's DisponibilitaTipi month rows keyed by AMT with all five count columns; the
// second list names the columns that change on a row that already exists.
MonthRows dayCountRows(const AvailabilityCall& call)
{
    return MonthRows(call.session, tables::DisponibilitaTipi, fields::AMT, call.hotel,
                     {fields::Libere, QStringLiteral("Occupate"), fields::Confermate,
                      QStringLiteral("Opzionate"), QStringLiteral("Allotment")},
                     // Occupate belongs to the hotel program once a row exists.
                     {fields::Libere, fields::Confermate, QStringLiteral("Opzionate"),
                      QStringLiteral("Allotment")});
}

// Returns false with the counts untouched when a stay cannot be checked; throws CountTooWide when
// a count does not fit its slot.
bool CountDays(const AvailabilityCall& call, MonthRows& counts)
{
    return DayCountPass(call, counts).run();
}

} // namespace kestrin
