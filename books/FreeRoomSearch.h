#pragma once

#include "context/FreeRoom.h"

#include <QString>

namespace kestrin {

class FreeRoomNumbers;
class RoomAssignments;
class Session;

// The rooms free for a whole stay among the room types of the books that the booking-engine
// room type is mapped to (table Rooms), walked level by level in order of preference. Rooms
// already chosen for rooms 1 to 5 of the reservation under review are left out. Dates are
// DD/MM/YYYY (std::invalid_argument otherwise).
//
// Result: ",," when no room is free; otherwise CR LF and then, per free room,
// number " " type " n. letti " beds " " features CR LF. freeRoomNumbers is reset and then
// holds every room listed. Store failures throw StoreError; nothing is written.
// ownReservation: the card being rewritten, whose own rooms do not block its new stay.
QString ListFreeRooms(Session& session, const QString& roomType, const QString& arrival,
                      const QString& departure, const RoomAssignments& assignments,
                      FreeRoomNumbers& freeRoomNumbers, qint64 ownReservation = 0);

// The same search, the free rooms as a list (empty when none is free).
QList<FreeRoom> FindFreeRooms(Session& session, const QString& roomType, const QString& arrival,
                              const QString& departure, const RoomAssignments& assignments,
                              FreeRoomNumbers& freeRoomNumbers, qint64 ownReservation = 0);

// 1 when the room is free for the whole stay, 0 when not. Dates are DD/MM/YYYY.
int IsRoomFree(Session& session, const QString& roomNumber, const QString& arrival,
               const QString& departure);

} // namespace kestrin
