/*
 * Sets up each demo-hotel test in a fresh working folder. It makes the fixture folder that the
 * simulator serves reservations from, starts the simulator on that folder, writes the store
 * settings and fills a 30-room demo hotel whose service and base URLs point at that simulator.
 * Tests then build reservations with booking() or bookingMadeNow() and drop them into the folder
 * with offer(). freeRooms() asks which rooms the staff would be offered, and downloadContext()
 * gives a program context whose clock is pinned to today().
 */
#include "support/DemoHotelTest.h"

#include "base/BooksDate.h"
#include "books/FreeRoomNumbers.h"
#include "books/FreeRoomSearch.h"
#include "books/RoomAssignments.h"
#include "context/SettingsFile.h"
#include "store/Session.h"
#include "tools/demohotel/DemoHotel.h"

#include <QDir>

namespace kestrin::test {

void DemoHotelTest::SetUp()
{
    TempWorkDirTest::SetUp();
    // A skipped base setup leaves no working folder to build in, so nothing below may run.
    if (IsSkipped())
        return;
    // The simulator is started on this folder, so the folder must exist first; start() returning
    // an empty string means it came up.
    ASSERT_TRUE(QDir(workDir()).mkpath(QStringLiteral("fixtures/reservations")));
    ASSERT_EQ(simulator.start({QStringLiteral("--fixtures"), path(QStringLiteral("fixtures"))}),
              QString());
    // Settings go first because fillDemoHotel() writes into the store they name.
    writeStoreSettings();
    fillDemoHotel();
}

void DemoHotelTest::fillDemoHotel()
{
    DemoHotelOptions options;
    options.workDir = workDir();
    options.rooms = 30;
    // The hotel's history runs from 30 days before today() up to today().
    options.firstDay = today().addDays(-30);
    options.today = today();
    // The booking service lives under /ota/ on the simulator, while the base URL is the bare host
    // of the same running process.
    options.serviceUrl = simulator.httpUrl(QStringLiteral("/ota/"));
    options.otaBaseUrl = simulator.httpUrl(QString());
    FillDemoHotel(options);
}

void DemoHotelTest::offer(const fixtures::FixtureReservation& reservation)
{
    // There is one file per reservation id, so offering the same id again replaces its block
    // instead of adding a second one.
    writeFile(QStringLiteral("fixtures/reservations/%1.xml").arg(reservation.id),
              fixtures::ReservationBlock(reservation).toUtf8());
}

fixtures::FixtureReservation DemoHotelTest::booking(const QString& id, const QStringList& types,
                                                    int nights)
{
    fixtures::FixtureReservation r = fixtures::SampleReservation(id, arrival(), nights, types);
    // A fixed time of 09:00 on today() keeps the creation time independent of the machine's clock.
    r.created = QDateTime(today(), QTime(9, 0));
    return r;
}

fixtures::FixtureReservation DemoHotelTest::bookingMadeNow(const QString& id,
                                                           const QStringList& types, int nights)
{
    fixtures::FixtureReservation r = booking(id, types, nights);
    r.created = QDateTime::currentDateTime();
    return r;
}

QStringList DemoHotelTest::freeRooms(const QString& type, const QStringList& chosen) const
{
    Session session(storeConfig());
    RoomAssignments assignments;
    // RoomAssignments rows start at 1, so chosen[0] fills row 1, and each chosen room is handed to
    // the search as already assigned.
    for (int i = 0; i < chosen.size(); ++i)
        assignments.setCell(i + 1, RoomAssignments::RoomNumber, chosen[i]);
    FreeRoomNumbers numbers;
    // Both dates go in as yyyyMMdd text through toStaffDate. Departure is arrival()+2 days, so
    // 20300110 to 20300112 gives two nights.
    ListFreeRooms(session, type, toStaffDate(arrival().toString(QStringLiteral("yyyyMMdd"))),
                  toStaffDate(arrival().addDays(2).toString(QStringLiteral("yyyyMMdd"))),
                  assignments, numbers);
    // SkipEmptyParts turns an empty result into an empty list instead of a list holding one empty
    // string.
    return numbers.text().split(u',', Qt::SkipEmptyParts);
}

KestrinContext DemoHotelTest::downloadContext(StaffQuestions& staff) const
{
    KestrinContext context;
    context.workDir = workDir();
    context.ini = KestrinIni::read(workDir());
    SettingsFile(workDir()).load(context.settings);
    context.questions = &staff;
    // With the clock pinned, anything the program dates comes out as 10:10 on today() on every
    // run.
    context.now = [] { return QDateTime(today(), QTime(10, 10)); };
    return context;
}

} // namespace kestrin::test
