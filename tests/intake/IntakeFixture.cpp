/*
 * Prepares the store for each intake test and gives the tests shared helpers. SetUp runs after the
 * temporary work folder exists: it upgrades an empty store with the installed schema KESTRIN.DBT
 * and inserts two Rooms rows for hotel H1, DBL and SGL. The reading helpers each run one query on
 * a Session the caller opens. downloadContext fills a context whose hotel code, account and clock
 * the download tests' expected requests and file names depend on.
 */
#include "IntakeFixture.h"

#include "store/KestrinTables.h"

namespace kestrin::test {

// The same date that downloadContext's clock uses.
const QDate IntakeTest::Today(2026, 12, 12);

void IntakeTest::SetUp()
{
    TempWorkDirTest::SetUp();
    // When the base SetUp skipped the test, the store is left alone.
    if (IsSkipped())
        return;
    Session session(storeConfig());
    UpgradeSchema(session, installSchema(QStringLiteral("KESTRIN.DBT")));
    for (const auto& [id, description] :
         {std::pair{QStringLiteral("DBL"), QStringLiteral("Camera doppia")},
          std::pair{QStringLiteral("SGL"), QStringLiteral("Camera singola")}}) {
        // Hotel number 1 with code H1 matches HotelCode in downloadContext. The parse tests expect
        // Room1_D to show "Camera doppia" from this row.
        session.insert(tables::Rooms, Fields{{QStringLiteral("NumeroHotel"), 1},
                                             {QStringLiteral("HotelId"), QStringLiteral("H1")},
                                             {QStringLiteral("RoomsId"), id},
                                             {QStringLiteral("RoomsLevel"), 1},
                                             {QStringLiteral("DesRooms"), description},
                                             {QStringLiteral("TamsaRooms"), QStringLiteral(" ")}});
    }
}

QList<Record> IntakeTest::reservations(Session& session)
{
    return session.findAll(tables::Reservations);
}

QList<Record> IntakeTest::prices(Session& session, const QString& npren)
{
    // The rows are ordered by Room and then DayDate, which the expected lists in the tests follow.
    return session.findAll(tables::ReservationsPrice, Criteria().eq(QStringLiteral("NPren"), npren),
                           {QStringLiteral("Room"), QStringLiteral("DayDate")});
}

std::optional<Record> IntakeTest::reservation(Session& session, const QString& npren)
{
    return session.findFirst(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), npren));
}

KestrinContext IntakeTest::downloadContext(const QString& serviceUrl, StaffQuestions* questions,
                                           ExchangeObserver* observer)
{
    KestrinContext c;
    c.workDir = workDir();
    c.settings.ServiceUrl = serviceUrl;
    c.settings.AccountName = QStringLiteral("hotel&co");
    c.settings.AccountPassword = QStringLiteral("pa\"ss");
    c.settings.HotelCode = QStringLiteral("H1");
    c.ini.TimeoutSeconds = 10;
    // Under PostgreSQL, the download must open the same store the test reads back.
    if (usesPostgres()) { // the store of this run, which the download finds in the settings
        c.ini.DatabaseBackend = QStringLiteral("postgresql");
        c.ini.DatabaseConnection = storeConfig().connection;
    }
    c.questions = questions;
    c.observer = observer;
    c.ManualDownloadDate = QStringLiteral("01/03/2024");
    // A fixed clock keeps request timestamps and answer file names the same on every run.
    c.now = [] { return QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)); };
    return c;
}

} // namespace kestrin::test
