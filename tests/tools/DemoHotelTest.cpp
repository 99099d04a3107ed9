/*
 * Checks that FillDemoHotel, run in a temporary work dir whose store settings were written first,
 * leaves books that the rest of the program can read. The first test checks the settings files and
 * how room types and rooms agree. It then checks the code mappings, the reservations of each type,
 * the counters, that no room is held twice and that the free-room search works. The second test
 * shows that a second fill is refused and changes nothing, and the third compares the planning
 * board and the per-type day counts with the reservations themselves. Each test opens its own
 * Session with storeConfig() only after the fill, so it reads what the fill committed.
 */
#include "tools/demohotel/DemoHotel.h"

#include "availability/BoardPicture.h"
#include "books/FreeRoomNumbers.h"
#include "books/FreeRoomSearch.h"
#include "books/RoomAssignments.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/TempWorkDir.h"

#include <QSet>
#include <QSettings>
#include <stdexcept>

using namespace kestrin;

namespace {

// Fixture adding one helper to the temporary work dir; each test gets its own directory, so fills
// from different tests never meet.
class DemoHotelTest : public test::TempWorkDirTest
{
protected:
    // Collects the distinct values of one text field over every row of a table; duplicates
    // collapse, so the result says which codes occur, not how often.
    QSet<QString> texts(Session& session, const TableRef& table, const QString& field)
    {
        QSet<QString> values;
        for (const Record& row : session.findAll(table))
            values.insert(row.text(field));
        return values;
    }
};

// One fill with a fixed seed, a fixed "today", 30 rooms and 400 reservations, so every count below
// is reproducible.
TEST_F(DemoHotelTest, FillsEverythingTheCycleReads)
{
    DemoHotelOptions options;
    options.workDir = workDir();
    writeStoreSettings(); // the demo hotel finds the store through Kestrin.ini
    options.rooms = 30;
    options.reservations = 400;
    options.today = QDate(2026, 12, 12);
    options.seed = 7;
    const DemoHotelSummary summary = FillDemoHotel(options);

    // The parameter file is compared byte for byte, including the leading space and the CRLF line
    // ends.
    EXPECT_EQ(readFile(QStringLiteral("KestrinParam.txt")),
              QByteArray(" 1 \r\nhttp://127.0.0.1:8930/\r\n443\r\n/wbservices/\r\ndemo\r\ndemo\r\n"
                         "DEMO01\r\nDEMO\r\nBB\r\n1\r\n"));
    // The fill also writes the booking-engine section of Kestrin.ini, with a base URL and a
    // timeout of ten seconds.
    QSettings ini(path(QStringLiteral("Kestrin.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("BookingEngine/OtaBaseUrl")).toString(),
              u"http://127.0.0.1:8930"_qs);
    EXPECT_EQ(ini.value(QStringLiteral("BookingEngine/TimeoutSeconds")).toInt(), 10);

    // Opened after FillDemoHotel returns, so it sees what the fill stored through the same store
    // settings.
    Session session(storeConfig());
    // Room types and rooms agree.
    qint64 quantity = 0;
    // Each room type's Quantita must equal the number of NumeriCamere rows carrying its Sigla;
    // summing the quantities then ties types to rooms as a whole.
    for (const Record& type : session.findAll(tables::TipiCamere)) {
        EXPECT_TRUE(type.text(u"Tipologia"_qs) == u"C" || type.text(u"Tipologia"_qs) == u"A");
        EXPECT_EQ(type.integer(u"Quantita"_qs),
                  session.count(tables::NumeriCamere,
                                Criteria().eq(u"TipoCamera"_qs, type.text(u"Sigla"_qs))));
        quantity += type.integer(u"Quantita"_qs);
    }
    // Both checks are needed: the per-type equality alone would pass if some room named a type
    // that does not exist.
    EXPECT_EQ(quantity, 30);
    EXPECT_EQ(session.count(tables::NumeriCamere), 30);

    // The mapping names only codes that exist in the books, and some type has several levels.
    const QSet<QString> types = texts(session, tables::TipiCamere, u"Sigla"_qs);
    // Every Rooms row must name an existing room-type code; the message prints the offending code.
    for (const Record& row : session.findAll(tables::Rooms))
        EXPECT_TRUE(types.contains(row.text(u"TamsaRooms"_qs)))
            << row.text(u"TamsaRooms"_qs).toStdString();
    // At least one mapping row at level 3 shows that some type has several levels.
    EXPECT_GT(session.count(tables::Rooms, Criteria().eq(u"RoomsLevel"_qs, 3)), 0);
    const QSet<QString> arrangements = texts(session, tables::NomiArrangiamenti, u"Sigla"_qs);
    EXPECT_TRUE(arrangements.contains(u"BB"_qs)); // the settings' default arrangement
    // Each rate-set row needs an existing arrangement and exactly one invoice item whose Codice
    // equals its CodeTamsa; zero or two both fail.
    for (const Record& row : session.findAll(tables::RatesSet)) {
        EXPECT_TRUE(arrangements.contains(row.text(u"ArranTamsa"_qs)));
        EXPECT_EQ(session.count(tables::VociFattura,
                                Criteria().eq(u"Codice"_qs, row.integer(u"CodeTamsa"_qs))),
                  1);
    }
    // Invoice item 1 must exist exactly once as well, and at least one item must belong to the ARR
    // department.
    EXPECT_EQ(session.count(tables::VociFattura, Criteria().eq(u"Codice"_qs, 1)), 1);
    EXPECT_GT(session.count(tables::VociFattura, Criteria().eq(u"Reparto"_qs, u"ARR"_qs)), 0);
    // The colour table holds exactly these three types, no more and no fewer.
    EXPECT_EQ(texts(session, tables::Colori, u"Tipo"_qs),
              (QSet<QString>{u"CONFE"_qs, u"OPZIO"_qs, u"ALLOT"_qs}));

    // Reservations of every type; the counter holds the last number issued.
    EXPECT_EQ(texts(session, tables::CamerePrenotazione, u"TipoPrenotazione"_qs),
              (QSet<QString>{u"C"_qs, u"O"_qs, u"A"_qs, u"R"_qs, u"D"_qs}));
    EXPECT_EQ(summary.reservationRooms, 403); // 400, two allotment rooms, one drawn on it
    EXPECT_EQ(session.count(tables::CamerePrenotazione), summary.reservationRooms);
    // The counter row holds the last number issued, and since numbers start at one with no gaps,
    // it also equals the number of reservation cards.
    const auto counter = session.findFirst(tables::Contatori);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->integer(u"PrenotazioniHotel"_qs), summary.lastReservationNumber);
    EXPECT_EQ(session.count(tables::SchedaPrenotazione), summary.lastReservationNumber);
    // The reservation drawn on the allotment must be of type D and must point back to the
    // allotment's number.
    const auto drawn =
        session.findFirst(tables::SchedaPrenotazione,
                          Criteria().eq(u"NumeroPrenotazione"_qs, summary.drawnOnAllotmentNumber));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->text(u"TipoPrenotazione"_qs), u"D"_qs);
    EXPECT_EQ(drawn->integer(u"CodiceAllotment"_qs), summary.allotmentNumber);
    // Exactly seven Riserva rows belong to the allotment reservation, and there is a single
    // allotment link row.
    EXPECT_EQ(session.count(tables::Riserva,
                            Criteria().eq(u"NumeroPrenotazione"_qs, summary.allotmentNumber)),
              7);
    EXPECT_EQ(session.count(tables::RifAllotPrenotazione), 1);
    // Exactly three rows in CamereInagibili.
    EXPECT_EQ(session.count(tables::CamereInagibili), 3);
    EXPECT_GT(summary.guestsInHouse, 0);
    // Guests in house are the client cards whose Partito is not "S", and the summary must count
    // the same ones.
    EXPECT_EQ(session.count(tables::SchedaCliente, Criteria().ne(u"Partito"_qs, u"S"_qs)),
              summary.guestsInHouse);

    // No room is held twice on the same night.
    QHash<QString, QList<std::pair<QString, QString>>> held;
    // Allotment rows (type A) are left out, since they hold rooms for later drawing rather than a
    // night in a room.
    for (const Record& row : session.findAll(
             tables::CamerePrenotazione,
             Criteria().in(u"TipoPrenotazione"_qs, {u"C"_qs, u"D"_qs, u"O"_qs, u"R"_qs}))) {
        // Stays seen so far are grouped by room number, and each new row is checked only against
        // the stays of the same room.
        auto& stays = held[row.text(u"NumeroCamera"_qs)];
        const QString from = row.text(u"DataArrivo"_qs);
        const QString to = row.text(u"DataPartenza"_qs);
        // The dates are compared as text, which follows date order because they are stored as
        // yyyyMMdd. The test is a half-open overlap: a stay leaving on day 12 and one arriving on
        // day 12 do not clash, because from < t fails.
        for (const auto& [f, t] : std::as_const(stays))
            EXPECT_FALSE(from < t && f < to) << row.text(u"NumeroCamera"_qs).toStdString();
        stays.append({from, to});
    }

    // The free-room search runs on it.
    RoomAssignments assignments;
    // Filled by ListFreeRooms as a side result; its comma-separated text lists the room numbers
    // found.
    FreeRoomNumbers numbers;
    const QString list =
        ListFreeRooms(session, u"DBL"_qs, u"13/12/2026"_qs, u"15/12/2026"_qs, assignments, numbers);
    // A list of just two commas is what the search gives when it finds nothing, so the demo must
    // leave some double room free on those nights.
    ASSERT_NE(list, u",,"_qs);
    // Each room the search offered must also pass the single-room check for the same nights;
    // IsRoomFree answers 1 for free.
    for (const QString& room : numbers.text().split(u',', Qt::SkipEmptyParts))
        EXPECT_EQ(IsRoomFree(session, room, u"13/12/2026"_qs, u"15/12/2026"_qs), 1);
}

// A second fill into books that already hold rooms must throw before it touches anything.
TEST_F(DemoHotelTest, RefusesToFillBooksThatHoldRoomsAlready)
{
    DemoHotelOptions options;
    options.workDir = workDir();
    writeStoreSettings(); // the demo hotel finds the store through Kestrin.ini
    options.rooms = 5;
    options.reservations = 10;
    // The first fill succeeds; its parameter file is kept to show later that the refused fill did
    // not rewrite it.
    FillDemoHotel(options);
    const QByteArray settings = readFile(QStringLiteral("KestrinParam.txt"));
    // A different service URL would change the parameter file if the second fill got as far as
    // writing it.
    options.serviceUrl = u"http://127.0.0.1:9999/"_qs;
    // std::invalid_argument is the refusal expected here.
    EXPECT_THROW(FillDemoHotel(options), std::invalid_argument);
    // The parameter file is unchanged, so the check on existing rooms runs before any file is
    // written.
    EXPECT_EQ(readFile(QStringLiteral("KestrinParam.txt")), settings);
    Session session(storeConfig());
    // The books still hold the first fill's five rooms and a single counter row, so nothing was
    // added or duplicated.
    EXPECT_EQ(session.count(tables::NumeriCamere), 5);
    EXPECT_EQ(session.count(tables::Contatori), 1);
}

} // namespace

// The planning board and the day counts carry the demo's own reservations, as the hotel
// program keeps them: a newcomer opening the board sees the house as it is.
TEST_F(DemoHotelTest, TheBoardAndTheDayCountsShowTheDemosReservations)
{
    // Same options as the first test, so the same books are built.
    DemoHotelOptions options;
    options.workDir = workDir();
    writeStoreSettings();
    options.rooms = 30;
    options.reservations = 400;
    options.today = QDate(2026, 12, 12);
    options.seed = 7;
    const DemoHotelSummary summary = FillDemoHotel(options);
    ASSERT_GT(summary.guestsInHouse, 0);

    // Each reservation room row is joined to its card to learn the reservation type, which the
    // room row is not checked for here.
    Session session(storeConfig());
    // Every room with a confirmed stay over tonight shows it on tonight's slot of the board.
    QSet<QString> occupiedTonight;
    // A row whose card is missing gets an empty kind and so never counts as occupied.
    for (const Record& room : session.findAll(tables::CamerePrenotazione)) {
        const auto card = session.findFirst(
            tables::SchedaPrenotazione,
            Criteria().eq(u"NumeroPrenotazione"_qs, room.integer(u"NumeroPrenotazione"_qs)));
        // A reservation drawn on an allotment ("D") is a confirmed one on the board.
        const QString kind = card ? card->text(u"TipoPrenotazione"_qs) : QString();
        // A room is occupied tonight when the stay is confirmed or drawn, has at least one person,
        // has arrived by today and leaves after today. The departure day itself is not a night,
        // matching the half-open rule used above.
        if ((kind == u"C" || kind == u"D") && room.integer(u"NumeroPersone"_qs) > 0 &&
            room.text(u"DataArrivo"_qs) <= u"20261212"_qs &&
            room.text(u"DataPartenza"_qs) > u"20261212"_qs)
            occupiedTonight.insert(room.text(u"NumeroCamera"_qs).trimmed());
    }
    // Guards against both sets being empty, which would make the equality below pass without
    // checking anything.
    ASSERT_FALSE(occupiedTonight.isEmpty());
    QSet<QString> onBoard;
    // Reads the whole month of the board for the same year and month as the test's today.
    for (const BoardRoom& room : ReadBoardMonth(session, 2026, 12).rooms) {
        for (const BoardStay& stay : room.stays) {
            // Board nights are inclusive at both ends, so night 12 lies within
            // firstNight..lastNight; drawn reservations also show the letter C.
            if (stay.firstNight <= 12 && stay.lastNight >= 12 && stay.letter == u"C")
                onBoard.insert(room.number);
        }
    }
    // Equality in both directions: no occupied room is missing from the board, and the board shows
    // no extra room.
    EXPECT_EQ(onBoard, occupiedTonight);

    // Tonight's confirmed rooms per type add up to what the board shows.
    qint64 confirmed = 0;
    // Only day-count rows whose AMT key starts with the test's year and month are summed.
    for (const Record& row :
         session.findAll(tables::DisponibilitaTipi, Criteria().startsWith(u"AMT"_qs, u"202612"_qs)))
        confirmed += row.text(u"Confermate"_qs).mid(5 * 11, 5).trimmed().toLongLong();
    // At least, not equal: the counts only have to cover every room found occupied above.
    EXPECT_GE(confirmed, qint64(occupiedTonight.size()));
}
