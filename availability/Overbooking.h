#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace kestrin {

class Session;

// A room type of the books with fewer than zero free rooms on some days.
struct OverbookedType
{
    QString roomType;
    QList<QDate> days;
};

// The room types of a reservation's rooms (cancelled ones left out) whose free-room count is
// below zero on any night of that room's stay, read from the day counts as they stand.
QList<OverbookedType> OverbookedDays(Session& session, qint64 reservationNumber);

// "DBL: 10/01/2030, 11/01/2030; SGL: 10/01/2030", as the staff read it.
QString OverbookingText(const QList<OverbookedType>& overbooked);

} // namespace kestrin
