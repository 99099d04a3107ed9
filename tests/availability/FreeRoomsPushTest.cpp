#include "availability/FreeRoomsPush.h"

#include "BooksFixture.h"
#include "availability/AvailabilityCall.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace kestrin;
using namespace kestrin::test;
using namespace Qt::StringLiterals;

namespace {

// The push time given to every push; the first complete set is expected to be stamped with exactly
// this value.
const QDateTime Now(QDate(2026, 3, 9), QTime(8, 0));
// First of the five nights that push() computes and engineHolds() reads; with three DBL rooms each
// night starts at 3.
const QDate First(2026, 3, 9);

class FreeRoomsPushTest : public TempWorkDirTest
{
protected:
    void SetUp() override
    {
        if (SimulatorProcess::alpineBitsProgramPath().isEmpty())
            GTEST_SKIP() << "the AlpineBits stand-in was not built (Qt HttpServer missing)";
        m_books = std::make_unique<BooksFixture>(storeConfigIn(path(u"books"_s)));
        UpgradeSchema(session(), installSchema(u"KESTRIN.DBT"_s));
        // Three DBL rooms, so an empty house shows 3 free every night.
        m_books->addRoomType(u"DBL"_s, 3);
        // Links room type DBL of hotel 1 at level 1 to the engine's DBL, so its counts are pushed
        // under that code.
        session().insert(tables::Rooms, {{u"NumeroHotel"_s, 1},
                                         {u"RoomsId"_s, u"DBL"_s},
                                         {u"RoomsLevel"_s, 1},
                                         {u"TamsaRooms"_s, u"DBL"_s}});
        startStandIn();
    }

    void startStandIn()
    {
        ASSERT_EQ(m_standIn.startAlpineBits(path(u"state"_s), {u"--hotel"_s, u"H7"_s}), QString());
    }

    Session& session() { return m_books->session(); }

    // Recomputes the counts from the books on every call, so each push sees bookings made since
    // the one before.
    FreeRoomsPushResult push(bool completeSet = false)
    {
        return PushFreeRooms(session(),
                             m_standIn.alpineBitsAccount(u"kestrin"_s, u"kestrin"_s, u"H7"_s),
                             SimulatorProcess::trustingOptions(),
                             ComputeFreeRooms(session(), First, 5, {}), completeSet, true, Now);
    }

    // What the engine holds now, night by night from First.
    QList<int> engineHolds()
    {
        // Nights the engine was never told are missing from the JSON and come back as -1.
        const QJsonObject nights = QJsonDocument::fromJson(readFile(u"state/free-rooms.json"_s))
                                       .object()[u"DBL"_s]
                                       .toObject();
        QList<int> counts;
        for (int i = 0; i < 5; ++i)
            counts.append(nights.value(First.addDays(i).toString(Qt::ISODate)).toInt(-1));
        return counts;
    }

    qsizetype requestsReceived() const
    {
        return QDir(path(u"state/received"_s)).entryList(QDir::Files).size();
    }

    void book(qint32 number, const QString& arrival, const QString& departure)
    {
        // The room number is "10" plus the last digit of the card: 4711 gets 101, 4712 gets 102.
        // The update must report Updated, or later pushes would not reflect the booking.
        m_books->addCard({number});
        m_books->addRoom(
            BooksFixture::room(number, u"10%1"_s.arg(number % 10), arrival, departure));
        ScriptedQuestions staff;
        ASSERT_EQ(m_books->update(staff, number, AvailabilityDirection::Add),
                  AvailabilityResult::Updated);
    }

    std::unique_ptr<BooksFixture> m_books;
    SimulatorProcess m_standIn;
};

} // namespace

// Counts 3, 3, 2, 2, 3 fold into three runs with an inclusive last night: the 9th to the 10th at
// 3, the 11th to the 12th at 2, and the 13th alone at 3.
TEST(FreeRoomsPeriodsTest, RunsOfEqualNightsAndOnlyWhatChanged)
{
    FreeRoomsFigure figure;
    figure.first = First;
    figure.nights = 5;
    figure.free.insert(u"DBL"_s, {3, 3, 2, 2, 3});
    const QList<alpinebits::FreeRoomsPeriod> all = FreeRoomsPeriods(figure);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].first, First);
    EXPECT_EQ(all[0].last, First.addDays(1));
    EXPECT_EQ(all[1].count, 2);
    EXPECT_EQ(all[2].first, First.addDays(4));

    // The 9th, 10th and 13th match the figure, the 11th was sent as 1 and the 12th is absent. Both
    // differ from what would go now, and since both hold 2 they form one period.
    const SentFreeRooms sent{
        {u"DBL"_s,
         {{First, 3}, {First.addDays(1), 3}, {First.addDays(2), 1}, {First.addDays(4), 3}}}};
    const QList<alpinebits::FreeRoomsPeriod> changed = FreeRoomsPeriods(figure, &sent);
    ASSERT_EQ(changed.size(), 1); // the 11th changed, the 12th was never sent
    EXPECT_EQ(changed[0].first, First.addDays(2));
    EXPECT_EQ(changed[0].last, First.addDays(3));
    EXPECT_EQ(changed[0].count, 2);
}

// The first push is a complete set (the engine asks for one); then only what the books
// changed goes, and a push the engine never received is sent again.
TEST_F(FreeRoomsPushTest, ACompleteSetFirstThenOnlyChangesAndNothingLostOnFailure)
{
    const FreeRoomsPushResult first = push();
    ASSERT_TRUE(first.problem.isEmpty()) << first.problem.toStdString();
    EXPECT_TRUE(first.sent);
    EXPECT_TRUE(first.completeSet);
    EXPECT_EQ(engineHolds(), (QList<int>{3, 3, 3, 3, 3}));
    EXPECT_EQ(LastCompleteSet(session()), Now);
    EXPECT_EQ(requestsReceived(), 2); // the refused delta, then the complete set

    // The counts equal what was sent, so no request goes out and no problem is reported.
    const FreeRoomsPushResult nothing = push();
    EXPECT_FALSE(nothing.sent);
    EXPECT_TRUE(nothing.problem.isEmpty());
    EXPECT_EQ(requestsReceived(), 2);

    // Arrival on the 10th and departure on the 12th take the nights of the 10th and 11th down to
    // 2. That is one period, sent as request 0003 with an inclusive End.
    book(4711, u"20260310"_s, u"20260312"_s);
    const FreeRoomsPushResult delta = push();
    ASSERT_TRUE(delta.sent) << delta.problem.toStdString();
    EXPECT_FALSE(delta.completeSet);
    EXPECT_EQ(delta.periods, 1);
    EXPECT_EQ(engineHolds(), (QList<int>{3, 2, 2, 3, 3}));
    const QByteArray sent = readFile(u"state/received/0003.xml"_s);
    EXPECT_TRUE(sent.contains(R"(Start="2026-03-10" End="2026-03-11")")) << sent.toStdString();
    EXPECT_FALSE(sent.contains("CompleteSet"));

    // The engine is away: nothing is taken, nothing is marked as sent.
    m_standIn.stop();
    // Booked while the engine is down, so the push fails. The sent record for the 13th still says
    // 3, and the next push sees the night as changed.
    book(4712, u"20260313"_s, u"20260314"_s);
    const FreeRoomsPushResult failed = push();
    EXPECT_FALSE(failed.sent);
    EXPECT_FALSE(failed.problem.isEmpty());
    EXPECT_EQ(ReadSentFreeRooms(session(), First)[u"DBL"_s][QDate(2026, 3, 13)], 3);

    // Back on the same state, only the 13th goes as one period, and the sent record now holds 2.
    startStandIn();
    const FreeRoomsPushResult again = push();
    ASSERT_TRUE(again.sent) << again.problem.toStdString();
    EXPECT_EQ(again.periods, 1);
    EXPECT_EQ(engineHolds(), (QList<int>{3, 2, 2, 3, 2}));
    EXPECT_EQ(ReadSentFreeRooms(session(), First)[u"DBL"_s][QDate(2026, 3, 13)], 2);
}
