// No reservation of an answer disappears without a word: what cannot be read whole is kept
// where the staff see it, counted, logged once, and never stored half.
#include "IntakeFixture.h"
#include "activity/ActivityLog.h"
#include "books/WebReservation.h"
#include "intake/DownloadOutcome.h"
#include "intake/DownloadReservations.h"
#include "store/KestrinTables.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"

using namespace kestrin;
using namespace kestrin::fixtures;

namespace {

// Time written into each answer that body builds.
const QDateTime Stamp(QDate(2026, 12, 12), QTime(10, 0));

// Every sample starts on 2026-12-20; only the ID and the room types differ between samples.
FixtureReservation sample(const char* id, const QStringList& rooms = {QStringLiteral("DBL")})
{
    return SampleReservation(QString::fromLatin1(id), QDate(2026, 12, 20), 2, rooms);
}

// Replaces every occurrence in a copy; if what is not found, the block comes back as it was.
QString replacedIn(const QString& block, const QString& what, const QString& with)
{
    QString out = block;
    return out.replace(what, with);
}

class AnswerGuardTest : public test::IntakeTest
{
protected:
    // One download's summary with its outcome, and every message the staff were told, joined by
    // line feeds.
    struct Run
    {
        DownloadSummary summary;
        QString told;
    };
    // One download of the answer from the simulator.
    Run download(const QByteArray& answer)
    {
        // The simulator serves this file, so each call replaces what the previous call served.
        writeFile(QStringLiteral("served.xml"), answer);
        test::SimulatorProcess simulator;
        // An empty string from start means the simulator is running.
        EXPECT_EQ(simulator.start({QStringLiteral("--answer"), path(QStringLiteral("served.xml"))}),
                  QString());
        test::ScriptedQuestions questions;
        // The questions are scripted, so messages are collected instead of shown.
        KestrinContext context =
            downloadContext(simulator.httpUrl(QStringLiteral("/ota")), &questions);
        Run run;
        run.summary = FetchReservations(context);
        // The outcome is worked out from the summary after the fetch, at the context's time.
        run.summary.outcome = DownloadOutcome(run.summary, context.now());
        run.told = questions.messages().join(u'\n');
        return run;
    }
    QStringList logOf(const QString& npren)
    {
        Session session(storeConfig());
        // Only intake entries, and only those for the given booking number.
        ActivityFilter filter;
        filter.kind = activity::Intake;
        filter.NPren = npren;
        QStringList texts;
        for (const ActivityEntry& e : ReadActivity(session, filter))
            texts.append(e.description);
        return texts;
    }
    // Starts from an empty answer and inserts the blocks in order right after the opening
    // HotelReservations line, so the answer must contain that line exactly.
    static QString body(const QList<QString>& blocks)
    {
        QString answer = ReservationAnswerText({}, Stamp);
        return answer.replace(QStringLiteral("<HotelReservations>\n"),
                              QStringLiteral("<HotelReservations>\n") + blocks.join(QString()));
    }
};

TEST_F(AnswerGuardTest, EveryReservationNotReadWholeIsKeptCountedAndLoggedOnce)
{
    {
        Session session(storeConfig());
        // A booking already registered (Registrata 1), which a broken new copy must leave as it
        // is.
        session.insert(tables::Reservations,
                       Fields{{QStringLiteral("NumeroHotel"), 1},
                              {QStringLiteral("NPren"), QStringLiteral("R-REGISTERED")},
                              {QStringLiteral("Registrata"), 1},
                              {QStringLiteral("LastName"), QStringLiteral("Bianchi")},
                              {QStringLiteral("DataFrom"), QStringLiteral("20261220")},
                              {QStringLiteral("Problem"), QStringLiteral(" ")}});
    }
    // Seven rooms, two more than a reservation row has room columns for.
    FixtureReservation seven =
        sample("R-SEVEN", {QStringLiteral("DBL"), QStringLiteral("SGL"), QStringLiteral("DBL"),
                           QStringLiteral("SGL"), QStringLiteral("DBL"), QStringLiteral("TWN"),
                           QStringLiteral("JSU")});
    // Two readable blocks, R-GOOD and R-SEVEN, and five each broken in one way: room type code
    // removed, ID removed, a line feed in the ID, an unreadable date, an unreadable price.
    const QList<QString> blocks{
        ReservationBlock(sample("R-GOOD")),
        replacedIn(ReservationBlock(sample("R-NOTYPE")),
                   QStringLiteral("RoomType RoomTypeCode = \"DBL\""), QStringLiteral("RoomType")),
        ReservationBlock(seven),
        replacedIn(ReservationBlock(sample("R-NOID")), QStringLiteral(" ID = \"R-NOID\""),
                   QString()),
        ReservationBlock(sample("R-&#10;LF")),
        replacedIn(ReservationBlock(sample("R-REGISTERED")),
                   QStringLiteral("Start = \"2026-12-20\""), QStringLiteral("Start = \"soon\"")),
        replacedIn(ReservationBlock(sample("R-PRICE")), QStringLiteral("\"101.00\""),
                   QStringLiteral("\"n.d.\"")),
    };
    QString answer = body(blocks);
    // The identifier with a line feed in it, written as XML carries one.
    answer.replace(QStringLiteral("R-&amp;#10;LF"), QStringLiteral("R-&#10;LF"));

    // The same answer twice: the second time nothing new is added, yet every reservation not read
    // is reported again.
    for (int time = 1; time <= 2; ++time) {
        const Run run = download(answer.toUtf8());
        const IntakeSummary& intake = run.summary.intake;
        EXPECT_EQ(intake.read, 7);
        // R-GOOD and R-SEVEN on the first run; both are already stored on the second.
        EXPECT_EQ(intake.added, time == 1 ? 2 : 0);
        ASSERT_EQ(intake.notRead.size(), 5) << run.told.toStdString();
        EXPECT_TRUE(run.summary.outcome.text.contains(QStringLiteral("5 non lette")))
            << run.summary.outcome.text.toStdString();
        EXPECT_TRUE(run.summary.outcome.failed);
        // The two without a usable identifier are named by their place in the answer, 4 and 5.
        for (const char* text :
             {"Prenotazione R-NOTYPE non letta: tipo della camera 1 non leggibile",
              "Prenotazione n. 4 della risposta non letta: senza identificativo",
              "Prenotazione n. 5 della risposta non letta: identificativo con caratteri di "
              "controllo",
              "Prenotazione R-REGISTERED non letta: data \"soon\" non leggibile",
              "Prenotazione R-PRICE non letta: prezzo \"n.d.\" non leggibile"})
            EXPECT_TRUE(run.told.contains(QString::fromUtf8(text))) << run.told.toStdString();
    }

    Session session(storeConfig());
    QStringList stored;
    for (const Record& row : reservations(session))
        stored.append(row.text(QStringLiteral("NPren")) + u' ' +
                      row.text(QStringLiteral("Registrata")));
    stored.sort();
    // The two kept but not read have Registrata 3. The ID-less and line-feed ones are not stored
    // at all, and R-REGISTERED keeps its 1.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("R-GOOD 0"), QStringLiteral("R-NOTYPE 3"),
                                   QStringLiteral("R-PRICE 3"), QStringLiteral("R-REGISTERED 1"),
                                   QStringLiteral("R-SEVEN 0")}));
    // Nothing half stored of a reservation not read: no night of it.
    EXPECT_TRUE(prices(session, QStringLiteral("R-PRICE")).isEmpty());
    EXPECT_TRUE(prices(session, QStringLiteral("R-NOTYPE")).isEmpty());
    const auto registered = reservation(session, QStringLiteral("R-REGISTERED"));
    ASSERT_TRUE(registered);
    // The stored start date is unchanged, although the new copy's date was "soon".
    EXPECT_EQ(registered->text(QStringLiteral("DataFrom")), QStringLiteral("20261220"));

    // The staff see each one in the list with its reason.
    for (const WebReservation& r : ReadWebReservations(session)) {
        if (r.NPren == QStringLiteral("R-NOTYPE") || r.NPren == QStringLiteral("R-PRICE")) {
            EXPECT_EQ(r.state, WebReservationState::NotRead);
            EXPECT_TRUE(r.stateText.startsWith(QStringLiteral("Non letta: ")))
                << r.stateText.toStdString();
        }
    }

    // Seven rooms: the first five stored, the others named for the staff.
    const auto big = reservation(session, QStringLiteral("R-SEVEN"));
    ASSERT_TRUE(big);
    // Room6 stays blank, and rooms 6 and 7 are listed in HandRooms by position and type, e.g. "6
    // TWN".
    EXPECT_EQ(big->text(QStringLiteral("Room5")), QStringLiteral("DBL"));
    EXPECT_EQ(big->text(QStringLiteral("Room6")), QStringLiteral(" "));
    EXPECT_EQ(big->text(QStringLiteral("HandRooms")), QStringLiteral("6 TWN, 7 JSU"));
    EXPECT_EQ(
        logOf(QStringLiteral("R-SEVEN")),
        QStringList{QStringLiteral("Camere oltre la quinta, da inserire a mano: 6 TWN, 7 JSU")});

    // Logged once per reservation and reason, though it arrived twice.
    EXPECT_EQ(logOf(QStringLiteral("R-NOTYPE")),
              QStringList{QStringLiteral("Non letta: tipo della camera 1 non leggibile")});
    // Two downloads, one entry each: the log keeps a single entry per reservation and reason.
    EXPECT_EQ(logOf(QStringLiteral("R-REGISTERED")),
              QStringList{QStringLiteral("Nuova copia non letta, la prenotazione resta com'era: "
                                         "data \"soon\" non leggibile")});
    // Counted over the whole log, so both downloads together must have added exactly one such
    // entry.
    int withoutIdentifier = 0;
    for (const ActivityEntry& e : ReadActivity(session)) {
        if (e.description.contains(QStringLiteral("senza identificativo")))
            ++withoutIdentifier;
        // No log entry keeps the line feed of the refused identifier.
        EXPECT_FALSE(e.NPren.contains(u'\n'));
    }
    EXPECT_EQ(withoutIdentifier, 1);
    // Nor is any row stored under that identifier.
    EXPECT_EQ(session.count(tables::Reservations,
                            Criteria().eq(QStringLiteral("NPren"), QStringLiteral("R-\nLF"))),
              0);

    // A readable copy of one not read is read and offered as usual.
    const Run again = download(body({ReservationBlock(sample("R-NOTYPE"))}).toUtf8());
    // A good copy of R-NOTYPE, coming after the broken one, is added again.
    EXPECT_EQ(again.summary.intake.added, 1);
    const auto mended = reservation(session, QStringLiteral("R-NOTYPE"));
    ASSERT_TRUE(mended);
    // Registrata goes from 3 to 0, and the room and both night prices are stored.
    EXPECT_EQ(mended->text(QStringLiteral("Registrata")), QStringLiteral("0"));
    EXPECT_EQ(mended->text(QStringLiteral("Room1_S")), QStringLiteral("DBL"));
    EXPECT_EQ(prices(session, QStringLiteral("R-NOTYPE")).size(), 2);
}

// Without an identifier, a reservation is recognised by its content, not by its place in the
// answer nor by the answer's layout: logged once per reservation and reason.
TEST_F(AnswerGuardTest, AReservationWithoutIdentifierIsLoggedOncePerContentAndReason)
{
    // Builds a block and strips its ID attribute, leaving a reservation that can be recognised
    // only by its content. A and B differ in their start date.
    const auto withoutIdentifier = [](const char* id, const QDate& start) {
        return replacedIn(ReservationBlock(SampleReservation(QString::fromLatin1(id), start, 2,
                                                             {QStringLiteral("DBL")})),
                          QStringLiteral(" ID = \"%1\"").arg(QString::fromLatin1(id)), QString());
    };
    const QString first = withoutIdentifier("A", QDate(2026, 12, 20));
    const QString other = withoutIdentifier("B", QDate(2026, 12, 21));
    QString reindented = first;
    // Same content with a new indentation, so the layout must not affect the recognition.
    reindented.replace(u'\n', QStringLiteral("\n    "));
    const struct
    {
        QList<QString> blocks;
        qsizetype notRead;
    } answers[]{
        {{first}, 1},
        {{ReservationBlock(sample("R-GOOD")), reindented}, 1}, // the same one, second place
        {{other, first}, 2},                                   // another one, and the first again
    };
    // Worked trace: answer 1 logs A at place 1. Answer 2 meets A again at place 2, already logged.
    // Answer 3 logs B at place 1 and skips A. That makes two entries, both numbered 1.
    for (const auto& answer : answers) {
        const Run run = download(body(answer.blocks).toUtf8());
        EXPECT_EQ(run.summary.intake.notRead.size(), answer.notRead);
    }
    QStringList logged;
    for (const QString& e : logOf(QString())) {
        if (e.contains(QStringLiteral("senza identificativo")))
            logged.append(e);
    }
    // Exactly two entries: one for A and one for B.
    ASSERT_EQ(logged.size(), 2) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("Prenotazione n. 1 ")))
        << logged[0].toStdString();
    EXPECT_TRUE(logged[1].startsWith(QStringLiteral("Prenotazione n. 1 ")))
        << logged[1].toStdString();
    EXPECT_NE(logged[0].section(u'(', 1), logged[1].section(u'(', 1)); // two digests
}

TEST_F(AnswerGuardTest, AnAnswerWithTheEnginesErrorsIsAFailedDownload)
{
    // The engine's Errors element comes together with a reservation block, which must not be
    // stored.
    const Run run = download(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OTA_HotelResNotifRS Version=\"2.001\">"
        "<Errors><Error Type=\"4\" Code=\"392\" ShortText=\"Invalid hotel code\"/></Errors>"
        "<HotelReservations>" +
        ReservationBlock(sample("R-IGNORED")).toUtf8() +
        "</HotelReservations></OTA_HotelResNotifRS>");
    // The error is written as its code, a colon and the short text.
    EXPECT_EQ(run.summary.exchangeError, QStringLiteral("392: Invalid hotel code"));
    EXPECT_TRUE(run.summary.outcome.failed);
    EXPECT_TRUE(run.summary.outcome.text.contains(QStringLiteral("392: Invalid hotel code")));
    EXPECT_TRUE(run.told.contains(QStringLiteral("392: Invalid hotel code")));
    Session session(storeConfig());
    EXPECT_EQ(session.count(tables::Reservations), 0);
    // The error is logged as a download entry, not an intake one.
    bool logged = false;
    for (const ActivityEntry& e : ReadActivity(session))
        logged = logged || (e.kind == activity::Download &&
                            e.description.contains(QStringLiteral("392: Invalid hotel code")));
    EXPECT_TRUE(logged);
}

TEST_F(AnswerGuardTest, ABadCharacterReferenceRefusesTheAnswerAndNamesReservationAndLine)
{
    QString answer =
        body({ReservationBlock(sample("R-FIRST")), ReservationBlock(sample("R-BROKEN"))});
    const qsizetype second = answer.indexOf(QStringLiteral("R-BROKEN"));
    // Searches only after R-BROKEN's ID, so R-FIRST's Comments element is skipped.
    const qsizetype comment = answer.indexOf(QStringLiteral("<Comments>"), second);
    // 10 is the length of "<Comments>", so the invalid reference &#1; lands just inside the
    // element.
    answer.insert(comment + 10, QStringLiteral("&#1;"));
    // The expected line is 1 plus the line feeds before the Comments tag. The refusal must name
    // the second reservation, its ID and this line.
    const int line = int(answer.left(comment).count(u'\n')) + 1;
    const Run run = download(answer.toUtf8());
    EXPECT_TRUE(run.summary.intake.refused.startsWith(
        QStringLiteral("prenotazione 2 (R-BROKEN), riga %1").arg(line)))
        << run.summary.intake.refused.toStdString();
    EXPECT_TRUE(run.told.contains(QStringLiteral("R-BROKEN"))) << run.told.toStdString();
    Session session(storeConfig());
    // Read before the fault, the first reservation is not kept either.
    EXPECT_EQ(session.count(tables::Reservations), 0);
}

TEST_F(AnswerGuardTest, TheStandardsPlacesAreReadWhereTheEnginesAreEmpty)
{
    // Three reservations: STD-1 with every field in the standard's places, STD-2 bare with
    // UniqueID type 15, and STD-3 whose HotelReservationID carries its own status and creation
    // time.
    const QByteArray answer = R"(<?xml version="1.0" encoding="UTF-8"?>
<OTA_HotelResNotifRQ xmlns="http://www.opentravel.org/OTA/2003/05" Version="1.0">
<HotelReservations>
<HotelReservation CreateDateTime="2026-12-10T08:00:00" ResStatus="Book">
 <UniqueID Type="14" ID="STD-1"/>
 <RoomStays><RoomStay>
  <RoomTypes><RoomType RoomTypeCode="DBL"/></RoomTypes>
  <RoomRates><RoomRate RoomTypeCode="DBL" RatePlanCode="BB"><Rates><Rate EffectiveDate="2026-12-20"><Base AmountAfterTax="100.00"/></Rate></Rates></RoomRate></RoomRates>
  <GuestCounts><GuestCount Count="2"/></GuestCounts>
  <TimeSpan Start="2026-12-20" End="2026-12-21"/>
 </RoomStay></RoomStays>
 <ResGlobalInfo>
  <Profiles><ProfileInfo><Profile><CompanyInfo><CompanyName>Viaggi Sole</CompanyName><Email>agenzia@example.com</Email></CompanyInfo></Profile></ProfileInfo></Profiles>
 </ResGlobalInfo>
 <ResGuests><ResGuest><Profiles><ProfileInfo><Profile><Customer>
  <PersonName><GivenName>Anna</GivenName><Surname>Verdi</Surname></PersonName>
  <Telephone PhoneNumber="+39 06 1"/>
  <Email Remark="private">anna@example.com</Email>
  <Address><AddressLine>Via Appia 1</AddressLine><CityName>Roma</CityName><CountryName Code="IT"/></Address>
 </Customer></Profile></ProfileInfo></Profiles></ResGuest></ResGuests>
 <Total AmountAfterTax="100.00"/>
</HotelReservation>
<HotelReservation>
 <UniqueID Type="15" ID="STD-2"/>
 <RoomStays><RoomStay><RoomTypes><RoomType RoomTypeCode="SGL"/></RoomTypes><TimeSpan Start="2026-12-20" End="2026-12-21"/></RoomStay></RoomStays>
</HotelReservation>
<HotelReservation ResStatus="Cancelled">
 <UniqueID Type="14" ID="STD-3"/>
 <RoomStays><RoomStay><RoomTypes><RoomType RoomTypeCode="SGL" NumberOfUnit="2"/></RoomTypes><TimeSpan Start="2026-12-20" End="2026-12-21"/></RoomStay></RoomStays>
 <ResGlobalInfo><HotelReservationIDs><HotelReservationID ResID_Value="STD-3" CreateDateTime="2026-12-09T10:00:00" ResStatus="Book"/></HotelReservationIDs></ResGlobalInfo>
</HotelReservation>
</HotelReservations>
</OTA_HotelResNotifRQ>
)";
    const Run run = download(answer);
    // All three are stored, including the one whose status comes out as Cancelled.
    EXPECT_EQ(run.summary.intake.added, 3) << run.told.toStdString();
    EXPECT_TRUE(run.summary.intake.notRead.isEmpty());
    Session session(storeConfig());
    // Room1_P 100 comes from the only Rate's base amount. STD-3's two units of SGL fill Room2 as
    // well.
    const QList<std::tuple<const char*, const char*, const char*>> expected{
        {"STD-1", "RDate", "20261210"},
        {"STD-1", "Status", "Book"},
        {"STD-1", "EMail", "anna@example.com"},
        {"STD-1", "Phone", "+39 06 1"},
        {"STD-1", "Country", "IT"},
        {"STD-1", "City", "Roma"},
        {"STD-1", "Agency", "Viaggi Sole"},
        {"STD-1", "Room1", "DBL"},
        {"STD-1", "Room1_Q", "1"}, // no NumberOfUnit: one room
        {"STD-1", "Room1_P", "100"},
        {"STD-2", "Status", "Cancelled"}, // UniqueID of Type 15
        {"STD-2", "RDate", "20261212"},   // no creation time anywhere: today
        {"STD-3", "Status", "Book"},      // the engine's own place wins
        {"STD-3", "RDate", "20261209"},
        {"STD-3", "Room2", "SGL"},
    };
    // Each triple is booking, field and expected value; fields are read back as text.
    for (const auto& [npren, field, value] : expected) {
        const auto row = reservation(session, QString::fromLatin1(npren));
        ASSERT_TRUE(row) << npren;
        EXPECT_EQ(row->text(QString::fromLatin1(field)), QString::fromUtf8(value))
            << npren << " " << field;
    }
    // One night, so one price row for STD-1.
    EXPECT_EQ(prices(session, QStringLiteral("STD-1")).size(), 1);
}

} // namespace
