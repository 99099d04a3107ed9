#pragma once

#include "availability/StayCheck.h"
#include "store/Record.h"

#include <QList>
#include <QString>

namespace kestrin {

class DaysInMonth;
class Session;

// What both passes of one availability update work from: the card and its rooms as read at
// the start, and which way the counts move.
struct AvailabilityCall
{
    Session& session;
    DaysInMonth& daysInMonth;
    int hotel;
    qint64 reservationNumber;
    bool adding; // false: take the reservation away again
    Record card;
    QList<Record> rooms; // rooms with persons, in table order
};

// "YYYYMM" of a month, the start of the month keys of the availability tables.
QString monthKey(int year, int month);

// The month after (year, month).
void stepMonth(int& year, int& month);

} // namespace kestrin
