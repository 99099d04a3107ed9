#include "activity/ActivityLog.h"
#include "availability/FreeRoomsChanges.h"
#include "availability/FreeRoomsSync.h"
#include "availability/UpdateAvailability.h"
#include "books/RegisterReservation.h"
#include "books/ReviewNewReservations.h"
#include "intake/DownloadReservations.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Transaction.h"
#include "support/RegistrationFixture.h"
#include "web/ExchangeObserver.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

using Outcome = RegistrationResult::Outcome;
using Sync = FreeRoomsSyncResult::Outcome;
const QDate Today(2026, 3, 1); // the fixture's day
constexpr int Horizon = 20;

// How many messages the staff had been shown when each request went out.
struct MessagesAtRequests : ExchangeObserver
{
    const ScriptedQuestions* staff = nullptr;
    QList<qsizetype> shown;
    void requestSent(const QString&) override { shown.append(staff->messages().size()); }
    void answerReceived(const QString&) override {}
};

// The registration fixture (DBL 10 rooms, SGL 5) telling the AlpineBits stand-in the free rooms
// of engine types DBL and SGL, each mapped at level 1 to the Tamsa type of the same name.
class FreeRoomsTriggersTest : public RegistrationTest
{
protected:
    void SetUp() override
    {
        RegistrationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (SimulatorProcess::alpineBitsProgramPath().isEmpty())
            GTEST_SKIP() << "the AlpineBits stand-in was not built (Qt HttpServer missing)";
        ASSERT_EQ(m_engine.startAlpineBits(path(u"engine"_s), {u"--hotel"_s, u"H7"_s}), QString());
        for (const QString& type : {u"DBL"_s, u"SGL"_s})
            m_session->insert(tables::Rooms, {{u"NumeroHotel"_s, 1},
                                              {u"RoomsId"_s, type},
                                              {u"RoomsLevel"_s, 1},
                                              {u"DesRooms"_s, type},
                                              {u"TamsaRooms"_s, type}});
        for (const QString& room : {u"101"_s, u"102"_s, u"103"_s})
            m_session->insert(tables::NumeriCamere, {{u"NumeroHotel"_s, 1},
                                                     {u"NumeroCamera"_s, room},
                                                     {u"TipoCamera"_s, u"DBL"_s},
                                                     {u"PostiLetto"_s, 2}});
        m_context.ini.Protocol = KestrinIni::EngineProtocol::AlpineBits;
        m_context.ini.AlpineBits.HorizonDays = Horizon;
        m_context.ini.CaCertificates = SimulatorProcess::caCertificatesFile();
        m_context.settings.ServiceUrl = m_engine.httpsUrl(u"/alpinebits"_s);
        m_context.settings.AccountName = u"kestrin"_s;
        m_context.settings.AccountPassword = u"kestrin"_s;
        m_context.settings.HotelCode = u"H7"_s;
    }

    // A web reservation waiting for the review: one DBL room from `from` to `to`, with its
    // nightly prices.
    Record storeWaiting(const QString& NPren, const QString& from, const QString& to,
                        const QString& status = u"Book"_s)
    {
        Reservation r;
        r.NPren = r.NPren1 = NPren;
        r.DataFrom = from;
        r.DataTo = to;
        r.Status = status;
        r.flags = {1, 0, 0, 0, 0};
        storeReservation(r);
        m_session->updateWhere(tables::Reservations, Criteria().eq(u"NPren"_s, NPren),
                               {{u"Room1"_s, u"DBL"_s}});
        const QDate first = QDate::fromString(from, u"yyyyMMdd"_s);
        const QDate last = QDate::fromString(to, u"yyyyMMdd"_s);
        if (status != u"Cancelled" && first.isValid() && last > first)
            addPrices(NPren, u"DBL"_s, from, int(first.daysTo(last)), u"110,00"_s);
        return *m_session->findFirst(tables::Reservations, Criteria().eq(u"NPren"_s, NPren));
    }

    // What the engine holds for DBL, night by night from Today (-1: never told).
    QList<int> engineHolds()
    {
        const QJsonObject nights = QJsonDocument::fromJson(readFile(u"engine/free-rooms.json"_s))
                                       .object()[u"DBL"_s]
                                       .toObject();
        QList<int> counts;
        for (int i = 0; i < Horizon; ++i)
            counts.append(nights.value(Today.addDays(i).toString(Qt::ISODate)).toInt(-1));
        return counts;
    }
    static QList<std::pair<int, int>> nights(int firstDay, int lastDay, int rooms)
    {
        QList<std::pair<int, int>> list;
        for (int day = firstDay; day <= lastDay; ++day)
            list.append({day, rooms});
        return list;
    }
    // DBL free rooms over the horizon, less the rooms taken on the days of March given.
    static QList<int> dblFreeOn(const QList<std::pair<int, int>>& taken)
    {
        QList<int> counts(Horizon, 10);
        for (const auto& [day, rooms] : taken)
            counts[day - 1] -= rooms;
        return counts;
    }

    QStringList requests() const
    {
        return QDir(path(u"engine/received"_s)).entryList(QDir::Files, QDir::Name);
    }
    // The free-rooms messages the engine received, in order (it hears acknowledgements too).
    QList<QByteArray> freeRoomsRequests() const
    {
        QList<QByteArray> pushes;
        for (const QString& name : requests()) {
            const QByteArray request = readFile(u"engine/received/"_s + name);
            if (request.contains("OTA_HotelInvCountNotifRQ"))
                pushes.append(request);
        }
        return pushes;
    }

    SimulatorProcess m_engine;
};

} // namespace

// The intake's new waiting reservation, its registration and its cancellation each tell the
// engine, through the outbox, only the nights they moved, before the staff hear anything.
TEST_F(FreeRoomsTriggersTest, ARegistrationAndACancellationReachTheEngineAtOnce)
{
    ASSERT_EQ(SyncFreeRooms(m_context).outcome, Sync::Sent);
    EXPECT_EQ(engineHolds(), QList<int>(Horizon, 10));

    // Taken in: the intake queues the waiting reservation in its own unit, then sends.
    const Record reservation = storeWaiting(u"4711001234"_s, u"20260310"_s, u"20260313"_s);
    {
        Transaction unit(*m_session);
        QueueReservationFreeRooms(*m_session, m_context.ini, u"4711001234"_s, m_context.now());
        unit.commit();
    }
    ASSERT_EQ(SendFreeRoomsChanges(m_context, *m_session).outcome, Sync::Sent);
    EXPECT_EQ(engineHolds(), dblFreeOn(nights(10, 12, 1)));

    // Registered with two rooms where one was asked.
    MessagesAtRequests observer;
    observer.staff = &m_staff;
    m_context.observer = &observer;
    RoomAssignments rooms;
    assign(rooms, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
    assign(rooms, 2, u"DBL"_s, u"102"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
    const RegistrationResult registered =
        RegisterReservation(m_context, *m_session, reservation, rooms);
    ASSERT_EQ(registered.outcome, Outcome::Registered) << registered.message.toStdString();
    EXPECT_EQ(engineHolds(), dblFreeOn(nights(10, 12, 2)));
    const QByteArray delta = freeRoomsRequests().value(freeRoomsRequests().size() - 1);
    EXPECT_FALSE(delta.contains("CompleteSet")) << delta.toStdString();
    EXPECT_FALSE(delta.contains("SGL")) << delta.toStdString();
    EXPECT_TRUE(delta.contains(R"(Start="2026-03-10" End="2026-03-12")")) << delta.toStdString();
    ASSERT_FALSE(observer.shown.isEmpty());
    EXPECT_EQ(observer.shown.first(), 0); // the push went before the staff were told the number
    EXPECT_FALSE(m_staff.messages().isEmpty());
    EXPECT_EQ(m_session->count(tables::FreeRoomsChanges), 0);

    // Rewritten to other nights with one room: the old nights are free again.
    m_session->removeWhere(tables::ReservationsPrice, Criteria().eq(u"NPren"_s, u"4711001234"_s));
    RoomAssignments moved;
    assign(moved, 1, u"DBL"_s, u"103"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
    const RegistrationResult rewritten = RegisterReservation(
        m_context, *m_session, storeWaiting(u"4711001234"_s, u"20260315"_s, u"20260317"_s), moved);
    ASSERT_EQ(rewritten.outcome, Outcome::Registered) << rewritten.message.toStdString();
    EXPECT_EQ(rewritten.reservationNumber, registered.reservationNumber);
    EXPECT_EQ(engineHolds(), dblFreeOn(nights(15, 16, 1)));

    // Its cancellation, naming the first stay, gives the rooms of the card back.
    const RegistrationResult cancelled = RegisterReservation(
        m_context, *m_session,
        storeWaiting(u"4711001239"_s, u"20260310"_s, u"20260313"_s, u"Cancelled"_s),
        RoomAssignments());
    ASSERT_EQ(cancelled.outcome, Outcome::Cancelled) << cancelled.message.toStdString();
    EXPECT_EQ(engineHolds(), QList<int>(Horizon, 10));
    EXPECT_EQ(m_session->count(tables::FreeRoomsChanges), 0);
}

// The review's own decisions move figures too: a reservation withdrawn by its cancellation and
// one given no room stop counting as sold, and the engine hears it in the same run.
TEST_F(FreeRoomsTriggersTest, TheReviewsWithdrawalsRefusalsAndDeclinesAreTold)
{
    storeWaiting(u"5000000011"_s, u"20260305"_s, u"20260307"_s);
    storeWaiting(u"5000000019"_s, u"20260305"_s, u"20260307"_s, u"Cancelled"_s);
    storeWaiting(u"6000000021"_s, u"20260309"_s, u"20260308"_s); // refused: leaves before it comes
    storeWaiting(u"7000000031"_s, u"20260315"_s, u"20260316"_s);
    ASSERT_EQ(SyncFreeRooms(m_context).outcome, Sync::Sent);
    QList<std::pair<int, int>> waiting = nights(5, 6, 1);
    waiting.append({15, 1});
    EXPECT_EQ(engineHolds(), dblFreeOn(waiting));

    m_staff = ScriptedQuestions({u"-"_s, u"n"_s}); // no room for 7000000031, no card printed
    const ReviewSummary review = ReviewNewReservations(m_context, *m_session);
    EXPECT_EQ(review.withdrawn, 1);
    EXPECT_EQ(review.refused, 1);
    EXPECT_EQ(review.reviewed, 1);
    EXPECT_EQ(engineHolds(), QList<int>(Horizon, 10));
    EXPECT_EQ(m_session->count(tables::FreeRoomsChanges), 0);
}

// A registration committed whose process dies before it tells the engine: the change waits in
// the outbox, and the next run sends it (taking over the lease the dead process held).
TEST_F(FreeRoomsTriggersTest, AChangeCommittedBeforeACrashIsSentByTheNextRun)
{
    ASSERT_EQ(SyncFreeRooms(m_context).outcome, Sync::Sent);
    storeWaiting(u"4711001234"_s, u"20260310"_s, u"20260313"_s);
    const qsizetype before = freeRoomsRequests().size();

    QProcess child;
    child.start(QStringLiteral(KESTRIN_PUSH_CRASH_CHILD),
                {workDir(), m_engine.httpsUrl(u"/alpinebits"_s),
                 SimulatorProcess::caCertificatesFile(), u"4711001234"_s});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
        << child.readAllStandardError().toStdString();

    EXPECT_EQ(freeRoomsRequests().size(), before); // no push reached the engine
    EXPECT_EQ(m_session->findFirst(tables::Reservations, Criteria().eq(u"NPren"_s, u"4711001234"_s))
                  ->integer(u"Registrata"_s),
              1);
    EXPECT_EQ(rows(tables::SchedaPrenotazione).size(), 1);
    EXPECT_GT(m_session->count(tables::FreeRoomsChanges), 0);
    EXPECT_EQ(engineHolds(), QList<int>(Horizon, 10));

    const FreeRoomsSyncResult next = SendFreeRoomsChanges(m_context);
    ASSERT_EQ(next.outcome, Sync::Sent) << next.problem.toStdString();
    EXPECT_EQ(engineHolds(), dblFreeOn(nights(10, 12, 1)));
    EXPECT_EQ(m_session->count(tables::FreeRoomsChanges), 0);
}

// A download run ends by comparing every figure: a booking Tamsa wrote by itself reaches the
// engine then, whatever became of the download.
TEST_F(FreeRoomsTriggersTest, ADownloadRunEndsByTellingTheEngineWhatTamsaChanged)
{
    ASSERT_EQ(SyncFreeRooms(m_context).outcome, Sync::Sent);
    m_session->insert(tables::SchedaPrenotazione, {{u"NumeroHotel"_s, 1},
                                                   {u"NumeroPrenotazione"_s, 7001},
                                                   {u"TipoPrenotazione"_s, u"C"_s},
                                                   {u"NomeCliente"_s, u"Bianchi Luca"_s}});
    m_session->insert(tables::CamerePrenotazione, {{u"NumeroHotel"_s, 1},
                                                   {u"NumeroPrenotazione"_s, 7001},
                                                   {u"TipoPrenotazione"_s, u"C"_s},
                                                   {u"DataArrivo"_s, u"20260304"_s},
                                                   {u"DataPartenza"_s, u"20260306"_s},
                                                   {u"TipoCamera"_s, u"DBL"_s},
                                                   {u"NumeroCamera"_s, u"101"_s},
                                                   {u"QuantitàCamere"_s, 1},
                                                   {u"NumeroPersone"_s, 2}});
    ScriptedQuestions tamsa;
    ASSERT_EQ(UpdateAvailability(*m_session, tamsa, m_context.daysInMonth, u"P"_s, 7001,
                                 AvailabilityDirection::Add),
              AvailabilityResult::Updated);
    EXPECT_EQ(m_session->count(tables::FreeRoomsChanges), 0);

    DownloadReservations(m_context);
    EXPECT_EQ(engineHolds(), dblFreeOn(nights(4, 5, 1)));
}

// A Velmora folder, and an AlpineBits one with Push off, register exactly as before: nothing
// queued, no lease, nothing sent, nothing logged about free rooms.
TEST_F(FreeRoomsTriggersTest, AFolderThatDoesNotPushRegistersAsBefore)
{
    for (const bool velmora : {true, false}) {
        SCOPED_TRACE(velmora ? "Velmora" : "Push = off");
        m_context.ini.Protocol =
            velmora ? KestrinIni::EngineProtocol::Velmora : KestrinIni::EngineProtocol::AlpineBits;
        m_context.ini.AlpineBits.Push = velmora;
        const QString NPren = velmora ? u"4711001234"_s : u"4811001234"_s;
        RoomAssignments rooms;
        assign(rooms, 1, u"DBL"_s, velmora ? u"101"_s : u"102"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
        const RegistrationResult registered = RegisterReservation(
            m_context, *m_session, storeWaiting(NPren, u"20260310"_s, u"20260313"_s), rooms);
        ASSERT_EQ(registered.outcome, Outcome::Registered) << registered.message.toStdString();
        EXPECT_EQ(m_session->count(tables::FreeRoomsChanges), 0);
        EXPECT_EQ(m_session->count(tables::FreeRoomsPushLease), 0);
        EXPECT_EQ(m_session->count(tables::FreeRoomsSent), 0);
        EXPECT_TRUE(freeRoomsRequests().isEmpty());
        for (const ActivityEntry& entry : ReadActivity(*m_session))
            EXPECT_NE(entry.kind, activity::FreeRooms) << entry.description.toStdString();
    }
}

} // namespace kestrin::test
