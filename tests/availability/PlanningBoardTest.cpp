/*
 * Checks how adding a card to the availability marks its nights on the planning board and how
 * taking it away frees exactly those nights. Each board row is six fixed-width texts of 31 nights:
 * a letter, a five-digit number, a three-character name piece and three colour components. Helpers
 * cut one night out of a row, build a row with one night taken, and list as "row day: pieces"
 * every night that differs between two snapshots. Each case sets up its own store, snapshots the
 * board, adds, compares, takes away and compares again against that first snapshot.
 */
#include "BooksFixture.h"
#include "support/ScriptedQuestions.h"
#include "support/TempWorkDir.h"

#include <functional>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// Field widths of one night, in order: letter, number, name piece and three colour components.
// Night d of a field starts at (d - 1) times its width, so the number of the 10th starts at offset
// 45 and runs five characters.
constexpr int Widths[] = {1, 5, 3, 3, 3, 3};
// What a night shows once freed: a blank letter, zeros for the number and blanks elsewhere, which
// differs from the all-blank text of a night never written.
const QString FreedNight = QStringLiteral(" |00000|   |   |   |   ");

QStringList blankBoardRow()
{
    QStringList texts;
    for (const int width : Widths)
        texts.append(QString(31 * width, u' '));
    return texts;
}

// day runs from 1 to 31. The six slices are joined with '|', giving texts such as "C|
// 4711|Bru|010|020|030".
QString night(const QStringList& texts, int day)
{
    QStringList pieces;
    for (int f = 0; f < 6; ++f)
        pieces.append(texts[f].mid((day - 1) * Widths[f], Widths[f]));
    return pieces.join(u'|');
}

// A board row with one night already taken, e.g. "C| 4700|Ver|010|020|030".
QStringList rowWithNight(int day, const QString& pieces)
{
    QStringList texts = blankBoardRow();
    // pieces must split into six parts, each exactly its field's width; a shorter or longer part
    // would shift every later night of that field.
    const QStringList parts = pieces.split(u'|');
    for (int f = 0; f < 6; ++f)
        texts[f].replace((day - 1) * Widths[f], Widths[f], parts[f]);
    return texts;
}

// "AMC day: pieces" for every night that differs from the board as it was.
QStringList changedNights(const QMap<QString, QStringList>& before,
                          const QMap<QString, QStringList>& after)
{
    QStringList nights;
    // Only rows present in after are walked, and a row absent before counts as blank, so every
    // night it holds shows as changed. A row found only in before is never reported.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QStringList old = before.value(it.key(), blankBoardRow());
        for (int day = 1; day <= 31; ++day) {
            if (night(old, day) != night(it.value(), day))
                nights.append(
                    QStringLiteral("%1 %2: %3").arg(it.key()).arg(day).arg(night(it.value(), day)));
        }
    }
    // Sorted so the comparison does not depend on row or day order.
    nights.sort();
    return nights;
}

QStringList freed(QStringList nights)
{
    // Keeps "row day: " (up to the colon and the space after it) and puts the freed night after
    // it.
    for (QString& n : nights)
        n = n.left(n.indexOf(u':') + 2) + FreedNight;
    nights.sort();
    return nights;
}

QStringList marked(const QString& amc, int firstDay, const QString& letterAndNumber,
                   const QStringList& pieces, const QString& colour)
{
    QStringList nights;
    // letterAndNumber covers the first two fields and colour the last three, so each entry names a
    // full night; pieces[i] lands on day firstDay + i.
    for (int i = 0; i < pieces.size(); ++i)
        nights.append(QStringLiteral("%1 %2: %3|%4|%5")
                          .arg(amc)
                          .arg(firstDay + i)
                          .arg(letterAndNumber, pieces[i], colour));
    return nights;
}

void addColours(BooksFixture& b)
{
    // Colour rows the cases rely on: the default CONFE row gives 010|020|030, the VIP row
    // 200|100|050, the row added with 12 gives 001|002|003 to a card of company 12, and the OPZIO
    // row gives 007|008|009.
    b.addColour(QStringLiteral("CONFE"), QStringLiteral(" "), 0, 10, 20, 30);
    b.addColour(QStringLiteral("CONFE"), QStringLiteral("VIP"), 6, 200, 100, 50);
    b.addColour(QStringLiteral("CONFE"), QStringLiteral("D"), 12, 1, 2, 3);
    b.addColour(QStringLiteral("OPZIO"), QStringLiteral(" "), 0, 7, 8, 9);
}

BooksFixture::Card card(qint32 number, const QString& type, const QString& name)
{
    BooksFixture::Card c;
    c.number = number;
    c.type = type;
    c.name = name;
    return c;
}

// Two persons and room 101 unless given; the first case expects a room with 0 persons to leave the
// board untouched.
void addRoom(BooksFixture& b, qint32 number, const QString& arrival, const QString& departure,
             double persons = 2, const QString& roomNumber = QStringLiteral("101"))
{
    auto r = BooksFixture::room(number, roomNumber, arrival, departure);
    r.persons = persons;
    b.addRoom(r);
}

// One card's setup and the nights it should mark, each written as "row day: pieces".
struct BoardCase
{
    const char* name;
    qint32 number;
    std::function<void(BooksFixture&)> setup;
    QStringList nights; // after adding
};

// One night of a card with a comment and a company, to see which colour row is used.
BoardCase colourCase(const char* name, qint32 number, const QString& type, const QString& comment,
                     qint64 company, const QString& expected)
{
    // A single night, arriving on 10 March 2026 and leaving on the 11th, on row 202603101. The
    // card name "Bo" pads to the piece "Bo ".
    return {name,
            number,
            [=](BooksFixture& b) {
                auto c = card(number, type, QStringLiteral("Bo"));
                c.comment = comment;
                c.company = company;
                b.addCard(c);
                addRoom(b, number, QStringLiteral("20260310"), QStringLiteral("20260311"));
            },
            {QStringLiteral("202603101 10: ") + expected}};
}

class PlanningBoardTest : public TempWorkDirTest
{
};

TEST_F(PlanningBoardTest, NightsAreMarkedAndTakingAwayFreesExactlyThem)
{
    // 34 nights: 28 to 31 January, all 29 of February 2024 and 1 March, with the departure night
    // of the 2nd left unmarked. k runs on across months, so "Ada" and blanks alternate without
    // restarting on the 1st.
    QStringList leapYearNights;
    {
        // 28 January to 2 March 2024: the name "Ada" and its blank pieces take turns.
        int k = 0;
        // Row keys are year and month followed by the room number, e.g. 202401101.
        const auto add = [&](const QString& month, int first, int last) {
            for (int day = first; day <= last; ++day, ++k)
                leapYearNights.append(
                    QStringLiteral("2024%1 %2: C| 4712|%3|010|020|030")
                        .arg(month + QStringLiteral("101"))
                        .arg(day)
                        .arg(k % 2 == 0 ? QStringLiteral("Ada") : QStringLiteral("   ")));
        };
        add(QStringLiteral("01"), 28, 31);
        add(QStringLiteral("02"), 1, 29);
        add(QStringLiteral("03"), 1, 1);
    }

    const QString confirmed = QStringLiteral("010|020|030");
    const QList<BoardCase> cases{
        {"three nights from the 10th; the departure night and a room without persons untouched",
         4711,
         [](BooksFixture& b) {
             b.addCard(card(4711, QStringLiteral("C"), QStringLiteral("Rossi Mario")));
             addRoom(b, 4711, QStringLiteral("20260310"), QStringLiteral("20260313"));
             // Room 102 has 0 persons, so no row may appear for it; the key check after adding
             // enforces this.
             addRoom(b, 4711, QStringLiteral("20260310"), QStringLiteral("20260313"), 0,
                     QStringLiteral("102"));
             b.addGuest(4711, QStringLiteral("101"), QStringLiteral("Bruno"));
             // Night 13, the departure night, is already taken by card 4700. It must come out of
             // both the add and the take-away unchanged.
             b.addBoardRow(QStringLiteral("202603101"),
                           rowWithNight(13, QStringLiteral("C| 4700|Ver|010|020|030")));
         },
         marked(QStringLiteral("202603101"), 10, QStringLiteral("C| 4711"),
                {QStringLiteral("Bru"), QStringLiteral("no "), QStringLiteral("Bru")}, confirmed)},
        {"28 January to 2 March of a leap year", 4712,
         [](BooksFixture& b) {
             b.addCard(card(4712, QStringLiteral("C"), QStringLiteral("Ada")));
             addRoom(b, 4712, QStringLiteral("20240128"), QStringLiteral("20240302"));
         },
         leapYearNights},
        {"five-letter name without a guest row over a month end", 4713,
         [](BooksFixture& b) {
             // Without a guest row the card's name is written; the expected pieces on 31 January
             // and 3 February are blank.
             b.addCard(card(4713, QStringLiteral("C"), QStringLiteral("Bruno")));
             addRoom(b, 4713, QStringLiteral("20260127"), QStringLiteral("20260205"));
         },
         marked(QStringLiteral("202601101"), 27, QStringLiteral("C| 4713"),
                {QStringLiteral("Bru"), QStringLiteral("no "), QStringLiteral("Bru"),
                 QStringLiteral("no "), QStringLiteral("   ")},
                confirmed) +
             marked(QStringLiteral("202602101"), 1, QStringLiteral("C| 4713"),
                    {QStringLiteral("Bru"), QStringLiteral("no "), QStringLiteral("   "),
                     QStringLiteral("Bru")},
                    confirmed)},
        {"eight-letter guest; the card's name fills the months before the departure month", 4714,
         [](BooksFixture& b) {
             b.addCard(card(4714, QStringLiteral("C"), QStringLiteral("Neri")));
             addRoom(b, 4714, QStringLiteral("20260325"), QStringLiteral("20260404"));
             // From the 25th the guest's name is written in three-character pieces, after which
             // the expected nights switch to the card's name; April's last marked night, the 3rd,
             // shows the guest again.
             b.addGuest(4714, QStringLiteral("101"), QStringLiteral("Cristina"));
         },
         marked(QStringLiteral("202603101"), 25, QStringLiteral("C| 4714"),
                {QStringLiteral("Cri"), QStringLiteral("sti"), QStringLiteral("na "),
                 QStringLiteral("Ner"), QStringLiteral("i  "), QStringLiteral("Ner"),
                 QStringLiteral("i  ")},
                confirmed) +
             marked(QStringLiteral("202604101"), 1, QStringLiteral("C| 4714"),
                    {QStringLiteral("Ner"), QStringLiteral("i  "), QStringLiteral("Cri")},
                    confirmed)},
        colourCase("a word between stars picks its colour row", 4721, QStringLiteral("C"),
                   QStringLiteral("arrivo tardi * VIP * grazie"), 0,
                   QStringLiteral("C| 4721|Bo |200|100|050")),
        colourCase("the word wins over the company", 4722, QStringLiteral("C"),
                   QStringLiteral("arrivo tardi * VIP * grazie"), 12,
                   QStringLiteral("C| 4722|Bo |200|100|050")),
        colourCase("a word without a colour row falls back to the default", 4723,
                   QStringLiteral("C"), QStringLiteral("*GOLD*"), 0,
                   QStringLiteral("C| 4723|Bo |010|020|030")),
        colourCase("a word without a colour row falls back to the default, not the company", 4724,
                   QStringLiteral("C"), QStringLiteral("*GOLD*"), 12,
                   QStringLiteral("C| 4724|Bo |010|020|030")),
        colourCase("a company without a word", 4725, QStringLiteral("C"),
                   QStringLiteral("one * star"), 12, QStringLiteral("C| 4725|Bo |001|002|003")),
        colourCase("an optional reservation", 4726, QStringLiteral("O"), QStringLiteral(" "), 0,
                   QStringLiteral("P| 4726|Bo |007|008|009")),
        colourCase("an allotment without any colour row", 4727, QStringLiteral("R"),
                   QStringLiteral(" "), 0, QStringLiteral("R| 4727|Bo |192|192|192")),
        colourCase("a drawn reservation", 4728, QStringLiteral("D"), QStringLiteral(" "), 0,
                   QStringLiteral("C| 4728|Bo |010|020|030")),
    };

    // Each case gets its own store directory, so earlier cases leave no rows behind.
    for (int i = 0; i < cases.size(); ++i) {
        const BoardCase& c = cases[i];
        SCOPED_TRACE(c.name);
        BooksFixture books(storeConfigIn(path(QStringLiteral("case%1").arg(i))));
        addColours(books);
        c.setup(books);
        // Snapshot taken before adding. Both comparisons below use it, so the take-away must turn
        // every marked night into the freed form and touch nothing else.
        const auto before = books.boardRows();
        ScriptedQuestions staff;

        ASSERT_EQ(books.update(staff, c.number, AvailabilityDirection::Add),
                  AvailabilityResult::Updated);
        QStringList expected = c.nights;
        expected.sort();
        const auto added = books.boardRows();
        EXPECT_EQ(changedNights(before, added), expected);
        // Rows after adding must be exactly those before plus the rows named in the expected
        // nights: no row for a room without persons and none for another month.
        QStringList rows = before.keys();
        for (const QString& n : std::as_const(c.nights))
            rows.append(n.section(u' ', 0, 0));
        rows.sort();
        rows.removeDuplicates();
        EXPECT_EQ(added.keys(), rows);

        // Freed is compared with the original snapshot, so nights the card never touched, like the
        // 13th of the first case, must not change.
        ASSERT_EQ(books.update(staff, c.number, AvailabilityDirection::TakeAway),
                  AvailabilityResult::Updated);
        EXPECT_EQ(changedNights(before, books.boardRows()), freed(c.nights));
        // Neither direction may show the staff anything.
        EXPECT_TRUE(staff.shown().isEmpty());
    }
}

} // namespace
