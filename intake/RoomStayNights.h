#pragma once

#include <QList>
#include <QString>

namespace kestrin {

class ReservationAnswer;

// One night of a room as the booking engine priced it.
struct NightPrice
{
    QString day;      // YYYYMMDD
    QString price;    // AmountAfterTax of the night's room rate, as written (unescaped)
    QString ratePlan; // RatePlanCode of that room rate, as written (unescaped); " " when none
};

// The nights of the room stay that holds the m-th RoomType element of reservation n, each
// with the price and the rate plan of its own room rate. Only that stay's room rates count,
// one per night from its TimeSpan's Start up to (not including) its End; a night the stay
// repeats, a night outside it and a night up to 1 January 2016 are left out. Empty when the
// reservation has no m-th RoomType element.
QList<NightPrice> RoomStayNights(const ReservationAnswer& answer, qsizetype n, qsizetype m);

} // namespace kestrin
