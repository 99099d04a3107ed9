/*
 * Tests the room-list download into the Rooms table and the two inventory requests, each against a
 * simulator process that serves fixture files from a temporary work directory. SetUp builds the
 * schema before every test, and startSimulator must run before context(), because context() takes
 * the simulator's HTTP addresses. storedRooms reads the table back as pipe-joined rows of HotelId,
 * RoomsId, DesRooms, RoomsLevel and TamsaRooms, in the order findAll returns them, and the tests
 * compare that list whole. Scripted questions stand in for the dialogs, so a test can check which
 * messages were shown.
 */
#include "availability/Inventory.h"
#include "context/KestrinContext.h"
#include "mapping/RoomList.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"

#include <QDir>

using namespace kestrin;

namespace {

class RoomListTest : public test::TempWorkDirTest
{
protected:
    void SetUp() override
    {
        Session session(storeConfig());
        // Every test starts from the install schema, so the Rooms table exists before any download
        // writes to it.
        UpgradeSchema(session, installSchema(QStringLiteral("KESTRIN.DBT")));
    }
    void startSimulator(const QByteArray& rooms)
    {
        // The fixture folder is passed to the simulator as --fixtures; start returns an empty
        // string on success and a failure text otherwise.
        ASSERT_TRUE(QDir(workDir()).mkpath(QStringLiteral("fixtures")));
        writeFile(QStringLiteral("fixtures/rooms.xml"), rooms);
        ASSERT_EQ(simulator.start({QStringLiteral("--fixtures"), path(QStringLiteral("fixtures"))}),
                  QString());
    }
    KestrinContext context()
    {
        KestrinContext c;
        c.workDir = workDir();
        c.settings.AccountName = QStringLiteral("demo");
        c.settings.AccountPassword = QStringLiteral("s3cret");
        c.settings.HotelCode = QStringLiteral("H1");
        // ServiceUrl points at /wbservices/, which the inventory requests use. OtaBaseUrl is the
        // bare simulator address; the download appends its own path to it, as requests[0].path
        // shows.
        c.settings.ServiceUrl = simulator.httpUrl(QStringLiteral("/wbservices/"));
        c.ini.OtaBaseUrl = simulator.httpUrl(QString());
        c.ini.TimeoutSeconds = 10;
        c.questions = &questions;
        // The fixed clock makes the request TimeStamp and the inventory dates repeatable; the
        // expected bodies below depend on it.
        c.now = [] { return QDateTime(QDate(2024, 3, 1), QTime(9, 30, 0)); };
        return c;
    }
    QStringList storedRooms()
    {
        Session session(storeConfig());
        QStringList rows;
        // A blank TamsaRooms reads back as a single space, which is why the expected rows end in
        // "| ".
        for (const Record& r : session.findAll(tables::Rooms))
            rows.append(QStringList{
                r.text(QStringLiteral("HotelId")), r.text(QStringLiteral("RoomsId")),
                r.text(QStringLiteral("DesRooms")), r.text(QStringLiteral("RoomsLevel")),
                r.text(QStringLiteral("TamsaRooms"))}
                            .join(u'|'));
        return rows;
    }

    test::SimulatorProcess simulator;
    test::ScriptedQuestions questions;
};

// Three rooms are listed, but only DBL for H1 is new. SGL for H1 already exists, and DBL belongs
// only to hotel OTHER. The room without an id counts as listed but is never stored, and the
// existing SGL keeps its old description.
TEST_F(RoomListTest, NewRoomTypesAreAddedOncePerHotelAndKnownOnesKeptAsTheyAre)
{
    startSimulator("<?xml version=\"1.0\"?><rooms>"
                   "<room><id>DBL</id><name><![CDATA[Camera doppia]]></name></room>"
                   "<room><name><![CDATA[Senza codice]]></name></room>"
                   "<room><id>SGL</id><name><![CDATA[Singola con vista]]></name></room>"
                   "</rooms>");
    {
        Session session(storeConfig());
        session.insert(tables::Rooms,
                       Fields{{QStringLiteral("NumeroHotel"), 1},
                              {QStringLiteral("HotelId"), QStringLiteral("H1")},
                              {QStringLiteral("RoomsId"), QStringLiteral("SGL")},
                              {QStringLiteral("RoomsLevel"), 1},
                              {QStringLiteral("DesRooms"), QStringLiteral("Singola")},
                              {QStringLiteral("TamsaRooms"), QStringLiteral("S")}});
        session.insert(tables::Rooms, Fields{{QStringLiteral("NumeroHotel"), 1},
                                             {QStringLiteral("HotelId"), QStringLiteral("OTHER")},
                                             {QStringLiteral("RoomsId"), QStringLiteral("DBL")},
                                             {QStringLiteral("RoomsLevel"), 1},
                                             {QStringLiteral("DesRooms"), QStringLiteral("Altro")},
                                             {QStringLiteral("TamsaRooms"), QStringLiteral("D")}});
    }
    KestrinContext c = context();
    const RoomListSummary first = DownloadRoomList(c);
    EXPECT_TRUE(first.stored);
    EXPECT_EQ(first.listed, 3);
    EXPECT_EQ(first.added, 1);
    // A second download adds nothing, so rooms are matched on hotel and room id across runs.
    EXPECT_EQ(DownloadRoomList(c).added, 0);
    EXPECT_EQ(storedRooms(), (QStringList{QStringLiteral("H1|SGL|Singola|1|S"),
                                          QStringLiteral("OTHER|DBL|Altro|1|D"),
                                          QStringLiteral("H1|DBL|Camera doppia|1| ")}));

    const auto requests = simulator.requests();
    // One request is recorded for each of the two downloads.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, QStringLiteral("/otaserver/getRooms.php"));
    EXPECT_EQ(requests[0].req,
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><OTA_HotelRoomListRQ "
                         "TimeStamp=\"2024-03-01T09:30:00\" Version=\"2.001\" "
                         "Target=\"Production\">  <TPA_Extensions>    <provider Name=\"demo\" "
                         "Pwd=\"s3cret\"/>    <Filter HotelCode=\"H1\" />  </TPA_Extensions>"
                         "</OTA_HotelRoomListRQ>"));
    // The last response is written to Prenotazioni.xml with CRLF appended.
    EXPECT_EQ(readFile(QStringLiteral("Prenotazioni.xml")), c.LastResponse.toUtf8() + "\r\n");
    EXPECT_TRUE(questions.shown().isEmpty());
}

// The description is 254 'd' characters, then an emoji, then 99 'e' characters. The stored text is
// exactly the 254 'd' characters, so no part of the emoji survives the cut.
TEST_F(RoomListTest, OverLongValuesAreCutToTheirFieldsAndTheOtherRoomsStored)
{
    // A description of 355 characters ending in an emoji across the cut, an identifier of 60
    // written with a reference, and two ordinary rooms after them.
    const QByteArray longDescription =
        QByteArray(254, 'd') + QString::fromUtf16(u"\U0001F600").toUtf8() + QByteArray(99, 'e');
    startSimulator("<rooms><room><id>SUITE</id><name><![CDATA[" + longDescription +
                   "]]></name></room><room><id>" + QByteArray(57, 'L') +
                   "&amp;Co</id><name><![CDATA[Lunga]]></name></room>"
                   "<room><id>DBL</id><name><![CDATA[Doppia]]></name></room>"
                   "<room><id>SGL</id><name><![CDATA[Singola]]></name></room></rooms>");
    KestrinContext c = context();
    const RoomListSummary summary = DownloadRoomList(c);
    EXPECT_TRUE(summary.stored);
    EXPECT_EQ(summary.listed, 4);
    EXPECT_EQ(summary.added, 4);
    EXPECT_TRUE(summary.problems.isEmpty());
    EXPECT_TRUE(questions.shown().isEmpty());
    // The reference is decoded before the cut: 57 'L' characters plus "&Co" make 60 characters,
    // and only the first 50, all 'L', are stored.
    const QString longId = QString(57, u'L') + QStringLiteral("&Co");
    EXPECT_EQ(
        storedRooms(),
        (QStringList{QStringLiteral("H1|SUITE|") + QString(254, u'd') + QStringLiteral("|1| "),
                     QStringLiteral("H1|") + longId.left(50) + QStringLiteral("|Lunga|1| "),
                     QStringLiteral("H1|DBL|Doppia|1| "), QStringLiteral("H1|SGL|Singola|1| ")}));
    // Found again by what was stored: nothing is added twice.
    EXPECT_EQ(DownloadRoomList(c).added, 0);
}

// Replacing the store with a plain text file makes storing fail. The download then shows exactly
// one message, under the program's title, instead of failing silently.
TEST_F(RoomListTest, AStoreThatCannotBeUsedGivesAMessage)
{
    startSimulator("<rooms><room><id>DBL</id><name><![CDATA[Doppia]]></name></room></rooms>");
    KestrinContext c = context();
    // The file is removed first so that the text replaces the store SetUp created.
    QFile::remove(path(QStringLiteral("Kestrin.sqlite")));
    writeFile(QStringLiteral("Kestrin.sqlite"), "this is not a database");
    const RoomListSummary summary = DownloadRoomList(c);
    EXPECT_FALSE(summary.stored);
    ASSERT_EQ(questions.messages().size(), 1);
    EXPECT_EQ(questions.shown()[0].title, QStringLiteral("Velmora"));
}

TEST_F(RoomListTest, InventoryRequestsArriveExactlyAsBuilt)
{
    // The simulator is started with an empty room list, because only the inventory service is used
    // here.
    startSimulator("<rooms/>");
    KestrinContext c = context();
    c.ini.InventoryApiKey = QStringLiteral("kovrat-Hq4TzLw8PnXe2a");
    EXPECT_TRUE(ViewInventory(c).contains(QStringLiteral("viewInventory")));
    EXPECT_EQ(ModifyInventory(c), QStringLiteral("OK")); // a flat Result is narrowed
    const auto requests = simulator.requests();
    ASSERT_EQ(requests.size(), 2);
    // Both inventory requests go to the ServiceUrl path. Their dates run from the day before the
    // fixed clock to the clock's own day, and the bodies are compared byte for byte.
    EXPECT_EQ(requests[0].path, QStringLiteral("/wbservices/"));
    EXPECT_EQ(requests[0].req,
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Request "
                         "API_KEY=\"kovrat-Hq4TzLw8PnXe2a\" userName=\"demo\" password=\"s3cret\">"
                         "<viewInventory hotelId=\"H1\" startDate=\"2024-02-29\" "
                         "endDate=\"2024-03-01\" useDLM=\"true\"/></Request>"));
    EXPECT_EQ(requests[1].req,
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Request "
                         "API_KEY=\"kovrat-Hq4TzLw8PnXe2a\" userName=\"demo\" password=\"s3cret\">"
                         "<modifyInventory hotelid=\"H1\" startDate=\"2024-02-29\" "
                         "endDate=\"2024-03-01\" noDistribution=\"true\"/></Request>"));
}

} // namespace
