#pragma once

#include "activity/ActivityLog.h"
#include "books/WebReservation.h"

#include <QList>
#include <optional>

namespace kestrin {

class Session;

// A room as the booking engine sent it.
struct WebReservationRoom
{
    QString bookingRoomType;
    QString description;
    QString quantity; // rooms of this type
    QString guests;
    QString price; // decimal comma
};

// One night of one room, with its price and rate plan.
struct WebReservationNight
{
    QDate day;
    QString bookingRoomType;
    QString price;
    QString ratePlan;
};

// Everything the staff can read about one web reservation.
struct WebReservationDetails
{
    WebReservation reservation;
    int nights = 0;
    QList<WebReservationRoom> rooms;
    QList<WebReservationNight> prices;
    QList<ActivityEntry> history; // oldest first
};

// The reservation stored under `NPren`, or none when there is no such reservation.
std::optional<WebReservationDetails> ReadWebReservationDetails(Session& session,
                                                               const QString& NPren);

// The details as lines of text for the staff, in Italian.
QString WebReservationDetailsText(const WebReservationDetails& details);

} // namespace kestrin
