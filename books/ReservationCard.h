#pragma once

#include "store/Fields.h"

#include <QString>
#include <QVariant>

namespace kestrin {

// What differs from one reservation card to the next. Every other field of
// "Scheda_Prenotazione" is written the same way by every writer of cards.
struct CardValues
{
    QString idUser;
    qint64 number = 0;
    QString registered; // YYYYMMDD, also the day of the last change
    QString time;       // HHMM
    QString guest;
    QString agency;
    QString street;
    QString city;
    QString phone;
    QString email;
    QVariant price;
    QVariant persons;
    QString kind; // "C" confirmed, "A" option
    QString expiry;
    qint64 allotment = 0;
    QString comment;
    QString voucher;
    QString country;
    QString customerType;
};

// Every field of a reservation card, in one list.
Fields ReservationCardFields(const CardValues& card);

} // namespace kestrin
