/*
 * Checks ReadBoardMonth, which builds one month of the room board: every room, each with the
 * nights its stays cover in that month and each stay's number, letter, name and colour. The first
 * test fills the register with rooms, colours and cards, puts the stays on the board through the
 * fixture's update, then reads March and February. The second test writes a board row by hand for
 * a room the register lacks. Reading a month must leave the board's rows unchanged.
 */
#include "availability/BoardPicture.h"

#include "BooksFixture.h"
#include "store/BooksTables.h"
#include "support/ScriptedQuestions.h"
#include "support/TempWorkDir.h"

using namespace kestrin;
using namespace kestrin::test;

namespace {

class BoardPictureTest : public TempWorkDirTest
{
};

void addRegisterRoom(BooksFixture& books, const QString& number, const QString& type)
{
    // A two-bed room of hotel 1 in the register; registered rooms are listed even with no stay, as
    // room 102 shows.
    books.session().insert(tables::NumeriCamere,
                           {{QStringLiteral("NumeroHotel"), 1},
                            {QStringLiteral("NumeroCamera"), number},
                            {QStringLiteral("TipoCamera"), type},
                            {QStringLiteral("PostiLetto"), 2},
                            {QStringLiteral("Attributi"), QStringLiteral(" ")}});
}

void addStay(BooksFixture& books, qint32 number, const QString& type, const QString& name,
             const QString& room, const QString& arrival, const QString& departure)
{
    // A card and its room; the stay reaches the board only when the test calls update with Add for
    // its number.
    BooksFixture::Card card;
    card.number = number;
    card.type = type;
    card.name = name;
    books.addCard(card);
    books.addRoom(BooksFixture::room(number, room, arrival, departure));
}

// "room: first-last number letter name r,g,b" for every stay of the month.
QStringList describe(const BoardMonth& month)
{
    // A room with no stay in the month gives a single line ending in a dash.
    QStringList lines;
    for (const BoardRoom& room : month.rooms) {
        if (room.stays.isEmpty())
            lines.append(room.number + u' ' + room.type + QStringLiteral(": -"));
        for (const BoardStay& stay : room.stays)
            lines.append(QStringLiteral("%1 %2: %3-%4 %5 %6 %7 %8,%9,%10")
                             .arg(room.number, room.type)
                             .arg(stay.firstNight)
                             .arg(stay.lastNight)
                             .arg(stay.number, stay.letter, stay.name)
                             .arg(stay.colour.red)
                             .arg(stay.colour.green)
                             .arg(stay.colour.blue));
    }
    return lines;
}

} // namespace

TEST_F(BoardPictureTest, AMonthShowsEveryRoomWithItsStaysColoursAndNames)
{
    BooksFixture books(storeConfig());
    addRegisterRoom(books, QStringLiteral("101"), QStringLiteral("DBL"));
    addRegisterRoom(books, QStringLiteral("102"), QStringLiteral("DBL"));
    addRegisterRoom(books, QStringLiteral("201"), QStringLiteral("SGL"));
    books.addColour(QStringLiteral("CONFE"), QStringLiteral(" "), 0, 10, 20, 30);
    books.addColour(QStringLiteral("OPZIO"), QStringLiteral(" "), 0, 200, 150, 0);
    // Over the month's start, inside it (two back to back in one room), over its end, and one
    // in another month that must not show.
    addStay(books, 4701, QStringLiteral("C"), QStringLiteral("Rossi Mario"), QStringLiteral("101"),
            QStringLiteral("20260226"), QStringLiteral("20260303"));
    addStay(books, 4702, QStringLiteral("O"), QStringLiteral("Bianchi"), QStringLiteral("101"),
            QStringLiteral("20260310"), QStringLiteral("20260312"));
    addStay(books, 4703, QStringLiteral("C"), QStringLiteral("Verdi Anna Maria"),
            QStringLiteral("101"), QStringLiteral("20260312"), QStringLiteral("20260314"));
    addStay(books, 4704, QStringLiteral("C"), QStringLiteral("Neri"), QStringLiteral("201"),
            QStringLiteral("20260329"), QStringLiteral("20260403"));
    addStay(books, 4705, QStringLiteral("C"), QStringLiteral("Gialli"), QStringLiteral("102"),
            QStringLiteral("20260410"), QStringLiteral("20260412"));
    ScriptedQuestions staff;
    for (const qint32 number : {4701, 4702, 4703, 4704, 4705})
        ASSERT_EQ(books.update(staff, number, AvailabilityDirection::Add),
                  AvailabilityResult::Updated)
            << number;
    const auto before = books.boardRows();

    const BoardMonth march = ReadBoardMonth(books.session(), 2026, 3);
    EXPECT_EQ(march.days, 31);
    // Nights run from arrival to the night before departure. 4701 leaves on 3 March, so it holds
    // nights 1-2. 4702 leaves on 12 March, the night 4703 starts, so the two sit back to back.
    // 4704 is cut off at 31, and 4705 in April does not appear. Card type O shows as letter P with
    // the OPZIO colour.
    EXPECT_EQ(describe(march),
              QStringList({u"101 DBL: 1-2 4701 C Rossi Mario 10,20,30"_qs,
                           u"101 DBL: 10-11 4702 P Bianchi 200,150,0"_qs,
                           u"101 DBL: 12-13 4703 C Verdi Anna Maria 10,20,30"_qs, u"102 DBL: -"_qs,
                           u"201 SGL: 29-31 4704 C Neri 10,20,30"_qs}));

    const BoardMonth february = ReadBoardMonth(books.session(), 2026, 2);
    EXPECT_EQ(february.days, 28);
    EXPECT_EQ(describe(february), QStringList({u"101 DBL: 26-28 4701 C Rossi Mario 10,20,30"_qs,
                                               u"102 DBL: -"_qs, u"201 SGL: -"_qs}));

    // A stay taken away again leaves its nights free; reading writes nothing.
    ASSERT_EQ(books.update(staff, 4702, AvailabilityDirection::TakeAway),
              AvailabilityResult::Updated);
    // Without 4702, March has four lines instead of five.
    EXPECT_EQ(describe(ReadBoardMonth(books.session(), 2026, 3)).size(), 4);
    EXPECT_NE(books.boardRows(), before);
    const auto afterTakeAway = books.boardRows();
    ReadBoardMonth(books.session(), 2026, 4);
    EXPECT_EQ(books.boardRows(), afterTakeAway);
}

TEST_F(BoardPictureTest, ARoomOnlyOnTheBoardStillShowsAndAStayWithoutCardKeepsTheBoardName)
{
    BooksFixture books(storeConfig());
    addRegisterRoom(books, QStringLiteral("101"), QStringLiteral("DBL"));
    // Six texts for one board row: a letter per day (31 characters), a five-character number per
    // day, then three characters per day for the name and for each of red, green and blue.
    QStringList texts{QString(31, u' '), QString(155, u' '), QString(93, u' '),
                      QString(93, u' '), QString(93, u' '),  QString(93, u' ')};
    // For day 5, the number goes at offset 20 and the three-character pieces at offset 12. The
    // name pieces Lun and a join to Luna, and the number is read trimmed, as 9999.
    for (int day = 5; day <= 6; ++day) {
        texts[0][day - 1] = u'C';
        texts[1].replace((day - 1) * 5, 5, QStringLiteral(" 9999"));
        texts[2].replace((day - 1) * 3, 3,
                         day == 5 ? QStringLiteral("Lun") : QStringLiteral("a  "));
        texts[3].replace((day - 1) * 3, 3, QStringLiteral("255"));
        texts[4].replace((day - 1) * 3, 3, QStringLiteral("000"));
        texts[5].replace((day - 1) * 3, 3, QStringLiteral("000"));
    }
    // This key reads back as room 999 for May 2026. Since the register has no room 999, it is
    // listed after 101 with an empty type, and its name comes from the board.
    books.addBoardRow(QStringLiteral("202605999"), texts);
    EXPECT_EQ(describe(ReadBoardMonth(books.session(), 2026, 5)),
              QStringList({u"101 DBL: -"_qs, u"999 : 5-6 9999 C Luna 255,0,0"_qs}));
}
