/*
 * Tests `ListFreeRooms` and `IsRoomFree` on one hotel built in `SetUp`, with rooms, a mapping from
 * engine room types to levelled hotel types, and rows that take rooms around June and July 2026.
 * `ListFreeRooms` takes an engine type, arrival and departure as dd/MM/yyyy, the room assignments
 * and a `FreeRoomNumbers`. It returns CRLF-led lines of free rooms and refills the numbers as a
 * comma-bracketed list. Each room it lists is cross-checked with `IsRoomFree`, which must return 1
 * for listed rooms and 0 for those a case names as blocked. Dates in any other form throw
 * `std::invalid_argument`.
 */
#include "books/FreeRoomSearch.h"

#include "books/FreeRoomNumbers.h"
#include "books/RoomAssignments.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "support/TempWorkDir.h"

#include <QMap>
#include <stdexcept>

using namespace kestrin;

namespace {

// One row of the table-driven test: a stay to search and what both functions must report for it.
struct StayCase
{
    const char* name;
    QString roomType; // booking-engine room type
    QString arrival;
    QString departure;
    // Keys are row numbers in `RoomAssignments`. Case "a room chosen for room 3…" shows that a
    // room set on row 3 drops out of the list, while rooms set on rows 6 and 7 stay in it.
    QMap<int, QString> chosen; // rows of RoomAssignments -> room chosen there
    QString expected;          // result text
    // The comma-bracketed list that replaces whatever `numbers` held; `","` when nothing is free.
    QString expectedNumbers;   // FreeRoomNumbers afterwards
    // Checked only against `IsRoomFree`; rooms missing from `expected` need not appear here.
    QStringList blocked;       // rooms IsRoomFree must call busy for this stay
};

// One small hotel: rooms of three types, a mapping, and rows that block rooms around June 2026.
class FreeRoomSearchTest : public test::TempWorkDirTest
{
protected:
    void SetUp() override
    {
        TempWorkDirTest::SetUp();
        // Stop here if the base fixture skipped the test, so no session is opened on a missing
        // work folder.
        if (IsSkipped())
            return;
        m_session = std::make_unique<Session>(storeConfig());
        // Both schemas must be installed before any insert, since the rows below go into tables
        // from each.
        UpgradeSchema(*m_session, installSchema(QStringLiteral("BOOKS.DBT")));
        UpgradeSchema(*m_session, installSchema(QStringLiteral("KESTRIN.DBT")));

        // The triple comes first in table order: levels, not table order, decide the list.
        room(u"201", u"TRP", 3, u"vista mare");
        room(u"101", u"DBL", 2, u"vista mare");
        // A single space as features gives the listing line two spaces after the bed count, as in
        // `L102` and `L301`.
        room(u"102", u"DBL", 2, u" ");
        room(u"103", u"DBL", 2, u"balcone");
        room(u"301", u"SGL", 1, u" ");

        mapping(u"WDBL", 1, u"DBL");
        mapping(u"WDBL", 2, u"TRP");
        mapping(u"WDBL", 4, u"SGL"); // level 3 is missing: the walk ends before this one
        mapping(u"WSGL", 1, u"SGL");
        // Levels 1 and 2 of WSGL both name SGL, which makes room 301 appear twice in the WSGL
        // cases.
        mapping(u"WSGL", 2, u"SGL");

        // Out of order up to and including the 10th.
        m_session->insert(tables::CamereInagibili, {{QStringLiteral("NumeroHotel"), 1},
                                                    {QStringLiteral("NumeroCamera"), u"101"_qs},
                                                    {QStringLiteral("DataInizio"), u"20260601"_qs},
                                                    {QStringLiteral("DataFine"), u"20260610"_qs}});
        guest(1, u"102", u"S", u"20260605", u"20260612"); // has left
        guest(2, u"102", u" ", u"20260701", u"20260705"); // in the house
        // Arrives on 12 June, so it leaves 103 free for a stay departing that day (case 1) but
        // blocks one departing on the 13th (case 3).
        reservationRoom(1, 10, u"103", u"C", 2, u"20260612", u"20260615");
        // Spans all of June, yet 103 is free on 10–12 June, so a row of this type does not block.
        reservationRoom(1, 11, u"103", u"A", 2, u"20260601", u"20260630");
        // Zero persons: it covers 201 all of June without blocking it.
        reservationRoom(1, 12, u"201", u"C", 0, u"20260601", u"20260630");
        // Blocks 201 for 24–26 June but not earlier, since 201 is free for stays that end by the
        // 20th.
        reservationRoom(1, 13, u"201", u"O", 2, u"20260620", u"20260625");
        // One person on 15–20 June: blocks 301 for 16–17 June, yet a stay arriving on the 15th is
        // not blocked by row 10, which departs that day.
        reservationRoom(1, 14, u"301", u"R", 1, u"20260615", u"20260620");
        reservationRoom(1, 15, u"102", u"D", 2, u"20260715", u"20260720");
        reservationRoom(2, 16, u"102", u"C", 2, u"20260601", u"20260630"); // another hotel
    }

    // Every helper writes hotel 1; only `reservationRoom` takes the hotel, which row 16 needs.
    void room(QStringView number, QStringView type, int beds, QStringView features)
    {
        m_session->insert(tables::NumeriCamere,
                          {{QStringLiteral("NumeroHotel"), 1},
                           {QStringLiteral("NumeroCamera"), number.toString()},
                           {QStringLiteral("TipoCamera"), type.toString()},
                           {QStringLiteral("PostiLetto"), beds},
                           {QStringLiteral("Attributi"), features.toString()}});
    }
    // `id` is the engine type searched for, `level` is the order of the walk, and `type` is the
    // hotel room type whose rooms are listed.
    void mapping(QStringView id, int level, QStringView type)
    {
        m_session->insert(tables::Rooms, {{QStringLiteral("NumeroHotel"), 1},
                                          {QStringLiteral("RoomsId"), id.toString()},
                                          {QStringLiteral("RoomsLevel"), level},
                                          {QStringLiteral("DesRooms"), u"Camera"_qs},
                                          {QStringLiteral("TamsaRooms"), type.toString()}});
    }
    // `left` goes into `Partito`: the `"S"` row does not block and the blank one does.
    void guest(int card, QStringView number, QStringView left, QStringView from, QStringView to)
    {
        m_session->insert(tables::SchedaCliente,
                          {{QStringLiteral("NumeroHotel"), 1},
                           {QStringLiteral("NumeroProgressivo"), card},
                           {QStringLiteral("NumeroPrenotazione"), 0},
                           {QStringLiteral("NumeroCamera"), number.toString()},
                           {QStringLiteral("Partito"), left.toString()},
                           {QStringLiteral("DataArrivo"), from.toString()},
                           {QStringLiteral("DataPartenza"), to.toString()}});
    }
    void reservationRoom(int hotel, int number, QStringView roomNumber, QStringView type,
                         int persons, QStringView from, QStringView to)
    {
        m_session->insert(tables::CamerePrenotazione,
                          {{QStringLiteral("NumeroHotel"), hotel},
                           {QStringLiteral("NumeroPrenotazione"), number},
                           {QStringLiteral("TipoPrenotazione"), type.toString()},
                           {QStringLiteral("NumeroCamera"), roomNumber.toString()},
                           {QStringLiteral("NumeroPersone"), persons},
                           {QStringLiteral("DataArrivo"), from.toString()},
                           {QStringLiteral("DataPartenza"), to.toString()}});
    }

    std::unique_ptr<Session> m_session;
};

// Listing line: room number, type, `n. letti`, beds, features, then CRLF; results begin with one
// more CRLF.
const QString L101 = QStringLiteral("101 DBL n. letti 2 vista mare\r\n");
const QString L102 = QStringLiteral("102 DBL n. letti 2  \r\n");
const QString L103 = QStringLiteral("103 DBL n. letti 2 balcone\r\n");
const QString L201 = QStringLiteral("201 TRP n. letti 3 vista mare\r\n");
const QString L301 = QStringLiteral("301 SGL n. letti 1  \r\n");
const QString CrLf = QStringLiteral("\r\n");

TEST_F(FreeRoomSearchTest, ListsTheRoomsFreeForTheWholeStay)
{
    const QList<StayCase> cases{
        {"out of order ending on the arrival day blocks; a guest who has left, a room with "
         "0 persons and another hotel's row do not; a reservation arriving on the departure "
         "day does not",
         u"WDBL"_qs,
         u"10/06/2026"_qs,
         u"12/06/2026"_qs,
         {},
         CrLf + L102 + L103 + L201,
         u",102,103,201,"_qs,
         {u"101"_qs}},
        {"the day after the out-of-order period the room is free",
         u"WDBL"_qs,
         u"11/06/2026"_qs,
         u"12/06/2026"_qs,
         {},
         CrLf + L101 + L102 + L103 + L201,
         u",101,102,103,201,"_qs,
         {}},
        {"a reservation arriving before the departure blocks; a cancelled one does not",
         u"WDBL"_qs,
         u"11/06/2026"_qs,
         u"13/06/2026"_qs,
         {},
         CrLf + L101 + L102 + L201,
         u",101,102,201,"_qs,
         {u"103"_qs}},
        {"a stay may begin on the day a reservation departs",
         u"WDBL"_qs,
         u"15/06/2026"_qs,
         u"20/06/2026"_qs,
         {},
         CrLf + L101 + L102 + L103 + L201,
         u",101,102,103,201,"_qs,
         {}},
        {"an optional reservation blocks",
         u"WDBL"_qs,
         u"24/06/2026"_qs,
         u"26/06/2026"_qs,
         {},
         CrLf + L101 + L102 + L103,
         u",101,102,103,"_qs,
         {u"201"_qs}},
        {"a guest in the house blocks",
         u"WDBL"_qs,
         u"04/07/2026"_qs,
         u"05/07/2026"_qs,
         {},
         CrLf + L101 + L103 + L201,
         u",101,103,201,"_qs,
         {u"102"_qs}},
        {"a reservation drawn on an allotment blocks",
         u"WDBL"_qs,
         u"19/07/2026"_qs,
         u"21/07/2026"_qs,
         {},
         CrLf + L101 + L103 + L201,
         u",101,103,201,"_qs,
         {u"102"_qs}},
        {"a room chosen for room 3 is left out, one chosen for room 6 is not",
         u"WDBL"_qs,
         u"01/08/2026"_qs,
         u"02/08/2026"_qs,
         {{3, u"102"_qs}, {6, u"103"_qs}, {7, u"101"_qs}},
         CrLf + L101 + L103 + L201,
         u",101,103,201,"_qs,
         {}},
        {"two levels naming the same type list its rooms twice",
         u"WSGL"_qs,
         u"01/08/2026"_qs,
         u"02/08/2026"_qs,
         {},
         CrLf + L301 + L301,
         u",301,301,"_qs,
         {}},
        {"an allotment room with persons blocks",
         u"WSGL"_qs,
         u"16/06/2026"_qs,
         u"17/06/2026"_qs,
         {},
         u",,"_qs,
         u","_qs,
         {u"301"_qs}},
        {"the mapping is found whatever the case of the type",
         u"wsgl"_qs,
         u"01/08/2026"_qs,
         u"02/08/2026"_qs,
         {},
         CrLf + L301 + L301,
         u",301,301,"_qs,
         {}},
        {"no mapping", u"WNONE"_qs, u"01/08/2026"_qs, u"02/08/2026"_qs, {}, u",,"_qs, u","_qs, {}},
    };
    // Each case starts with fresh assignments and numbers, so nothing from one case carries into
    // the next.
    for (const StayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoomAssignments assignments;
        for (auto it = c.chosen.cbegin(); it != c.chosen.cend(); ++it)
            assignments.setCell(it.key(), RoomAssignments::RoomNumber, it.value());
        FreeRoomNumbers numbers;
        numbers.add(u"999"_qs); // left over from an earlier search
        const QString result =
            ListFreeRooms(*m_session, c.roomType, c.arrival, c.departure, assignments, numbers);
        // Compared as `std::string` so a failure prints the CRLF text readably.
        EXPECT_EQ(result.toStdString(), c.expected.toStdString());
        // The leftover `999` is gone in every expected list, so the search replaces the numbers
        // rather than adding to them.
        EXPECT_EQ(numbers.text().toStdString(), c.expectedNumbers.toStdString());

        for (const QString& busy : c.blocked)
            EXPECT_EQ(IsRoomFree(*m_session, busy, c.arrival, c.departure), 0) << qPrintable(busy);
        // Skipping empty parts turns `","` into no rooms, so a case with nothing free checks
        // nothing here.
        const QStringList listed = numbers.text().split(u',', Qt::SkipEmptyParts);
        for (const QString& free : listed)
            EXPECT_EQ(IsRoomFree(*m_session, free, c.arrival, c.departure), 1) << qPrintable(free);
    }
}

TEST_F(FreeRoomSearchTest, RefusesDatesNotWrittenAsDayMonthYear)
{
    RoomAssignments assignments;
    FreeRoomNumbers numbers;
    // A compact date, an ISO date, a date that does not exist and an empty string are each
    // refused.
    for (const QString& bad : {u"20260610"_qs, u"2026-06-10"_qs, u"31/06/2026"_qs, u""_qs}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(
            ListFreeRooms(*m_session, u"WDBL"_qs, bad, u"12/06/2026"_qs, assignments, numbers),
            std::invalid_argument);
        // The bad value goes in as the departure here, while `ListFreeRooms` above gets it as the
        // arrival, so both date parameters are covered.
        EXPECT_THROW(IsRoomFree(*m_session, u"101"_qs, u"10/06/2026"_qs, bad),
                     std::invalid_argument);
    }
}

} // namespace
