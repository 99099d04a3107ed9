#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kestrin::fixtures {

// Reservation answers in the layout the booking engine sends, for tests, benches, the
// simulator's fixture folders and the demo.

struct FixtureNight
{
    QDate date;
    QString price;    // as the booking engine writes it, e.g. "110.00"
    QString ratePlan; // RatePlanCode of the night's room rate
};

struct FixtureRoom
{
    QString roomType;
    int units = 1;  // NumberOfUnit; left out when 0
    int guests = 2; // GuestCount of the room stay
    QList<FixtureNight> nights;
    QDate arrival; // TimeSpan of the room stay when valid; the reservation's otherwise
    QDate departure;
};

struct FixtureReservation
{
    QString id;         // UniqueID ID
    QString resIdValue; // ResID_Value of HotelReservationID
    QString status = QStringLiteral("Book");
    QDateTime created; // CreateDateTime; left out when not valid
    QDate arrival;
    QDate departure;
    QString givenName;
    QString surname;
    QString phone;
    QString email; // left out when empty
    QString street;
    QString city;
    QString country;
    QString comments;
    QString agency; // the company profile is left out when empty
    QString total;  // AmountAfterTax of the total; the sum of the nights when empty
    QList<FixtureRoom> rooms;
    // A comment (it may span lines) written after UniqueID and between the room stays; none
    // when empty. It must not hold "--".
    QString xmlComment;
};

// A reservation of `nights` nights from `arrival`, one room of each type given, 100.00 a night
// plus 10.00 per room, rate plan "BB"; created the day before arrival at 10:00.
FixtureReservation SampleReservation(const QString& id, const QDate& arrival, int nights,
                                     const QStringList& roomTypes);

// One <HotelReservation ...> ... </HotelReservation> block.
QString ReservationBlock(const FixtureReservation& reservation);
// A whole answer holding the reservations given.
QString ReservationAnswerText(const QList<FixtureReservation>& reservations,
                              const QDateTime& timeStamp);

struct GeneratorOptions
{
    int count = 100;
    quint32 seed = 1;
    QDate createdFrom = QDate::currentDate().addDays(-1); // creation dates spread over two days
    QDate firstArrival = QDate::currentDate().addDays(7);
    QStringList roomTypes{QStringLiteral("DBL"), QStringLiteral("SGL"), QStringLiteral("TWN"),
                          QStringLiteral("JSU")};
    int cancellationEvery = 10; // every n-th reservation cancels an earlier one; 0 for none
    // Every shape the booking engine writes: up to 7 rooms, NumberOfUnit above 1 and left
    // out, no e-mail or no agency, "&", "<", ">" and quotes in every text, comments over
    // several lines. Off: the plain reservations the benches have always measured.
    bool everyShape = false;
};

// Varied reservations: several rooms and room types, rate plans (one with an apostrophe),
// multi-night stays, cancellations, non-ASCII guest names and apostrophes.
QList<FixtureReservation> GeneratedReservations(const GeneratorOptions& options);

} // namespace kestrin::fixtures
