/*
 * Computes, per engine room type and night, how many rooms may still be offered. ComputeFreeRooms
 * first reads the level-1 mapping. It then gathers the rooms out of order per Tamsa type and the
 * undecided web-reservation rooms per engine type over the same window. For each engine type it
 * sums, per Tamsa type, the day-count free slot less the rooms out of order, then takes off the
 * undecided rooms and the reserve. Every per-night list is indexed by days from `first`.
 */
#include "availability/FreeRoomsFigure.h"

#include "availability/DaySlots.h"
#include "base/BooksDate.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QSet>
#include <optional>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(FreeRoomsFigure)
};

QString booksDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// Level-1 mappings, engine type -> its Tamsa types; a Tamsa type under two engine types stays
// with the first (in engine-type order) and is named to the staff.
QMap<QString, QStringList> levelOneTypes(Session& session, QStringList& warnings)
{
    QMap<QString, QStringList> byEngineType;
    QMap<QString, QString> owner; // Tamsa type -> engine type that offers it
    const QList<Record> rows =
        session.findAll(tables::Rooms, Criteria().eq(fields::RoomsLevel, 1), {fields::RoomsId});
    for (const Record& row : rows) {
        const QString engineType = row.text(fields::RoomsId).trimmed();
        const QString tamsaType = row.text(fields::TamsaRooms).trimmed();
        if (engineType.isEmpty())
            continue;
        // The entry is made before the checks, so an engine type with no usable Tamsa type still
        // appears and ends up with all zeros.
        QStringList& types = byEngineType[engineType];
        // A pair repeated under the same engine type is skipped without a warning.
        if (tamsaType.isEmpty() || types.contains(tamsaType))
            continue;
        const auto taken = owner.constFind(tamsaType);
        if (taken != owner.constEnd() && *taken != engineType) {
            warnings.append(Texts::tr("Il tipo di camera Tamsa %1 è al livello 1 sia di %2 sia di "
                                      "%3: le sue camere si offrono solo sotto %2, perché il "
                                      "motore non le venda due volte")
                                .arg(tamsaType, *taken, engineType));
            continue;
        }
        owner.insert(tamsaType, engineType);
        types.append(tamsaType);
    }
    return byEngineType;
}

// Free rooms of one Tamsa type on each night: the day counts' free slot, or the type's number
// of rooms in a month without a row.
QList<int> booksFree(Session& session, const QString& type, const QDate& first, int nights)
{
    const auto typeRow = session.findFirst(
        tables::TipiCamere,
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::Sigla, type));
    // A type without a TipiCamere row counts 0 rooms, so its months without a day-count row give
    // 0.
    const int rooms = typeRow ? int(typeRow->integer(QStringLiteral("Quantita"))) : 0;
    QList<int> free;
    free.reserve(nights);
    QString month;
    std::optional<QString> freeSlots;
    for (int i = 0; i < nights; ++i) {
        const QDate night = first.addDays(i);
        const QString key = night.toString(QStringLiteral("yyyyMM")) + type;
        // The key is the month plus the type, so the day-count row is fetched again only when a
        // night crosses into a new month.
        if (key != month) {
            month = key;
            const auto row = session.findFirst(
                tables::DisponibilitaTipi,
                Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::AMT, key));
            // Only a missing row falls back to `rooms`; a row whose slot is blank reads as 0
            // through slotCount.
            freeSlots = row ? std::optional<QString>(row->text(fields::Libere)) : std::nullopt;
        }
        free.append(freeSlots ? int(slotCount(*freeSlots, night.day())) : rooms);
    }
    return free;
}

// Rooms out of order per Tamsa type and night (a room counted once a night).
QMap<QString, QList<int>> outOfOrder(Session& session, const QSet<QString>& types,
                                     const QDate& first, int nights)
{
    QMap<QString, QList<int>> counts;
    QHash<QString, QString> typeOfRoom;
    // Only rooms of the mapped types get a type here; out-of-order rows for any other room are
    // dropped by the empty-type check.
    for (const Record& room : session.findAll(
             tables::NumeriCamere, Criteria().in(fields::TipoCamera, {types.begin(), types.end()})))
        typeOfRoom.insert(room.text(fields::NumeroCamera).trimmed(),
                          room.text(fields::TipoCamera).trimmed());
    // A room whose out-of-order periods overlap counts once a night: periods over nights 1–10 and
    // 5–12 count it once on each of nights 5 to 10.
    QSet<QPair<QString, int>> seen;
    const QDate last = first.addDays(nights - 1);
    // Periods overlapping the window, with both ends inclusive.
    for (const Record& row :
         session.findAll(tables::CamereInagibili, Criteria()
                                                      .eq(fields::NumeroHotel, tables::HotelNumber)
                                                      .ge(fields::DataFine, booksDate(first))
                                                      .le(fields::DataInizio, booksDate(last)))) {
        const QString room = row.text(fields::NumeroCamera).trimmed();
        const QString type = typeOfRoom.value(room);
        const QDate from = fromBooksDate(row.text(fields::DataInizio));
        const QDate to = fromBooksDate(row.text(fields::DataFine));
        if (type.isEmpty() || !from.isValid() || !to.isValid())
            continue;
        QList<int>& perNight = counts[type];
        perNight.resize(nights);
        // Clamped to the window; the end day of a period is counted as out of order.
        for (QDate night = std::max(from, first); night <= std::min(to, last);
             night = night.addDays(1)) {
            const int i = int(first.daysTo(night));
            if (!seen.contains({room, i})) {
                seen.insert({room, i});
                ++perNight[i];
            }
        }
    }
    return counts;
}

// Rooms of web reservations stored but not decided yet, per engine type and night.
QMap<QString, QList<int>> undecided(Session& session, const QDate& first, int nights)
{
    QMap<QString, QList<int>> counts;
    const QDate end = first.addDays(nights);
    // Waiting or unread reservations, not cancelled, whose stay overlaps the window: departure
    // after the first night, arrival before `end`.
    const QList<Record> rows = session.findAll(
        tables::Reservations,
        Criteria()
            .in(fields::Registrata, {int(Registrata::Waiting), int(Registrata::NotRead)})
            .ne(fields::Status, QStringLiteral("Cancelled"))
            .gt(fields::DataTo, booksDate(first))
            .lt(fields::DataFrom, booksDate(end)));
    for (const Record& row : rows) {
        const QDate arrival = fromBooksDate(row.text(fields::DataFrom));
        const QDate departure = fromBooksDate(row.text(fields::DataTo));
        if (!arrival.isValid() || !departure.isValid())
            continue;
        for (int entry = 1; entry <= 5; ++entry) {
            const QString type = row.text(QStringLiteral("Room%1").arg(entry)).trimmed();
            const int rooms = int(row.number(QStringLiteral("Room%1_Q").arg(entry)));
            if (type.isEmpty() || rooms <= 0)
                continue;
            QList<int>& perNight = counts[type];
            perNight.resize(nights);
            // The departure night is not counted: in a 5-night window, a stay arriving on index 1
            // and departing on index 3 adds its rooms to indexes 1 and 2.
            for (QDate night = std::max(arrival, first); night < std::min(departure, end);
                 night = night.addDays(1))
                perNight[first.daysTo(night)] += rooms;
        }
    }
    return counts;
}

} // namespace

int FreeRoomsFigure::freeOn(const QString& engineType, const QDate& night) const
{
    // A night outside the computed window, or an unknown engine type, gives 0.
    const qint64 i = first.daysTo(night);
    const QList<int> counts = free.value(engineType);
    return i >= 0 && i < counts.size() ? counts[i] : 0;
}

FreeRoomsFigure ComputeFreeRooms(Session& session, const QDate& first, int nights,
                                 const QMap<QString, int>& reserve)
{
    FreeRoomsFigure figure;
    figure.first = first;
    // A negative count becomes 0 nights, so every list is empty.
    figure.nights = std::max(nights, 0);
    const QMap<QString, QStringList> mapping = levelOneTypes(session, figure.warnings);
    QSet<QString> tamsaTypes;
    for (const QStringList& types : mapping)
        for (const QString& type : types)
            tamsaTypes.insert(type);
    const QMap<QString, QList<int>> broken = outOfOrder(session, tamsaTypes, first, figure.nights);
    const QMap<QString, QList<int>> sold = undecided(session, first, figure.nights);

    for (auto it = mapping.begin(); it != mapping.end(); ++it) {
        QList<int> free(figure.nights, 0);
        for (const QString& type : *it) {
            const QList<int> books = booksFree(session, type, first, figure.nights);
            // The floor at 0 comes only after summing, so one type's excess of out-of-order rooms
            // lowers the others. Example: A with 3 free and 1 out of order, plus B with 2 free,
            // gives 4; with 4 undecided and a reserve of 1, the result is 0.
            const QList<int> down = broken.value(type, QList<int>(figure.nights, 0));
            for (int i = 0; i < figure.nights; ++i)
                free[i] += books[i] - down[i];
        }
        // Web reservations name engine types, so the undecided rooms are looked up by the engine
        // type, not by Tamsa type.
        const QList<int> taken = sold.value(it.key(), QList<int>(figure.nights, 0));
        const int kept = reserve.value(it.key(), 0);
        for (int i = 0; i < figure.nights; ++i)
            free[i] = std::max(0, free[i] - taken[i] - kept);
        figure.free.insert(it.key(), free);
    }
    return figure;
}

} // namespace kestrin
