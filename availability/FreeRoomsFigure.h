#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kestrin {

class Session;

// The rooms the booking engine may still sell, per engine room type and night, from the books
// as they stand: for each engine type, the Tamsa room types mapped to it at level 1 (the
// fallback levels are never offered), each with its free rooms of the day counts (the type's
// whole number of rooms where the month has no row yet) less its rooms out of order; less the
// rooms of web reservations stored but not decided yet (they are sold already); less the rooms
// kept back; never below 0.
struct FreeRoomsFigure
{
    QDate first; // the first night
    int nights = 0;
    QMap<QString, QList<int>> free; // engine room type -> free rooms of each night from `first`
    // A Tamsa type mapped at level 1 under two engine types: its rooms are offered under the
    // first only, one line each for the staff.
    QStringList warnings;

    int freeOn(const QString& engineType, const QDate& night) const;
};

// `reserve`: engine room type -> rooms never offered.
FreeRoomsFigure ComputeFreeRooms(Session& session, const QDate& first, int nights,
                                 const QMap<QString, int>& reserve);

} // namespace kestrin
