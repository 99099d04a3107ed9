#pragma once

#include <QDate>
#include <QString>

namespace kestrin {

// What the demo hotel is made of. Reservations fill `years` years from `firstDay`; guests in the
// house are those whose stay covers `today`.
struct DemoHotelOptions
{
    QString workDir;
    int rooms = 60;
    int years = 1;
    int reservations = 0; // reserved-room rows; 0 = about one stay a week per room
    QDate firstDay;       // default: 30 days before today
    QDate today;          // default: the current date
    QString serviceUrl = QStringLiteral("http://127.0.0.1:8930/");
    QString otaBaseUrl = QStringLiteral("http://127.0.0.1:8930");
    // "velmora" or "alpinebits", and the extra certificate authorities to trust (empty: none),
    // for Kestrin.ini.
    QString protocol = QStringLiteral("velmora");
    QString caCertificates;
    quint32 seed = 1;
    // The planning board and the day counts carry every reservation, as the hotel program
    // keeps them; without them the board a newcomer opens shows an empty house.
    bool fillAvailability = true;
};

struct DemoHotelSummary
{
    int roomTypes = 0;
    int rooms = 0;
    int reservationCards = 0;
    int reservationRooms = 0;
    int guestsInHouse = 0;
    int outOfOrderPeriods = 0;
    qint64 lastReservationNumber = 0;
    qint64 allotmentNumber = 0;        // the "R" card
    qint64 drawnOnAllotmentNumber = 0; // the "D" card drawn on it
};

// Writes the schema files, the settings files and a whole demo hotel into the working folder:
// the hotel books (room types, rooms, counter, charge items, arrangements, colours, out-of-order
// periods, guests, reservations of every type, an allotment and a reservation drawn on it) and
// Kestrin's own mapping of the booking engine's room types and rate plans. All rows go in as one
// unit of work. Throws std::invalid_argument for impossible options or a folder whose books
// already hold rooms, StoreError when the store fails.
DemoHotelSummary FillDemoHotel(const DemoHotelOptions& options);

} // namespace kestrin
