#pragma once

#include "context/KestrinContext.h"
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"
#include "tools/answers/ReservationFixtures.h"

#include <QDate>
#include <QStringList>

namespace kestrin::test {

// A demo hotel of 30 rooms whose booking-engine account points at the simulator, which serves
// the reservations a test offers in its fixture folder.
class DemoHotelTest : public TempWorkDirTest
{
protected:
    static QDate today() { return {2026, 12, 12}; }
    // Beyond every stay of the demo hotel: every room is free then.
    static QDate arrival() { return {2030, 1, 10}; }

    void SetUp() override;
    // The demo hotel into the store that the folder's settings name (SetUp() fills this run's).
    void fillDemoHotel();

    void offer(const fixtures::FixtureReservation& reservation);
    // A sample reservation from arrival(), made this morning.
    static fixtures::FixtureReservation booking(const QString& id, const QStringList& types,
                                                int nights = 2);
    // The same, made just now by the machine's clock: the program run as a process asks the
    // engine for what was made since yesterday by that clock, not by today().
    static fixtures::FixtureReservation bookingMadeNow(const QString& id, const QStringList& types,
                                                       int nights = 2);
    // The free rooms the staff will be offered for a booking-engine type from arrival() for
    // two nights, rooms already chosen for the reservation left out.
    QStringList freeRooms(const QString& type, const QStringList& chosen = {}) const;

    // The demo hotel's settings as the program reads them, the staff given, at 10:10 today.
    KestrinContext downloadContext(StaffQuestions& staff) const;

    SimulatorProcess simulator;
};

} // namespace kestrin::test
