/*
 * Tests ParseReservations directly, without a network. ReservationAnswerText turns fixture
 * reservations into an answer stamped 10:00 on Today, and the answer is parsed into the store with
 * Today as the current date. The Reservations, ReservationsPrice and Rates rows are then read back
 * through new Sessions. The tests cover the summary's counts, how a reservation received again is
 * updated, field formatting and truncation, room slot filling, rate plan rows, and how bad or
 * empty answers are handled.
 */
#include "intake/ParseReservations.h"

#include "IntakeFixture.h"
#include "store/KestrinTables.h"

using namespace kestrin;
using namespace kestrin::fixtures;

namespace {

class ParseReservationsTest : public test::IntakeTest
{
protected:
    IntakeSummary parse(const QList<FixtureReservation>& list)
    {
        // Every parse goes through answer text, as a downloaded answer would.
        return parseText(ReservationAnswerText(list, QDateTime(Today, QTime(10, 0))));
    }
    IntakeSummary parseText(const QString& answer)
    {
        Session session(storeConfig());
        // A Session is opened for each parse and dropped when it returns.
        return ParseReservations(session, answer, Today);
    }
    // Returns the text of one field from each row, in row order.
    static QStringList texts(const QList<Record>& rows, const char* field)
    {
        QStringList out;
        for (const Record& r : rows)
            out.append(r.text(QString::fromLatin1(field)));
        return out;
    }
};

TEST_F(ParseReservationsTest, StoresANewReservationWithItsRoomsNightsAndRatePlans)
{
    FixtureReservation r = SampleReservation(QStringLiteral("4711001234"), QDate(2026, 12, 20), 3,
                                             {QStringLiteral("DBL"), QStringLiteral("SGL")});
    r.resIdValue = QStringLiteral("R-4711");
    r.rooms[1].guests = 1;
    const IntakeSummary summary = parse({r});
    EXPECT_EQ(summary.read, 1);
    EXPECT_EQ(summary.added, 1);
    EXPECT_EQ(summary.skipped, 0);

    Session session(storeConfig());
    const auto row = reservation(session, QStringLiteral("4711001234"));
    ASSERT_TRUE(row);
    // Dates are stored as yyyyMMdd and amounts with a decimal comma and two places. Empty texts
    // are a single space and unused room slots up to Room10 are blank. Amount 636,00 matches the
    // six nightly prices: 100+101+102 for DBL plus 110+111+112 for SGL.
    const QList<std::pair<const char*, QString>> expected{
        {"NumeroHotel", QStringLiteral("1")},
        {"NPren1", QStringLiteral("R-4711")},
        {"Registrata", QStringLiteral("0")},
        {"Status", QStringLiteral("Book")},
        {"Status_Reason", QStringLiteral(" ")},
        {"Language", QStringLiteral("1")},
        {"RDate", QStringLiteral("20261219")},
        {"DataFrom", QStringLiteral("20261220")},
        {"DataTo", QStringLiteral("20261223")},
        {"FirstName", QStringLiteral("Mario")},
        {"LastName", QStringLiteral("Rossi")},
        {"EMail", QStringLiteral("mario.rossi@example.com")},
        {"Street", QStringLiteral("Via Roma 1")},
        {"City", QStringLiteral("Firenze")},
        {"Country", QStringLiteral("Italia")},
        {"Phone", QStringLiteral("+39 055 123456")},
        {"Notes", QStringLiteral("Arrivo dopo le 22")},
        {"Agency", QStringLiteral("Agenzia Sole")},
        {"Amount", QStringLiteral("636,00")},
        {"Orig_Amount", QStringLiteral("636,00")},
        {"Amount_Reason", QStringLiteral(" ")},
        {"Room1", QStringLiteral("DBL")},
        {"Room2", QStringLiteral("SGL")},
        {"Room3", QStringLiteral(" ")},
        {"Room6", QStringLiteral(" ")},
        {"Room10", QStringLiteral(" ")},
        {"Room1_Q", QStringLiteral("1")},
        {"Room1_S", QStringLiteral("DBL")},
        {"Room1_D", QStringLiteral("Camera doppia")},
        {"Room1_P", QStringLiteral("100")},
        {"Room1_QP", QStringLiteral("2")},
        {"Room2_S", QStringLiteral("SGL")},
        {"Room2_P", QStringLiteral("110")},
        {"Room2_QP", QStringLiteral("2")},
        {"Room3_Q", QStringLiteral("0")},
        {"Room3_S", QStringLiteral(" ")},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(row->text(QString::fromLatin1(field)), value) << field;

    // There is one price row per room and night, three nights for each of the two rooms, ordered
    // by room and then date.
    const QList<Record> nights = prices(session, QStringLiteral("4711001234"));
    EXPECT_EQ(texts(nights, "Room"),
              (QStringList{QStringLiteral("DBL"), QStringLiteral("DBL"), QStringLiteral("DBL"),
                           QStringLiteral("SGL"), QStringLiteral("SGL"), QStringLiteral("SGL")}));
    EXPECT_EQ(texts(nights, "DayDate"),
              (QStringList{QStringLiteral("20261220"), QStringLiteral("20261221"),
                           QStringLiteral("20261222"), QStringLiteral("20261220"),
                           QStringLiteral("20261221"), QStringLiteral("20261222")}));
    EXPECT_EQ(texts(nights, "Price"),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("101,00"),
                           QStringLiteral("102,00"), QStringLiteral("110,00"),
                           QStringLiteral("111,00"), QStringLiteral("112,00")}));
    // Both rooms use the BB plan, so a single Rates row is created.
    EXPECT_EQ(session.count(tables::Rates), 1);
    EXPECT_EQ(session.findFirst(tables::Rates)->text(QStringLiteral("Sigla")),
              QStringLiteral("BB"));
}

TEST_F(ParseReservationsTest, ReservationSeenAgainIsOverwrittenWithoutNewNights)
{
    FixtureReservation r = SampleReservation(QStringLiteral("4711000001"), QDate(2026, 12, 20), 2,
                                             {QStringLiteral("DBL")});
    parse({r});
    {
        Session session(storeConfig());
        // The staff's description of the rate plan must survive later downloads.
        session.updateWhere(tables::Rates, {},
                            Fields{{QStringLiteral("Description"), QStringLiteral("Colazione")}});
    }
    const IntakeSummary again = parse({r});
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.seenAgain, 1);
    {
        // Not reviewed yet: still waiting for the review.
        Session session(storeConfig());
        // A reservation received again before review keeps Registrata at 0.
        EXPECT_EQ(reservation(session, r.id)->integer(QStringLiteral("Registrata")), 0);
        // This marks the reservation as reviewed by the staff.
        session.updateWhere(tables::Reservations, {}, Fields{{QStringLiteral("Registrata"), 1}});
    }

    // Reviewed, then received again, cancelled, one night longer and at another price: the row
    // takes the new values and stays handled, stored nights stay as they were and only the new
    // night is added.
    r.status = QStringLiteral("Cancelled");
    // One more night moves DataTo from 20261222 to 20261223.
    r.departure = r.departure.addDays(1);
    r.rooms[0].nights.append({QDate(2026, 12, 22), QStringLiteral("130.00"), QStringLiteral("BB")});
    // The changed first-night price must not reach the stored row, which stays at 100,00.
    r.rooms[0].nights[0].price = QStringLiteral("999.00");
    parse({r});

    Session session(storeConfig());
    ASSERT_EQ(reservations(session).size(), 1);
    const auto row = reservation(session, r.id);
    EXPECT_EQ(row->integer(QStringLiteral("Registrata")), 1);
    EXPECT_EQ(row->text(QStringLiteral("Status")), QStringLiteral("Cancelled"));
    EXPECT_EQ(row->text(QStringLiteral("DataTo")), QStringLiteral("20261223"));
    // Only the new night at 130,00 is added to the two stored nights.
    EXPECT_EQ(texts(prices(session, r.id), "Price"),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("101,00"),
                           QStringLiteral("130,00")}));
    EXPECT_EQ(session.count(tables::Rates), 1);
    // The existing rate plan row is neither duplicated nor overwritten.
    EXPECT_EQ(session.findFirst(tables::Rates)->text(QStringLiteral("Description")),
              QStringLiteral("Colazione"));
}

TEST_F(ParseReservationsTest, FieldsOfUnusualReservations)
{
    struct Case
    {
        const char* name;
        std::function<void(FixtureReservation&)> change;
        // The expected text of each Reservations field named, as read from the stored row.
        QList<std::pair<const char*, QString>> fields; // of the Reservations row
        QStringList nights;                            // DayDate of its price rows
    };
    const QList<Case> cases{
        {"no creation time",
         [](FixtureReservation& r) { r.created = {}; },
         {{"RDate", QStringLiteral("20261212")}},
         {QStringLiteral("20261220"), QStringLiteral("20261221")}},
        {"nights up to 1 January 2016 have no price",
         [](FixtureReservation& r) {
             // A stay across the turn of 2016: of its three nights, only 2 January 2016 gets a
             // price row.
             r.arrival = QDate(2015, 12, 31);
             r.departure = QDate(2016, 1, 3);
             r.rooms[0].nights = {
                 {QDate(2015, 12, 31), QStringLiteral("80.00"), QStringLiteral("BB")},
                 {QDate(2016, 1, 1), QStringLiteral("80.00"), QStringLiteral("BB")},
                 {QDate(2016, 1, 2), QStringLiteral("80.00"), QStringLiteral("BB")}};
         },
         {{"DataFrom", QStringLiteral("20151231")}},
         {QStringLiteral("20160102")}},
        {"one room leaves the other rooms blank",
         [](FixtureReservation&) {},
         {{"Room1", QStringLiteral("DBL")},
          {"Room2", QStringLiteral(" ")},
          {"Room5", QStringLiteral(" ")},
          {"Room2_Q", QStringLiteral("0")}},
         {QStringLiteral("20261220"), QStringLiteral("20261221")}},
        {"two units lend their type to the next room",
         [](FixtureReservation& r) {
             // One room entry with two units is followed by a DBL entry and an SGL entry. The
             // expected fields show how the slots fill, with the _S codes one slot further on.
             r.rooms[0].units = 2;
             FixtureRoom secondUnit = r.rooms[0];
             secondUnit.units = 1;
             FixtureRoom single = secondUnit;
             single.roomType = QStringLiteral("SGL");
             r.rooms.append(secondUnit);
             r.rooms.append(single);
         },
         {{"Room1", QStringLiteral("DBL")},
          {"Room2", QStringLiteral("DBL")},
          {"Room3", QStringLiteral("SGL")},
          {"Room4", QStringLiteral(" ")},
          {"Room1_Q", QStringLiteral("1")},
          {"Room2_Q", QStringLiteral("1")},
          {"Room2_S", QStringLiteral("DBL")},
          {"Room3_S", QStringLiteral("DBL")},
          {"Room4_S", QStringLiteral("SGL")},
          {"Room5_Q", QStringLiteral("0")}},
         // Each DBL room has the nights of the stay it came from, the single its own.
         {QStringLiteral("20261220"), QStringLiteral("20261220"), QStringLiteral("20261221"),
          QStringLiteral("20261221"), QStringLiteral("20261220"), QStringLiteral("20261221")}},
        {"a count past the fifth room fills nothing beyond it",
         [](FixtureReservation& r) { r.rooms[0].units = 7; },
         {{"Room5", QStringLiteral("DBL")},
          {"Room5_Q", QStringLiteral("1")},
          {"Room6", QStringLiteral(" ")}},
         // Five rooms, each with the two nights of the stay that counted it.
         QStringList(5, QStringLiteral("20261220")) + QStringList(5, QStringLiteral("20261221"))},
        {"long phone number and apostrophes",
         [](FixtureReservation& r) {
             // The phone number is 24 characters long and is stored as its first 20, "+39 0551
             // 234567 890 ". The rate plan with an apostrophe is checked at the end of the test.
             r.phone = QStringLiteral("+39 0551 234567 890 1234");
             r.surname = QStringLiteral("D'Angelo");
             for (FixtureNight& night : r.rooms[0].nights)
                 night.ratePlan = QStringLiteral("b'b");
         },
         {{"Phone", QStringLiteral("+39 0551 234567 890 ")},
          {"LastName", QStringLiteral("D'Angelo")}},
         {QStringLiteral("20261220"), QStringLiteral("20261221")}},
        {"an unmapped room type has no room figures",
         [](FixtureReservation& r) { r.rooms[0].roomType = QStringLiteral("XXL"); },
         {{"Room1", QStringLiteral("XXL")},
          {"Room1_Q", QStringLiteral("0")},
          {"Room1_S", QStringLiteral(" ")},
          {"Room1_P", QStringLiteral("0")}},
         {QStringLiteral("20261220"), QStringLiteral("20261221")}},
    };
    // Each case gets its own identifier, ID-0, ID-1 and so on, so its rows don't collide with
    // another case's. The Rates rows build up across the cases.
    for (int i = 0; i < cases.size(); ++i) {
        FixtureReservation r = SampleReservation(QStringLiteral("ID-%1").arg(i),
                                                 QDate(2026, 12, 20), 2, {QStringLiteral("DBL")});
        // The case changes the sample reservation before it is parsed.
        cases[i].change(r);
        const IntakeSummary summary = parse({r});
        EXPECT_EQ(summary.added, 1) << cases[i].name;
        Session session(storeConfig());
        const auto row = reservation(session, r.id);
        ASSERT_TRUE(row) << cases[i].name;
        for (const auto& [field, value] : cases[i].fields)
            EXPECT_EQ(row->text(QString::fromLatin1(field)), value)
                << cases[i].name << " " << field;
        EXPECT_EQ(texts(prices(session, r.id), "DayDate"), cases[i].nights) << cases[i].name;
    }
    Session session(storeConfig());
    // Only BB and the apostrophe case's plan exist. The latter is stored upper case as B´B, with
    // the apostrophe replaced.
    const QList<Record> plans = session.findAll(tables::Rates, {}, {QStringLiteral("Sigla")});
    EXPECT_EQ(texts(plans, "Sigla"), (QStringList{QStringLiteral("BB"), QStringLiteral("B´B")}));
}

TEST_F(ParseReservationsTest, EachNightTakesThePriceAndPlanOfItsOwnRoomRate)
{
    FixtureReservation r = SampleReservation(QStringLiteral("4711000777"), QDate(2026, 12, 20), 2,
                                             {QStringLiteral("DBL"), QStringLiteral("SGL")});
    for (FixtureNight& night : r.rooms[1].nights)
        night.ratePlan = QStringLiteral("HB");
    // Only the second room's nights use HB, so each price row must take the plan of its own room.
    parse({r});
    Session session(storeConfig());
    const QList<Record> nights = prices(session, r.id);
    ASSERT_EQ(nights.size(), 4);
    EXPECT_EQ(texts(nights, "RatePlan"), (QStringList{QStringLiteral("BB"), QStringLiteral("BB"),
                                                      QStringLiteral("HB"), QStringLiteral("HB")}));
    EXPECT_EQ(texts(nights, "Price"),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("101,00"),
                           QStringLiteral("110,00"), QStringLiteral("111,00")}));
}

TEST_F(ParseReservationsTest, LookUpsNeverReachIntoTheNextReservation)
{
    // The first guest left no e-mail and has no rates; the second has both.
    FixtureReservation first = SampleReservation(QStringLiteral("4711000100"), QDate(2026, 12, 20),
                                                 2, {QStringLiteral("DBL")});
    first.email.clear();
    // The first reservation has no nights and therefore no rates, and its total is given directly.
    first.rooms[0].nights.clear();
    first.total = QStringLiteral("200.00");
    const FixtureReservation second = SampleReservation(
        QStringLiteral("4711000200"), QDate(2026, 12, 20), 2, {QStringLiteral("DBL")});
    parse({first, second});
    Session session(storeConfig());
    // The missing e-mail is stored as a single space and is not taken from the next reservation in
    // the answer.
    EXPECT_EQ(reservation(session, first.id)->text(QStringLiteral("EMail")), QStringLiteral(" "));
    EXPECT_EQ(reservation(session, second.id)->text(QStringLiteral("EMail")),
              QStringLiteral("mario.rossi@example.com"));
    EXPECT_TRUE(prices(session, first.id).isEmpty());
    EXPECT_EQ(prices(session, second.id).size(), 2);
}

TEST_F(ParseReservationsTest, LongIdentifiersAreFoundAgainAndBadReservationsAreSkippedAlone)
{
    // Sixty characters, more than the 50 stored in NPren.
    const QString longId = QStringLiteral("X").repeated(60);
    FixtureReservation tooLong =
        SampleReservation(longId, QDate(2026, 12, 20), 1, {QStringLiteral("DBL")});
    FixtureReservation badTotal = SampleReservation(
        QStringLiteral("4711000300"), QDate(2026, 12, 20), 1, {QStringLiteral("DBL")});
    // A total with several commas cannot be read, so this reservation goes to notRead with its
    // identifier.
    badTotal.total = QStringLiteral("1,2,3");
    // An identifier of one space counts as no identifier, so the reservation is recorded only by
    // its position.
    FixtureReservation blank =
        SampleReservation(QStringLiteral(" "), QDate(2026, 12, 20), 1, {QStringLiteral("DBL")});
    const FixtureReservation good = SampleReservation(
        QStringLiteral("4711000400"), QDate(2026, 12, 20), 1, {QStringLiteral("DBL")});

    IntakeSummary first = parse({tooLong, badTotal, blank, good});
    EXPECT_EQ(first.read, 4);
    // Only the long-identifier and good reservations are added; the two bad ones are not counted
    // as skipped.
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(first.skipped, 0);
    // Not read, and kept: the one with an identifier as a row with its reason.
    ASSERT_EQ(first.notRead.size(), 2);
    EXPECT_EQ(first.notRead[0].identifier, QStringLiteral("4711000300"));
    EXPECT_TRUE(first.notRead[1].identifier.isEmpty());
    // The position counts from 1: blank is the third of the four reservations.
    EXPECT_EQ(first.notRead[1].position, 3);
    ASSERT_EQ(first.problems.size(), 2);
    EXPECT_TRUE(first.problems[0].contains(QStringLiteral("4711000300")));

    // The long identifier is found again through its first 50 characters, so both reservations
    // count as seen again.
    IntakeSummary second = parse({tooLong, good});
    EXPECT_EQ(second.seenAgain, 2);
    Session session(storeConfig());
    EXPECT_EQ(
        texts(reservations(session), "NPren"),
        (QStringList{longId.left(50), QStringLiteral("4711000300"), QStringLiteral("4711000400")}));
    EXPECT_EQ(prices(session, longId.left(50)).size(), 1);
    EXPECT_TRUE(prices(session, QStringLiteral("4711000300")).isEmpty());
}

TEST_F(ParseReservationsTest, LargeAnswersAndAnswersWithoutReservations)
{
    GeneratorOptions options;
    options.count = 120;
    options.createdFrom = QDate(2026, 12, 11);
    options.firstArrival = QDate(2026, 12, 20);
    const QList<FixtureReservation> list = GeneratedReservations(options);
    const QString answer = ReservationAnswerText(list, QDateTime(Today, QTime(10, 0)));
    // The 120 generated reservations make an answer of more than 100000 characters.
    ASSERT_GT(answer.size(), 100000);
    const IntakeSummary summary = parseText(answer);
    EXPECT_EQ(summary.read, 120);
    EXPECT_EQ(summary.added, 120);
    Session session(storeConfig());
    const auto last = reservation(session, list.last().id);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text(QStringLiteral("LastName")), list.last().surname);
    EXPECT_EQ(last->text(QStringLiteral("DataFrom")),
              list.last().arrival.toString(QStringLiteral("yyyyMMdd")));

    // An error text, a valid answer without reservations and an empty string each read nothing.
    for (const QString& empty :
         {QStringLiteral("Error: 1 - Connection refused"),
          ReservationAnswerText({}, QDateTime(Today, QTime(10, 0))), QString()}) {
        EXPECT_EQ(parseText(empty).read, 0);
    }
    // None of them removed any of the 120 stored rows.
    EXPECT_EQ(session.count(tables::Reservations), 120);
}

} // namespace
