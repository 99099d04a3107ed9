#pragma once

#include <QDate>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>

namespace kestrin {
class Session;
}

namespace kestrin::test {

struct ScenarioBooking
{
    QString id; // NPren
    QStringList types;
    QDate arrival;
    int nights = 2;
};

// The web reservations a review works through: new ones, and the cancellation of one that was
// registered before.
struct Scenario
{
    QList<ScenarioBooking> bookings;
    ScenarioBooking original;
    QString cancellationId;
};

// Per room type and day of the scenario's months: the free count plus the rooms that the
// scenario's confirmed cards hold that night, and the confirmed count minus them. Registering
// and cancelling leave both as they were, whichever rooms were chosen.
using DayCountBalance = QMap<QString, QPair<qint64, qint64>>;
DayCountBalance DayCountBalanceOf(Session& session, const Scenario& scenario);

enum class RunState
{
    Interrupted, // a run was killed: reservations may still wait, claims may be left
    Finished,    // a run went to the end: every reservation handled, nothing left over
};

// The promises of the registration that the store breaks, in words, beyond the rules of
// CheckStore() ("kestrin check": unique numbers, no room given to two stays, ...), which the
// tests run first; empty when all hold: every card whole (its rooms and charge lines, on the
// board), nothing without a card, card numbers under the counter, one card per reservation,
// `Registrata` 1 exactly when the reservation was carried into the books, day counts balanced,
// every card confirmed (in `confirmed`: sent to the booking engine since the prepared state) or
// in the outbox.
QStringList BrokenPromises(Session& session, const Scenario& scenario,
                           const DayCountBalance& before, const QSet<QString>& confirmed,
                           RunState state);

// The books the review writes and Kestrin's own rows that go with them, by table.
QMap<QString, QStringList> ReviewSnapshot(Session& session);

} // namespace kestrin::test
