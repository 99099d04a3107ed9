#include "availability/FreeRoomsChanges.h"

#include "base/BooksDate.h"
#include "context/KestrinIni.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QMap>

namespace kestrin {

namespace {

const QString RoomType = QStringLiteral("RoomType");
const QString FirstNight = QStringLiteral("FirstNight");
const QString LastNight = QStringLiteral("LastNight");
const QString QueuedAt = QStringLiteral("QueuedAt");
const QString BooksDay = QStringLiteral("yyyyMMdd");

// The outbox's table is made by the schema upgrade at every start; a store that has not met it
// yet goes without, and the comparison at the end of the next download catches the change.
bool queues(Session& session, const KestrinIni& ini)
{
    return PushesFreeRooms(ini) && session.tableExists(tables::FreeRoomsChanges);
}

// Nights from `first` to `last` per engine room type, widened to cover every range given.
using Stays = QMap<QString, QPair<QDate, QDate>>;

void widen(Stays& stays, const QString& type, const QDate& first, const QDate& last)
{
    if (type.isEmpty() || !first.isValid() || !last.isValid())
        return;
    const auto found = stays.find(type);
    if (found == stays.end())
        stays.insert(type, {first, last});
    else
        *found = {std::min(found->first, first), std::max(found->second, last)};
}

void queueStays(Session& session, const Stays& stays, const QDateTime& now)
{
    QList<Fields> rows;
    for (auto it = stays.begin(); it != stays.end(); ++it)
        rows.append({{fields::NumeroHotel, tables::HotelNumber},
                     {RoomType, it.key().left(50)},
                     {FirstNight, it->first.toString(BooksDay)},
                     {LastNight, it->second.toString(BooksDay)},
                     {QueuedAt, now.toString(QStringLiteral("yyyyMMddHHmmss"))}});
    if (!rows.isEmpty())
        session.insertRows(tables::FreeRoomsChanges, rows);
}

// The last night a stay touches: the departure day is taken too, which costs nothing (only
// figures that differ are sent) and holds whatever the books count on it.
QDate lastTouched(const QDate& arrival, const QDate& departure)
{
    return departure.isValid() && departure >= arrival ? departure : arrival;
}

} // namespace

bool PushesFreeRooms(const KestrinIni& ini)
{
    return ini.Protocol == KestrinIni::EngineProtocol::AlpineBits && ini.AlpineBits.Push;
}

void QueueFreeRoomsChange(Session& session, const KestrinIni& ini, const QString& engineType,
                          const QDate& firstNight, const QDate& lastNight, const QDateTime& now)
{
    if (!queues(session, ini))
        return;
    Stays stays;
    widen(stays, engineType.trimmed(), firstNight, std::max(firstNight, lastNight));
    queueStays(session, stays, now);
}

void QueueCardFreeRooms(Session& session, const KestrinIni& ini, qint64 reservationNumber,
                        const QDateTime& now)
{
    if (!queues(session, ini))
        return;
    const QList<Record> rooms =
        session.findAll(tables::CamerePrenotazione,
                        Criteria()
                            .eq(fields::NumeroHotel, tables::HotelNumber)
                            .eq(fields::NumeroPrenotazione, reservationNumber),
                        {}, -1, {fields::TipoCamera, fields::DataArrivo, fields::DataPartenza});
    Stays byBooksType; // by the books' room type
    for (const Record& room : rooms) {
        const QDate arrival = fromBooksDate(room.text(fields::DataArrivo));
        widen(byBooksType, room.text(fields::TipoCamera).trimmed(), arrival,
              lastTouched(arrival, fromBooksDate(room.text(fields::DataPartenza))));
    }
    if (byBooksType.isEmpty())
        return;
    // The engine types that sell each Tamsa type (level 1, as the figures count them), and the
    // type itself where a room without a number was written under its engine type.
    Stays stays;
    for (const Record& mapping :
         session.findAll(tables::Rooms, Criteria().eq(fields::RoomsLevel, 1), {}, -1,
                         {fields::RoomsId, fields::TamsaRooms})) {
        const QString engineType = mapping.text(fields::RoomsId).trimmed();
        for (const QString& type : {mapping.text(fields::TamsaRooms).trimmed(), engineType}) {
            const auto found = byBooksType.constFind(type);
            if (found != byBooksType.constEnd())
                widen(stays, engineType, found->first, found->second);
        }
    }
    queueStays(session, stays, now);
}

void QueueReservationFreeRooms(Session& session, const KestrinIni& ini, const QString& NPren,
                               const QDateTime& now)
{
    if (!queues(session, ini))
        return;
    const auto row = session.findFirst(
        tables::Reservations,
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::NPren, NPren));
    if (!row)
        return;
    const QDate arrival = fromBooksDate(row->text(fields::DataFrom));
    const QDate last = lastTouched(arrival, fromBooksDate(row->text(fields::DataTo)));
    Stays stays;
    for (int entry = 1; entry <= 5; ++entry)
        widen(stays, row->text(QStringLiteral("Room%1").arg(entry)).trimmed(), arrival, last);
    queueStays(session, stays, now);
}

QList<FreeRoomsChange> ReadFreeRoomsChanges(Session& session)
{
    QList<FreeRoomsChange> changes;
    for (const Record& row : session.findAll(
             tables::FreeRoomsChanges, Criteria().eq(fields::NumeroHotel, tables::HotelNumber)))
        changes.append({row.rowKey(), row.text(RoomType).trimmed(),
                        fromBooksDate(row.text(FirstNight)), fromBooksDate(row.text(LastNight))});
    return changes;
}

void RemoveFreeRoomsChanges(Session& session, const QList<FreeRoomsChange>& changes)
{
    Transaction unit(session);
    for (const FreeRoomsChange& change : changes)
        session.remove(tables::FreeRoomsChanges, change.rowKey);
    unit.commit();
}

} // namespace kestrin
