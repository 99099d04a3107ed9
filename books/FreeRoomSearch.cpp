/*
 * Finds the rooms free for a whole stay among the room types of the books that a booking-engine
 * room type maps to. mappedRoomTypes turns that type into an ordered list of books types.
 * FindFreeRooms reads the stay's occupancy once, walks each type's rooms and leaves out those
 * already assigned or blocked, filling both its result and the caller's FreeRoomNumbers.
 * ListFreeRooms formats that result, and IsRoomFree checks a single room.
 */
#include "books/FreeRoomSearch.h"

#include "base/BooksDate.h"
#include "books/BookingRoomType.h"
#include "books/FreeRoomNumbers.h"
#include "books/RoomAssignments.h"
#include "books/RoomOccupancy.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

#include <QHash>

namespace kestrin {

namespace {

const QString& RoomsId = fields::RoomsId;

// The room types of the books mapped to a booking-engine room type, level 1 first, as long as
// the levels follow each other without a gap. The hotel program's database compared these
// identifiers without regard to case, and so does this look-up.
QStringList mappedRoomTypes(Session& session, const QString& roomType)
{
    // Every Rooms row is read once; both the match of the booking-engine type and the walk over
    // levels work in memory on that list.
    const QList<Record> rows = session.findAll(tables::Rooms);
    const auto sameId = [](const Record& row, const QString& id) {
        return IsBookingRoomType(id, row.text(RoomsId));
    };
    QString id;
    for (const Record& row : rows) {
        if (sameId(row, roomType)) {
            id = row.text(RoomsId);
            break;
        }
    }
    QStringList types;
    // When no row matches, the search has no type and so finds no room.
    if (id.isNull())
        return types;
    // Levels are taken from 1 upward, and the walk ends at the first level with no row: with
    // levels 1, 2 and 4, only the types of levels 1 and 2 are listed.
    for (int level = 1;; ++level) {
        const Record* found = nullptr;
        for (const Record& row : rows) {
            if (sameId(row, id) && row.integer(fields::RoomsLevel) == level) {
                found = &row;
                break;
            }
        }
        if (!found)
            return types;
        types.append(found->text(fields::TamsaRooms));
    }
}

FreeRoom freeRoom(const Record& room)
{
    return {room.text(fields::NumeroCamera), room.text(fields::TipoCamera),
            int(room.integer(QStringLiteral("PostiLetto"))),
            room.text(QStringLiteral("Attributi"))};
}

} // namespace

QString ListFreeRooms(Session& session, const QString& roomType, const QString& arrival,
                      const QString& departure, const RoomAssignments& assignments,
                      FreeRoomNumbers& freeRoomNumbers, qint64 ownReservation)
{
    const QList<FreeRoom> rooms = FindFreeRooms(session, roomType, arrival, departure, assignments,
                                                freeRoomNumbers, ownReservation);
    // ",," marks an empty search; any free room gives the lines that FreeRoomLines builds.
    return rooms.isEmpty() ? QStringLiteral(",,") : FreeRoomLines(rooms);
}

QList<FreeRoom> FindFreeRooms(Session& session, const QString& roomType, const QString& arrival,
                              const QString& departure, const RoomAssignments& assignments,
                              FreeRoomNumbers& freeRoomNumbers, qint64 ownReservation)
{
    // Reset before anything else, so that a search that finds no type or no room leaves the list
    // empty.
    freeRoomNumbers.reset();
    const QString arrivalDate = toBooksDate(arrival);
    const QString departureDate = toBooksDate(departure);

    QList<FreeRoom> result;
    const QStringList types = mappedRoomTypes(session, roomType);
    if (!types.isEmpty()) {
        // One read of what blocks rooms for the stay, then every candidate decided in memory.
        const RoomOccupancy occupancy =
            RoomOccupancy::forStay(session, arrivalDate, departureDate, QString(), ownReservation);
        // A type's rooms are read from NumeriCamere only the first time that type comes up; a
        // later level with the same type reuses that read.
        QHash<QString, QList<Record>> roomsOfType;
        for (const QString& type : types) {
            auto it = roomsOfType.find(type);
            if (it == roomsOfType.end())
                it = roomsOfType.insert(
                    type,
                    session.findAll(tables::NumeriCamere, Criteria().eq(fields::TipoCamera, type)));
            for (const Record& room : std::as_const(*it)) {
                const QString number = room.text(fields::NumeroCamera);
                // A room already chosen for another room of the reservation, or blocked for the
                // stay, is neither listed nor added to freeRoomNumbers.
                if (assignments.isRoomTaken(number) || occupancy.isBlocked(number))
                    continue;
                freeRoomNumbers.add(number);
                result.append(freeRoom(room));
            }
        }
    }
    return result;
}

int IsRoomFree(Session& session, const QString& roomNumber, const QString& arrival,
               const QString& departure)
{
    const RoomOccupancy occupancy =
        RoomOccupancy::forStay(session, toBooksDate(arrival), toBooksDate(departure), roomNumber);
    // The occupancy is read with this room number passed in, and the answer is 1 for free and 0
    // for blocked.
    return occupancy.isBlocked(roomNumber) ? 0 : 1;
}

} // namespace kestrin
