/*
 * Tests how rooms, rates, arrangements and charge items are mapped into rows of the rates set. It
 * covers the text of each choice list, the rule that refuses incomplete choices, saving one room
 * and rate twice, and reading a list line back into indices of the choice lists. The fixture fills
 * the tables once, and each test works from the entries built on that data.
 */
#include "mapping/RatesMapping.h"

#include "mapping/MappingFixture.h"
#include "store/KestrinTables.h"

using namespace kestrin;

namespace {

class RatesMappingTest : public test::MappingFixture
{
protected:
    // DBL is stored at two levels but must be offered once. Item 40 belongs to department BAR, and
    // the expected charge entries leave it out.
    RatesMappingTest()
    {
        addRoom(u"DBL"_qs, 1, u"Doppia"_qs, u"DB"_qs);
        addRoom(u"DBL"_qs, 2, u"Doppia"_qs, u"DS"_qs);
        addRoom(u"APT"_qs, 1, u"Appartamento"_qs, u"AP"_qs);
        addRate(u"BB"_qs, u"Bed and breakfast"_qs);
        addArrangement(u"BB"_qs, u"Pernottamento e colazione"_qs);
        addArrangement(u"HB"_qs, u"Mezza pensione"_qs);
        addChargeItem(12, u"SOGGIORNO BB"_qs, u"ARR"_qs);
        addChargeItem(0, u"DA DEFINIRE"_qs, u"ARR"_qs);
        addChargeItem(40, u"BAR"_qs, u"BAR"_qs);
    }
};

} // namespace

TEST_F(RatesMappingTest, ChoiceEntries)
{
    // The room list opens with a single blank and the rate list with DEFAULT. Codes are
    // left-justified to 20 and 50 characters, followed by a blank and the description. Arrangement
    // codes take 7 characters. Charge codes are right-aligned in 6 characters and listed 0 before
    // 12.
    EXPECT_EQ(KestrinRoomEntries(session()),
              QStringList({u" "_qs, u"APT"_qs.leftJustified(20) + u" Appartamento"_qs,
                           u"DBL"_qs.leftJustified(20) + u" Doppia"_qs}));
    EXPECT_EQ(KestrinRateEntries(session()),
              QStringList({u"DEFAULT"_qs, u"BB"_qs.leftJustified(50) + u" Bed and breakfast"_qs}));
    EXPECT_EQ(ArrangementEntries(session()),
              QStringList({u"BB     Pernottamento e colazione"_qs, u"HB     Mezza pensione"_qs}));
    EXPECT_EQ(ChargeItemEntries(session()),
              QStringList({u"     0 DA DEFINIRE"_qs, u"    12 SOGGIORNO BB"_qs}));
}

TEST_F(RatesMappingTest, IncompleteChoicesAreRefused)
{
    struct Case
    {
        QString arrangement;
        QString chargeItem;
        bool complete;
    };
    // A charge code of 0, an empty choice, and an arrangement whose code part is blank all count
    // as incomplete.
    const QList<Case> cases{{u"BB     Pern."_qs, u"    12 SOGGIORNO BB"_qs, true},
                            {u"BB     Pern."_qs, u"     0 DA DEFINIRE"_qs, false},
                            {u"BB     Pern."_qs, QString(), false},
                            {QString(), u"    12 SOGGIORNO BB"_qs, false},
                            {u"      x"_qs, u"    12 SOGGIORNO BB"_qs, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(RatesChoiceComplete(c.arrangement, c.chargeItem), c.complete)
            << c.arrangement.toStdString() << " / " << c.chargeItem.toStdString();
    }
}

TEST_F(RatesMappingTest, SavingTwiceEditsOneRowAndTheListLeadsBackToTheChoices)
{
    const QStringList rooms = KestrinRoomEntries(session());
    const QStringList rates = KestrinRateEntries(session());
    const QStringList arrangements = ArrangementEntries(session());
    const QStringList charges = ChargeItemEntries(session());

    // The choices used are rooms[2] = DBL, rates[0] = DEFAULT, arrangements[0] = BB and charges[1]
    // = code 12.
    SaveRatesRow(session(), rooms[2], rates[0], arrangements[0], charges[1]);
    // Only the arrangement changes (BB becomes HB), and the test expects the existing row to be
    // updated rather than a second row added.
    SaveRatesRow(session(), rooms[2], rates[0], arrangements[1], charges[1]);
    // "d'x" is typed text, not an entry from the room list. The saved value is expected
    // uppercased, with the apostrophe turned into an acute accent.
    SaveRatesRow(session(), u"d'x"_qs, rates[1], arrangements[0], charges[1]);

    const auto saved = rows(tables::RatesSet);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].text(u"Rooms"_qs), u"DBL"_qs);
    EXPECT_EQ(saved[0].text(u"Sigla"_qs), u"DEFAULT"_qs);
    EXPECT_EQ(saved[0].text(u"ArranTamsa"_qs), u"HB"_qs);
    EXPECT_EQ(saved[0].integer(u"CodeTamsa"_qs), 12);
    // The description is copied from the chosen charge item.
    EXPECT_EQ(saved[0].text(u"Description"_qs), u"SOGGIORNO BB"_qs);
    EXPECT_EQ(saved[1].text(u"Rooms"_qs), u"D´X"_qs); // cleaned as a code

    const FormattedList list = LoadRatesList(session());
    // The columns have widths 20 (room), 30 (rate), the arrangement and item columns, and 40
    // (description), with a blank after each.
    EXPECT_EQ(list.header, u"Camera"_qs.leftJustified(20) + u' ' + u"Sigla"_qs.leftJustified(30) +
                               u" Arran   Voce    "_qs + u"Descrizione"_qs.leftJustified(40) +
                               u' ');
    ASSERT_EQ(list.lines.size(), 2);
    EXPECT_EQ(list.lines[1], u"D´X"_qs.leftJustified(20) + u' ' + u"BB"_qs.leftJustified(30) +
                                 u" BB           12 "_qs + u"SOGGIORNO BB"_qs.leftJustified(40) +
                                 u' ');

    // The expected indices come from matching the line's values back into the lists: DBL gives 2,
    // DEFAULT gives 0, HB gives 1 and code 12 gives 1.
    const RatesChoices choices =
        ChoicesForRatesLine(list.lines[0], rooms, rates, arrangements, charges);
    EXPECT_EQ(choices.room, 2);
    EXPECT_EQ(choices.rate, 0);
    EXPECT_EQ(choices.arrangement, 1);
    EXPECT_EQ(choices.chargeItem, 1);
    // A room no longer offered leaves its choice alone.
    EXPECT_FALSE(ChoicesForRatesLine(list.lines[1], rooms, rates, arrangements, charges).room);
}
