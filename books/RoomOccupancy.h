#pragma once

#include "store/Criteria.h"

#include <QSet>
#include <QString>

namespace kestrin {

class Session;

// The indexes that let the occupancy of a stay be read from what ends after its arrival.
void EnsureOccupancyIndexes(Session& session);

// The rooms that cannot be let for a stay, read from the books in one go: rooms out of order
// on any day from the arrival to the day before the departure (a period's last day counts),
// rooms of guests who have not left, and rooms held by reservations with persons of the types
// "C", "D", "O" and "R". A guest or reservation that departs on the arrival day, or arrives on
// the departure day, does not block.
class RoomOccupancy
{
public:
    // Dates are YYYYMMDD. With a room number only that room's rows are read. The rooms of
    // `ownReservation` (a card being rewritten) do not block.
    static RoomOccupancy forStay(Session& session, const QString& arrival, const QString& departure,
                                 const QString& room = QString(), qint64 ownReservation = 0);

    bool isBlocked(const QString& roomNumber) const { return m_blocked.contains(roomNumber); }

    // The reserved rooms of the books (Camere_Prenotazione) that block the stay.
    static Criteria reservationCriteria(const QString& arrival, const QString& departure,
                                        const QString& room = QString());

private:
    QSet<QString> m_blocked;
};

} // namespace kestrin
