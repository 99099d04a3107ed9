/*
 * Checks how the availability update moves the per-day room counts and that taking a stay away
 * puts every slot back. Each case gets a fresh store with DBL 10 and SGL 4, then runs its own
 * setup. The test snapshots the count and board rows, adds the stay, and compares the changed
 * slots, as sorted "AMT field day = count" strings, and the created rows with the case. It then
 * takes the stay away and expects the counts of the before snapshot, or of a fresh row for rows
 * the add created. A second test pins how the month part of the keys is padded.
 */
#include "BooksFixture.h"
#include "availability/AvailabilityCall.h"
#include "store/BooksTables.h"
#include "support/ScriptedQuestions.h"
#include "support/TempWorkDir.h"

#include <functional>
#include <tuple>

using namespace kestrin;
using namespace kestrin::test;
using namespace Qt::StringLiterals;

namespace {

using Setup = std::function<void(BooksFixture&)>;

// One scenario: its reservation number, the rows it writes, and what adding must change.
struct CountCase
{
    const char* name;
    qint32 number;
    Setup setup;
    QStringList changes; // "AMT field day = count" after adding
    QStringList created; // rows that adding creates
};

// Rooms per type of the hotel used by every case.
int roomsOfType(const QString& amt)
{
    // Matches by suffix, so "202603SGL" gives 4. The values mirror the two addRoomType calls each
    // case makes, and any other type counts as having no rooms.
    if (amt.endsWith(u"DBL"))
        return 10;
    if (amt.endsWith(u"SGL"))
        return 4;
    return 0;
}

QStringList newCountRow(const QString& amt)
{
    const QString zero = QStringLiteral("    0").repeated(31);
    // The state a row starts in when the update creates it: Libere holds the type's rooms on all
    // 31 days and every other field is zero, so "202603SGL" starts with "    4" in each Libere
    // slot.
    return {QStringLiteral("%1").arg(roomsOfType(amt), 5).repeated(31), zero, zero, zero, zero};
}

// Every slot that differs from the row as it was (or as a new row of its type starts).
QStringList changedSlots(const QMap<QString, QStringList>& before,
                         const QMap<QString, QStringList>& after)
{
    QStringList changes;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A key missing from before is compared with a fresh row of its type. A created row
        // therefore lists only the days the stay touched; in case 507, Libere on the 10th reads 9
        // against the starting 10, and untouched days stay out. Keys present only in before are
        // never visited.
        const QStringList old = before.value(it.key(), newCountRow(it.key()));
        for (int f = 0; f < CountFields.size(); ++f) {
            for (int day = 1; day <= 31; ++day) {
                // Day d sits at offset (d - 1) * 5, so the 10th is characters 45 to 49. The
                // reported count is trimmed, so "   -1" becomes "-1".
                const QString was = old[f].mid((day - 1) * 5, 5);
                const QString is = it.value()[f].mid((day - 1) * 5, 5);
                if (was != is)
                    changes.append(QStringLiteral("%1 %2 %3 = %4")
                                       .arg(it.key(), CountFields[f])
                                       .arg(day)
                                       .arg(is.trimmed()));
            }
        }
    }
    return changes;
}

// Keys that adding brought in. QMap iterates in key order, so the list comes out sorted.
QStringList createdRows(const QMap<QString, QStringList>& before,
                        const QMap<QString, QStringList>& after)
{
    QStringList created;
    for (const QString& key : after.keys()) {
        if (!before.contains(key))
            created.append(key);
    }
    return created;
}

BooksFixture::Room room(qint32 number, const QString& roomNumber, const QString& arrival,
                        const QString& departure)
{
    return BooksFixture::room(number, roomNumber, arrival, departure);
}

BooksFixture::Card card(qint32 number, const QString& type)
{
    BooksFixture::Card c;
    c.number = number;
    c.type = type;
    return c;
}

// One room of the given type and quantity, on a card of the given type, over month rows that
// already exist.
Setup stay(qint32 number, const QString& type, const QString& arrival, const QString& departure,
           const QStringList& existingRows, int quantity = 1)
{
    // The lambda copies every argument because Setup runs after stay returns. The room is always
    // "101", and each listed month row starts with 10 free rooms on every day.
    return [=](BooksFixture& b) {
        b.addCard(card(number, type));
        auto r = room(number, QStringLiteral("101"), arrival, departure);
        r.quantity = quantity;
        b.addRoom(r);
        for (const QString& amt : existingRows)
            b.addCountRow(amt, 10);
    };
}

// A stay drawn on allotment 900 whose three nights are active, expired and not listed.
void drawnStay(BooksFixture& books, qint32 number, const QString& allotmentType)
{
    // Drawn on allotment 900: the 10th is a 900 day marked "N" and the 11th a 900 day marked "S".
    // The 12th belongs to allotment 901, so 900 has no day for it. Case 508 expects the 10th to
    // move Allotment to -1 and Confermate to 1 with Libere unchanged, while the 11th and 12th take
    // one free room each.
    auto c = card(number, QStringLiteral("D"));
    c.allotment = 900;
    books.addCard(c);
    books.addRoom(room(number, QStringLiteral("101"), QStringLiteral("20260310"),
                       QStringLiteral("20260313")));
    books.addAllotmentRoomType(number, QStringLiteral("101"), allotmentType);
    books.addAllotmentDay(900, QStringLiteral("20260310"), allotmentType, 3, 2,
                          QStringLiteral("N"));
    books.addAllotmentDay(900, QStringLiteral("20260311"), allotmentType, 3, 2,
                          QStringLiteral("S"));
    books.addAllotmentDay(901, QStringLiteral("20260312"), allotmentType, 3, 2,
                          QStringLiteral("N"));
    // Only a DBL month row exists, so with an SGL allotment type the update creates 202603SGL
    // (case 509).
    books.addCountRow(QStringLiteral("202603DBL"), 10);
}

// An allotment's own card: rooms held per day, some days without a row of its own.
void allotmentStay(BooksFixture& books, qint32 number, const QString& expiry)
{
    // The stay covers the nights of the 10th to the 13th. On the 10th, 5 DBL rooms are held and 3
    // unused; on the 11th, 4 are held with -1 unused. The 12th has only an SGL day, and the 13th
    // holds 2 DBL with 1 unused. Case 510 expects Libere 5, 6, 6 and 8: the 12th repeats the
    // 11th's 4 held rooms, and Allotment moves only on the 10th (+3) and the 13th (+1).
    auto c = card(number, QStringLiteral("R"));
    c.expiry = expiry;
    books.addCard(c);
    books.addRoom(room(number, QStringLiteral("101"), QStringLiteral("20260310"),
                       QStringLiteral("20260314")));
    books.addAllotmentDay(number, QStringLiteral("20260310"), QStringLiteral("DBL"), 5, 3,
                          QStringLiteral("N"));
    books.addAllotmentDay(number, QStringLiteral("20260311"), QStringLiteral("DBL"), 4, -1,
                          QStringLiteral("N"));
    books.addAllotmentDay(number, QStringLiteral("20260312"), QStringLiteral("SGL"), 9, 9,
                          QStringLiteral("N"));
    books.addAllotmentDay(number, QStringLiteral("20260313"), QStringLiteral("DBL"), 2, 1,
                          QStringLiteral("N"));
    books.addCountRow(QStringLiteral("202603DBL"), 10);
}

class DayCountsTest : public TempWorkDirTest
{
};

TEST_F(DayCountsTest, StaysMoveTheCountsAndTakingThemAwayRestoresEverySlot)
{
    // Cases 502 to 505 check month, year and leap-day edges: only nights before departure count,
    // so a departure on the 1st touches no row of that month and creates none. Case 506 has no
    // nights and must still return Updated. Case 511's expiry on the 13th leaves only that night,
    // and case 512's expiry after departure leaves none. Case 513's type-X card with two rooms
    // moves only Libere, by 2.
    const QList<CountCase> cases{
        {"C, two rooms of one type, three nights; a room without persons left out",
         501,
         [](BooksFixture& b) {
             b.addCard(card(501, QStringLiteral("C")));
             b.addRoom(room(501, QStringLiteral("101"), QStringLiteral("20260310"),
                            QStringLiteral("20260313")));
             auto second = room(501, QStringLiteral("102"), QStringLiteral("20260310"),
                                QStringLiteral("20260313"));
             // With room 101's single room, this DBL room with quantity 2 makes three rooms a
             // night: Libere goes from 10 to 7 and Confermate to 3.
             second.quantity = 2;
             b.addRoom(second);
             auto empty = room(501, QStringLiteral("103"), QStringLiteral("20260310"),
                               QStringLiteral("20260313"));
             // A room with no persons is left out of the counts, so it adds nothing to the 3.
             empty.persons = 0;
             b.addRoom(empty);
             b.addCountRow(QStringLiteral("202603DBL"), 10);
         },
         {u"202603DBL Libere 10 = 7"_s, u"202603DBL Libere 11 = 7"_s, u"202603DBL Libere 12 = 7"_s,
          u"202603DBL Confermate 10 = 3"_s, u"202603DBL Confermate 11 = 3"_s,
          u"202603DBL Confermate 12 = 3"_s},
         {}},
        {"from the 30th of a 30-day month to the 2nd",
         502,
         stay(502, QStringLiteral("C"), QStringLiteral("20260430"), QStringLiteral("20260502"),
              {QStringLiteral("202604DBL"), QStringLiteral("202605DBL")}),
         {u"202604DBL Libere 30 = 9"_s, u"202604DBL Confermate 30 = 1"_s,
          u"202605DBL Libere 1 = 9"_s, u"202605DBL Confermate 1 = 1"_s},
         {}},
        {"departure on the 1st: no row for the departure month",
         503,
         stay(503, QStringLiteral("C"), QStringLiteral("20260227"), QStringLiteral("20260301"),
              {QStringLiteral("202602DBL")}),
         {u"202602DBL Libere 27 = 9"_s, u"202602DBL Libere 28 = 9"_s,
          u"202602DBL Confermate 27 = 1"_s, u"202602DBL Confermate 28 = 1"_s},
         {}},
        {"departure on 1 March of a leap year",
         504,
         stay(504, QStringLiteral("C"), QStringLiteral("20240228"), QStringLiteral("20240301"),
              {QStringLiteral("202402DBL")}),
         {u"202402DBL Libere 28 = 9"_s, u"202402DBL Libere 29 = 9"_s,
          u"202402DBL Confermate 28 = 1"_s, u"202402DBL Confermate 29 = 1"_s},
         {}},
        {"31 December to 2 January",
         505,
         stay(505, QStringLiteral("C"), QStringLiteral("20261231"), QStringLiteral("20270102"),
              {QStringLiteral("202612DBL"), QStringLiteral("202701DBL")}),
         {u"202612DBL Libere 31 = 9"_s, u"202612DBL Confermate 31 = 1"_s,
          u"202701DBL Libere 1 = 9"_s, u"202701DBL Confermate 1 = 1"_s},
         {}},
        {"arrival equal to departure",
         506,
         stay(506, QStringLiteral("C"), QStringLiteral("20260310"), QStringLiteral("20260310"), {}),
         {},
         {}},
        {"O without a month row: the row starts from the type's rooms",
         507,
         stay(507, QStringLiteral("O"), QStringLiteral("20260310"), QStringLiteral("20260312"), {}),
         {u"202603DBL Libere 10 = 9"_s, u"202603DBL Libere 11 = 9"_s,
          u"202603DBL Opzionate 10 = 1"_s, u"202603DBL Opzionate 11 = 1"_s},
         {u"202603DBL"_s}},
        {"D on an active, an expired and a missing allotment day, same type",
         508,
         [](BooksFixture& b) { drawnStay(b, 508, QStringLiteral("DBL")); },
         {u"202603DBL Confermate 10 = 1"_s, u"202603DBL Allotment 10 = -1"_s,
          u"202603DBL Libere 11 = 9"_s, u"202603DBL Confermate 11 = 1"_s,
          u"202603DBL Libere 12 = 9"_s, u"202603DBL Confermate 12 = 1"_s},
         {}},
        {"D whose allotment type differs: its row is added from its own rooms",
         509,
         [](BooksFixture& b) { drawnStay(b, 509, QStringLiteral("SGL")); },
         {u"202603DBL Confermate 10 = 1"_s, u"202603SGL Allotment 10 = -1"_s,
          u"202603DBL Libere 11 = 9"_s, u"202603DBL Confermate 11 = 1"_s,
          u"202603DBL Libere 12 = 9"_s, u"202603DBL Confermate 12 = 1"_s},
         {u"202603SGL"_s}},
        {"R without expiry: rooms held and not yet taken carried over unlisted days",
         510,
         [](BooksFixture& b) { allotmentStay(b, 510, QStringLiteral(" ")); },
         {u"202603DBL Libere 10 = 5"_s, u"202603DBL Allotment 10 = 3"_s,
          u"202603DBL Libere 11 = 6"_s, u"202603DBL Libere 12 = 6"_s, u"202603DBL Libere 13 = 8"_s,
          u"202603DBL Allotment 13 = 1"_s},
         {}},
        {"R with an expiry after arrival starts there",
         511,
         [](BooksFixture& b) { allotmentStay(b, 511, QStringLiteral("20260313")); },
         {u"202603DBL Libere 13 = 8"_s, u"202603DBL Allotment 13 = 1"_s},
         {}},
        {"R with an expiry after departure moves nothing",
         512,
         [](BooksFixture& b) { allotmentStay(b, 512, QStringLiteral("20260320")); },
         {},
         {}},
        {"a card of another type moves only the free rooms",
         513,
         stay(513, QStringLiteral("X"), QStringLiteral("20260310"), QStringLiteral("20260312"),
              {QStringLiteral("202603DBL")}, 2),
         {u"202603DBL Libere 10 = 8"_s, u"202603DBL Libere 11 = 8"_s},
         {}},
    };

    for (int i = 0; i < cases.size(); ++i) {
        const CountCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // A folder per case index keeps rows and the schema copy of one case out of the next.
        BooksFixture books(storeConfigIn(path(QStringLiteral("case%1").arg(i))));
        books.addRoomType(QStringLiteral("DBL"), 10);
        books.addRoomType(QStringLiteral("SGL"), 4);
        c.setup(books);
        // The snapshots are taken after setup, so rows the setup wrote count as existing, not
        // created.
        const auto before = books.countRows();
        const auto boardBefore = books.boardRows();
        ScriptedQuestions staff;

        // A failing ASSERT ends the whole test body, so the cases after a failure do not run.
        ASSERT_EQ(books.update(staff, c.number, AvailabilityDirection::Add),
                  AvailabilityResult::Updated);
        const auto added = books.countRows();
        QStringList changes = changedSlots(before, added);
        QStringList expected = c.changes;
        // Both lists are sorted because changedSlots groups by row, field and day, while the cases
        // list slots in their own order.
        changes.sort();
        expected.sort();
        EXPECT_EQ(changes, expected);
        // Compared without sorting; the order is the QMap key order that createdRows keeps.
        EXPECT_EQ(createdRows(before, added), c.created);
        // Every setup adds exactly one card, so the first SchedaPrenotazione row is this case's
        // card.
        const auto cardRow = books.session().findFirst(tables::SchedaPrenotazione);
        if (cardRow->text(QStringLiteral("TipoPrenotazione")) == u"X") {
            // For a type-X card, the board rows must come out exactly as they were.
            EXPECT_EQ(books.boardRows(), boardBefore);
        }

        // The same staff object is used, so the check at the end covers questions from both
        // directions.
        ASSERT_EQ(books.update(staff, c.number, AvailabilityDirection::TakeAway),
                  AvailabilityResult::Updated);
        const auto takenAway = books.countRows();
        // A row created by adding is compared with a fresh row here, so taking away must bring it
        // back to its starting counts.
        EXPECT_EQ(changedSlots(before, takenAway), QStringList());
        // Taking away keeps every row that adding created rather than deleting it.
        EXPECT_EQ(takenAway.keys(), added.keys());
        // The update must not show the staff anything in either direction.
        EXPECT_TRUE(staff.shown().isEmpty());
    }
}

} // namespace

namespace {

// The month part of the day-count and board keys, zero-padded as the books write it.
TEST(MonthKeyTest, IsTheYearInFourDigitsAndTheMonthInTwo)
{
    // The year is zero-padded to four digits but never cut, so 999 gives "0999" and 10000 gives
    // "10000". The month is padded to two digits even when it is 0.
    const QList<std::tuple<int, int, QString>> cases{
        {2026, 3, QStringLiteral("202603")}, {2026, 12, QStringLiteral("202612")},
        {999, 1, QStringLiteral("099901")},  {10000, 1, QStringLiteral("1000001")},
        {2026, 0, QStringLiteral("202600")},
    };
    for (const auto& [year, month, key] : cases)
        EXPECT_EQ(kestrin::monthKey(year, month), key) << year << " " << month;
}

} // namespace
