/*
 * Checks that a refused availability update leaves the books as they were, while work the caller
 * did earlier in the same open transaction survives. It also checks that a booking number too wide
 * for its board slot shows as asterisks. Each case builds its own store through BooksFixture with
 * one room type, one colour, an optional card and two rooms of booking 4711. It then seeds day 10
 * of the count row and a full board row, snapshots both, and calls update inside the caller's
 * Transaction. ScriptedQuestions records what the staff would be shown, so the message checks read
 * it back from there.
 */
#include "BooksFixture.h"
#include "store/BooksTables.h"
#include "store/Transaction.h"
#include "support/ScriptedQuestions.h"
#include "support/TempWorkDir.h"

#include <functional>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// Every room here belongs to booking 4711, so only the room number and the two yyyyMMdd dates of
// the stay vary.
BooksFixture::Room room(const QString& roomNumber, const QString& arrival, const QString& departure)
{
    return BooksFixture::room(4711, roomNumber, arrival, departure);
}

class RefusedUpdateTest : public TempWorkDirTest
{
};

TEST_F(RefusedUpdateTest, ARefusedUpdateKeepsNoneOfItsChangesButTheCallersWork)
{
    struct Case
    {
        const char* name;
        QString type;
        BooksFixture::Room second;
        QString firstFreeSlot; // Libere of day 10 before the update
        AvailabilityResult result;
        QString message; // start of the staff's message, empty for none
    };
    const QString bad = QStringLiteral("Errore riscontrato nella Prenotazione n. 4711");
    const auto fine =
        room(QStringLiteral("102"), QStringLiteral("20260310"), QStringLiteral("20260312"));
    const QList<Case> cases{
        {"second room leaves in month 13", QStringLiteral("C"),
         room(QStringLiteral("102"), QStringLiteral("20260310"), QStringLiteral("20261301")),
         QStringLiteral("   10"), AvailabilityResult::BadStay, bad},
        {"second room arrives after it leaves", QStringLiteral("O"),
         room(QStringLiteral("102"), QStringLiteral("20260315"), QStringLiteral("20260312")),
         QStringLiteral("   10"), AvailabilityResult::BadStay, bad},
        {"another type, 30 February in the second room", QStringLiteral("X"),
         room(QStringLiteral("102"), QStringLiteral("20260228"), QStringLiteral("20260230")),
         QStringLiteral("   10"), AvailabilityResult::BadStay, bad},
        {"no card", QString(), fine, QStringLiteral("   10"), AvailabilityResult::NoCard,
         QString()},
        {"a count that would not fit its slot", QStringLiteral("C"), fine, QStringLiteral("-9999"),
         AvailabilityResult::CountTooWide,
         QStringLiteral("La disponibilità del tipo camera DBL del giorno 10/03/2026 non può "
                        "contenere il valore -10000")},
    };

    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, case0 to case4, so rows written by one case never
        // reach the next.
        BooksFixture books(storeConfigIn(path(QStringLiteral("case%1").arg(i))));
        books.addRoomType(QStringLiteral("DBL"), 10);
        books.addColour(QStringLiteral("CONFE"), QStringLiteral(" "), 0, 10, 20, 30);
        // An empty type adds no card at all, which is the NoCard case; that case expects no
        // message.
        if (!c.type.isEmpty()) {
            BooksFixture::Card card;
            card.number = 4711;
            card.type = c.type;
            books.addCard(card);
        }
        books.addRoom(
            room(QStringLiteral("101"), QStringLiteral("20260310"), QStringLiteral("20260313")));
        books.addRoom(c.second);
        books.addCountRow(QStringLiteral("202603DBL"), 10);
        {
            // The first room's month rows exist with something in them.
            Session& s = books.session();
            // Day 10 is the tenth five-character slot of Libere, at offset (10 - 1) * 5 = 45.
            // Writing "-9999" there means the room's Add would need -10000, six characters, so the
            // update must refuse with CountTooWide.
            const auto row = s.findFirst(tables::DisponibilitaTipi);
            QString free = row->text(QStringLiteral("Libere"));
            free.replace(45, 5, c.firstFreeSlot);
            s.update(tables::DisponibilitaTipi, row->rowKey(), {{QStringLiteral("Libere"), free}});
            // Each board string is filled with its own letter at its full width (31, 155 or 93),
            // so any character the refused update wrote would show in the comparison.
            books.addBoardRow(QStringLiteral("202603101"),
                              {QStringLiteral("x").repeated(31), QStringLiteral("y").repeated(155),
                               QStringLiteral("z").repeated(93), QStringLiteral("1").repeated(93),
                               QStringLiteral("2").repeated(93), QStringLiteral("3").repeated(93)});
        }
        // Snapshots taken after seeding and before the update; the refused update must leave both
        // exactly equal.
        const auto counts = books.countRows();
        const auto board = books.boardRows();
        ScriptedQuestions staff;

        // The caller's own insert into Contatori is made inside the open transaction before update
        // runs, so undoing the refused update must not take this row with it.
        Transaction callersWork(books.session());
        books.session().insert(tables::Contatori, {{QStringLiteral("NumeroHotel"), 1},
                                                   {QStringLiteral("PrenotazioniHotel"), 4711}});
        EXPECT_EQ(books.update(staff, 4711, AvailabilityDirection::Add), c.result);
        callersWork.commit();

        EXPECT_EQ(books.countRows(), counts);
        EXPECT_EQ(books.boardRows(), board);
        // One row after commit proves the caller's insert outlived the refusal.
        EXPECT_EQ(books.session().count(tables::Contatori), 1);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(staff.shown().isEmpty());
        } else {
            ASSERT_EQ(staff.shown().size(), 1);
            EXPECT_EQ(staff.shown()[0].title, QStringLiteral("Errore"));
            EXPECT_TRUE(staff.shown()[0].text.startsWith(c.message))
                << staff.shown()[0].text.toStdString();
            // For a bad stay the whole message must match, not just its start, so nothing may
            // follow the booking number.
            if (c.result == AvailabilityResult::BadStay) {
                EXPECT_EQ(staff.shown()[0].text, bad);
            }
        }
    }
}

TEST_F(RefusedUpdateTest, ANumberWiderThanItsSlotNeverMovesTheLaterNights)
{
    BooksFixture books(storeConfigIn(path(QStringLiteral("books"))));
    books.addRoomType(QStringLiteral("DBL"), 10);
    books.addColour(QStringLiteral("CONFE"), QStringLiteral(" "), 0, 10, 20, 30);
    BooksFixture::Card card;
    // Six digits, one more than a five-character board slot holds.
    card.number = 123456;
    card.name = QStringLiteral("Bo");
    books.addCard(card);
    auto r = room(QStringLiteral("101"), QStringLiteral("20260330"), QStringLiteral("20260401"));
    r.number = 123456;
    books.addRoom(r);
    ScriptedQuestions staff;

    ASSERT_EQ(books.update(staff, 123456, AvailabilityDirection::Add), AvailabilityResult::Updated);
    // Row "202603101" is March for room 101; a stay from 30 March to 1 April covers the nights of
    // 30 and 31 March.
    QStringList codes = books.boardRows().value(QStringLiteral("202603101"));
    ASSERT_EQ(codes.size(), 6);
    // Offset (30 - 1) * 5 = 145 leaves 145 blanks, then two slots of asterisks, and the row keeps
    // its 155 characters; codes[0] has one character per day: 29 blanks, then CC for days 30 and
    // 31.
    EXPECT_EQ(codes[1], QString(145, u' ') + QStringLiteral("**********"));
    EXPECT_EQ(codes[0], QString(29, u' ') + QStringLiteral("CC"));
    // Exactly one message, naming the booking, reports the number that did not fit.
    EXPECT_EQ(staff.messages().size(), 1);
    EXPECT_TRUE(staff.messages().value(0).contains(u"123456"));

    ASSERT_EQ(books.update(staff, 123456, AvailabilityDirection::TakeAway),
              AvailabilityResult::Updated);
    codes = books.boardRows().value(QStringLiteral("202603101"));
    // Taking the stay away writes zeros into the same two slots, and no second message is shown.
    EXPECT_EQ(codes[1], QString(145, u' ') + QStringLiteral("0000000000"));
    EXPECT_EQ(staff.messages().size(), 1);
}

} // namespace
