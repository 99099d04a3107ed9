#include "availability/FreeRoomsSync.h"

#include "BooksFixture.h"
#include "activity/ActivityLog.h"
#include "availability/AvailabilityCall.h"
#include "availability/FreeRoomsChanges.h"
#include "availability/FreeRoomsLease.h"
#include "base/ProcessIdentity.h"
#include "context/KestrinContext.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"
#include "store/Transaction.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"
#include "web/ExchangeObserver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <functional>

using namespace kestrin;
using namespace kestrin::test;
using namespace Qt::StringLiterals;

namespace {

using Outcome = FreeRoomsSyncResult::Outcome;
const QDate Today(2026, 3, 9);
constexpr int Horizon = 10;

std::string text(const QString& s)
{
    return s.toStdString();
}

// Calls back at the first request a context sends: the moment it is inside its push.
struct RequestHook : ExchangeObserver
{
    std::function<void()> onRequest;
    void requestSent(const QString&) override
    {
        if (const auto call = std::exchange(onRequest, nullptr))
            call();
    }
    void answerReceived(const QString&) override {}
};

// The books of a small hotel (DBL 3 rooms, SGL 2, each mapped at level 1 to the engine type of
// the same name), the AlpineBits stand-in over HTTPS, and a Kestrin that pushes to it.
class FreeRoomsSyncTest : public TempWorkDirTest
{
protected:
    void SetUp() override
    {
        TempWorkDirTest::SetUp();
        if (IsSkipped())
            return;
        if (SimulatorProcess::alpineBitsProgramPath().isEmpty())
            GTEST_SKIP() << "the AlpineBits stand-in was not built (Qt HttpServer missing)";
        m_store = storeConfigIn(path(u"books"_s));
        m_books = std::make_unique<BooksFixture>(m_store);
        UpgradeSchema(session(), installSchema(u"KESTRIN.DBT"_s));
        m_books->addRoomType(u"DBL"_s, 3);
        m_books->addRoomType(u"SGL"_s, 2);
        for (const QString& type : {u"DBL"_s, u"SGL"_s})
            session().insert(tables::Rooms, {{u"NumeroHotel"_s, 1},
                                             {u"RoomsId"_s, type},
                                             {u"RoomsLevel"_s, 1},
                                             {u"TamsaRooms"_s, type}});
        startStandIn();
        configure(m_context, m_staff);
    }

    void startStandIn(const QStringList& options = {}, const QString& state = u"state"_s)
    {
        m_state = state;
        ASSERT_EQ(
            m_standIn.startAlpineBits(path(state), QStringList{u"--hotel"_s, u"H7"_s} + options),
            QString());
        m_context.settings.ServiceUrl = m_standIn.httpsUrl(u"/alpinebits"_s);
    }

    void configure(KestrinContext& context, ScriptedQuestions& staff)
    {
        context.workDir = m_store.workDir;
        if (usesPostgres()) {
            context.ini.DatabaseBackend = u"postgresql"_s;
            context.ini.DatabaseConnection = m_store.connection;
        }
        context.ini.Protocol = KestrinIni::EngineProtocol::AlpineBits;
        context.ini.AlpineBits.HorizonDays = Horizon;
        context.ini.CaCertificates = SimulatorProcess::caCertificatesFile();
        context.ini.TimeoutSeconds = 20;
        context.settings.ServiceUrl = m_standIn.httpsUrl(u"/alpinebits"_s);
        context.settings.AccountName = u"kestrin"_s;
        context.settings.AccountPassword = u"kestrin"_s;
        context.settings.HotelCode = u"H7"_s;
        context.questions = &staff;
        context.now = [this] { return m_now; };
    }

    Session& session() { return m_books->session(); }

    // A booking written straight into the books, as Tamsa writes a telephone booking: card,
    // room and day counts, and nothing queued for the engine.
    void bookInTamsa(qint32 number, const QString& room, const QString& arrival,
                     const QString& departure, const QString& type = u"DBL"_s)
    {
        m_books->addCard({number});
        BooksFixture::Room stay = BooksFixture::room(number, room, arrival, departure);
        stay.type = type;
        m_books->addRoom(stay);
        ScriptedQuestions staff;
        ASSERT_EQ(m_books->update(staff, number, AvailabilityDirection::Add),
                  AvailabilityResult::Updated);
    }

    // The same booking made by a Kestrin desk: its change queued in the unit of work.
    void bookAndQueue(Session& on, const KestrinContext& context, qint32 number,
                      const QString& room, const QString& arrival, const QString& departure)
    {
        bookInTamsa(number, room, arrival, departure);
        Transaction unit(on);
        QueueCardFreeRooms(on, context.ini, number, context.now());
        unit.commit();
    }

    // What the engine holds for a type, night by night from Today over the horizon (-1: never
    // told).
    QList<int> engineHolds(const QString& type = u"DBL"_s)
    {
        const QJsonObject nights =
            QJsonDocument::fromJson(readFile(m_state + u"/free-rooms.json"_s))
                .object()[type]
                .toObject();
        QList<int> counts;
        for (int i = 0; i < Horizon; ++i)
            counts.append(nights.value(Today.addDays(i).toString(Qt::ISODate)).toInt(-1));
        return counts;
    }

    QStringList requestsReceived() const
    {
        return QDir(path(m_state + u"/received"_s)).entryList(QDir::Files, QDir::Name);
    }
    QByteArray lastRequest() const
    {
        const QStringList files = requestsReceived();
        return files.isEmpty() ? QByteArray() : readFile(m_state + u"/received/"_s + files.last());
    }

    QStringList freeRoomsLogged()
    {
        QStringList lines;
        for (const ActivityEntry& entry : ReadActivity(session()))
            if (entry.kind == activity::FreeRooms)
                lines.append(entry.description);
        return lines;
    }

    StoreConfig m_store;
    std::unique_ptr<BooksFixture> m_books;
    SimulatorProcess m_standIn;
    QString m_state;
    QDateTime m_now{Today, QTime(8, 0)};
    ScriptedQuestions m_staff;
    KestrinContext m_context;
};

const QList<int> AllFree{3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

} // namespace

// A booking Tamsa writes by itself queues nothing: the comparison at the end of the run finds it
// and tells the engine that night's change alone.
TEST_F(FreeRoomsSyncTest, ABookingMadeInTamsaReachesTheEngineAtTheRunsComparison)
{
    const FreeRoomsSyncResult first = SyncFreeRooms(m_context);
    ASSERT_EQ(first.outcome, Outcome::Sent) << text(first.problem);
    EXPECT_TRUE(first.completeSet); // the first push of the process
    EXPECT_EQ(engineHolds(), AllFree);
    EXPECT_EQ(engineHolds(u"SGL"_s), QList<int>(Horizon, 2));
    const qsizetype before = requestsReceived().size();

    bookInTamsa(4711, u"101"_s, u"20260310"_s, u"20260312"_s);
    EXPECT_EQ(SendFreeRoomsChanges(m_context).outcome, Outcome::NothingToSend);
    EXPECT_EQ(requestsReceived().size(), before);

    const FreeRoomsSyncResult run = SyncFreeRooms(m_context);
    ASSERT_EQ(run.outcome, Outcome::Sent) << text(run.problem);
    EXPECT_FALSE(run.completeSet);
    EXPECT_EQ(run.periods, 1);
    EXPECT_EQ(engineHolds(), (QList<int>{3, 2, 2, 3, 3, 3, 3, 3, 3, 3}));
    const QByteArray sent = lastRequest();
    EXPECT_TRUE(sent.contains(R"(Start="2026-03-10" End="2026-03-11")")) << sent.toStdString();
    EXPECT_FALSE(sent.contains("CompleteSet"));
    EXPECT_FALSE(sent.contains("SGL"));

    // Told once: the next comparison has nothing to say.
    EXPECT_EQ(SyncFreeRooms(m_context).outcome, Outcome::NothingToSend);
    EXPECT_EQ(requestsReceived().size(), before + 1);
    EXPECT_EQ(freeRoomsLogged(), (QStringList{u"Inviato l'elenco completo (periodi: 2)"_s,
                                              u"Inviate le variazioni (periodi: 1)"_s}));
    EXPECT_TRUE(m_staff.messages().isEmpty()) << text(m_staff.messages().join(u'\n'));
}

// A complete set goes out at the first push of the process, at the first after midnight and
// when the server asks for one, also when what was queued named one type only; in between,
// only what changed.
TEST_F(FreeRoomsSyncTest, ACompleteSetWhenOneIsDue)
{
    bookAndQueue(session(), m_context, 4711, u"101"_s, u"20260310"_s, u"20260311"_s);
    FreeRoomsSyncResult sent = SendFreeRoomsChanges(m_context);
    ASSERT_EQ(sent.outcome, Outcome::Sent) << text(sent.problem);
    EXPECT_TRUE(sent.completeSet);
    EXPECT_TRUE(lastRequest().contains("CompleteSet"));
    EXPECT_EQ(engineHolds(u"SGL"_s), QList<int>(Horizon, 2)); // every type, not the one queued
    EXPECT_TRUE(ReadFreeRoomsChanges(session()).isEmpty());

    bookAndQueue(session(), m_context, 4712, u"102"_s, u"20260312"_s, u"20260313"_s);
    sent = SendFreeRoomsChanges(m_context);
    ASSERT_EQ(sent.outcome, Outcome::Sent) << text(sent.problem);
    EXPECT_FALSE(sent.completeSet);
    EXPECT_FALSE(lastRequest().contains("CompleteSet"));
    EXPECT_FALSE(lastRequest().contains("SGL"));
    EXPECT_EQ(engineHolds(), (QList<int>{3, 2, 3, 2, 3, 3, 3, 3, 3, 3}));

    // Past midnight.
    m_now = QDateTime(Today.addDays(1), QTime(0, 5));
    bookAndQueue(session(), m_context, 4713, u"103"_s, u"20260315"_s, u"20260316"_s);
    sent = SendFreeRoomsChanges(m_context);
    ASSERT_EQ(sent.outcome, Outcome::Sent) << text(sent.problem);
    EXPECT_TRUE(sent.completeSet);
    EXPECT_TRUE(lastRequest().contains("CompleteSet"));
    EXPECT_TRUE(lastRequest().contains(R"(InvTypeCode="SGL")"));
    EXPECT_TRUE(lastRequest().contains(R"(Start="2026-03-10")")); // the new day's horizon

    // The server has lost its figures and asks for all of them.
    ASSERT_TRUE(QFile::remove(path(u"state/free-rooms.json"_s)));
    const qsizetype before = requestsReceived().size();
    bookAndQueue(session(), m_context, 4714, u"104"_s, u"20260317"_s, u"20260318"_s);
    sent = SendFreeRoomsChanges(m_context);
    ASSERT_EQ(sent.outcome, Outcome::Sent) << text(sent.problem);
    EXPECT_TRUE(sent.completeSet);
    ASSERT_EQ(requestsReceived().size(), before + 2); // the delta refused, then the set
    EXPECT_FALSE(
        readFile(u"state/received/"_s + requestsReceived()[before]).contains("CompleteSet"));
    EXPECT_TRUE(lastRequest().contains("CompleteSet"));
    EXPECT_FALSE(m_context.alpineBits.completeSetAsked);
    const QJsonObject dbl =
        QJsonDocument::fromJson(readFile(u"state/free-rooms.json"_s)).object()[u"DBL"_s].toObject();
    EXPECT_EQ(dbl.value(u"2026-03-10"_s).toInt(-1), 2);
    EXPECT_EQ(dbl.value(u"2026-03-11"_s).toInt(-1), 3);
    EXPECT_EQ(dbl.value(u"2026-03-15"_s).toInt(-1), 2);
    EXPECT_EQ(dbl.value(u"2026-03-17"_s).toInt(-1), 2);
    EXPECT_TRUE(m_staff.messages().isEmpty()) << text(m_staff.messages().join(u'\n'));
}

// What a server takes decides what it is told: changes only, complete sets only, or nothing.
TEST_F(FreeRoomsSyncTest, WhatTheServerTakesDecidesWhatItIsTold)
{
    const QString categories = u"OTA_HotelInvCountNotif_accept_categories"_s;
    const struct
    {
        const char* name;
        QStringList options;
        QList<Outcome> outcomes; // of the first comparison, and of one after a booking
        QList<bool> completeSets;
    } cases[] = {
        {"changes only",
         {u"--free-rooms-supports"_s, categories + u",OTA_HotelInvCountNotif_accept_deltas"_s},
         {Outcome::Sent, Outcome::Sent},
         {false, false}},
        {"complete sets only",
         {u"--free-rooms-supports"_s,
          categories + u",OTA_HotelInvCountNotif_accept_complete_set"_s},
         {Outcome::Sent, Outcome::Sent},
         {true, true}},
        {"no free rooms",
         {u"--actions"_s, u"action_OTA_Ping,action_OTA_Read"_s},
         {Outcome::NotAccepted, Outcome::NotAccepted},
         {false, false}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_standIn.stop();
        startStandIn(c.options, u"state-%1"_s.arg(++n));
        session().removeWhere(tables::FreeRoomsSent, {});
        session().removeWhere(tables::FreeRoomsCompleteSets, {});
        ScriptedQuestions staff;
        KestrinContext context;
        configure(context, staff);

        const FreeRoomsSyncResult first = SyncFreeRooms(context);
        EXPECT_EQ(first.outcome, c.outcomes[0]) << text(first.problem);
        EXPECT_EQ(first.completeSet, c.completeSets[0]);
        // One night each case, after those of the cases before.
        const QDate night = Today.addDays(n);
        bookAndQueue(session(), context, 4711 + n, u"10%1"_s.arg(n), night.toString(u"yyyyMMdd"_s),
                     night.addDays(1).toString(u"yyyyMMdd"_s));
        const FreeRoomsSyncResult second = SendFreeRoomsChanges(context);
        EXPECT_EQ(second.outcome, c.outcomes[1]) << text(second.problem);
        EXPECT_EQ(second.completeSet, c.completeSets[1]);
        EXPECT_TRUE(ReadFreeRoomsChanges(session()).isEmpty());
        // Nothing changed since: nothing is sent, whatever the server takes.
        const qsizetype before = requestsReceived().size();
        EXPECT_NE(SyncFreeRooms(context).outcome, Outcome::Sent);
        EXPECT_EQ(requestsReceived().size(), before);

        if (c.outcomes[0] == Outcome::NotAccepted) {
            EXPECT_EQ(requestsReceived().size(), 1); // the handshake alone
            const QStringList told = staff.textsShown(u"warn"_s);
            ASSERT_EQ(told.size(), 1) << text(told.join(u'\n')); // once a day
            EXPECT_TRUE(told[0].contains(u"action_OTA_HotelInvCountNotif")) << text(told[0]);
            EXPECT_FALSE(told[0].contains(u"action_OTA_Read")) << text(told[0]);
        } else {
            QList<int> expected = AllFree;
            for (int i = 1; i <= n; ++i)
                expected[i] = 2;
            EXPECT_EQ(engineHolds(), expected);
            EXPECT_TRUE(staff.messages().isEmpty()) << text(staff.messages().join(u'\n'));
        }
    }
}

// The engine's warnings and errors reach the staff and the activity log; what it refused, or
// never received, stays queued and goes with the next push.
TEST_F(FreeRoomsSyncTest, TheEnginesWordsAreShownAndNothingRefusedIsLost)
{
    ASSERT_EQ(SyncFreeRooms(m_context).outcome, Outcome::Sent);

    writeFile(u"state/free-rooms-warning.txt"_s, "dates too far ahead");
    bookAndQueue(session(), m_context, 4711, u"101"_s, u"20260310"_s, u"20260311"_s);
    EXPECT_EQ(SendFreeRoomsChanges(m_context).outcome, Outcome::Sent);
    ASSERT_EQ(m_staff.textsShown(u"warn"_s).size(), 1);
    EXPECT_TRUE(m_staff.textsShown(u"warn"_s)[0].contains(u"dates too far ahead"));
    EXPECT_TRUE(freeRoomsLogged().contains(u"Avviso del motore: dates too far ahead"_s));
    ASSERT_TRUE(QFile::remove(path(u"state/free-rooms-warning.txt"_s)));

    writeFile(u"state/free-rooms-error.txt"_s, "hotel closed for maintenance");
    bookAndQueue(session(), m_context, 4712, u"102"_s, u"20260313"_s, u"20260314"_s);
    const FreeRoomsSyncResult refused = SendFreeRoomsChanges(m_context);
    EXPECT_EQ(refused.outcome, Outcome::NotSent);
    EXPECT_TRUE(refused.problem.contains(u"hotel closed for maintenance")) << text(refused.problem);
    ASSERT_EQ(m_staff.textsShown(u"warn"_s).size(), 2);
    EXPECT_TRUE(m_staff.textsShown(u"warn"_s)[1].contains(u"hotel closed for maintenance"));
    EXPECT_TRUE(freeRoomsLogged().last().startsWith(u"Non inviate: "_s));
    EXPECT_TRUE(freeRoomsLogged().last().contains(u"hotel closed for maintenance"_s));
    EXPECT_EQ(ReadFreeRoomsChanges(session()).size(), 1);
    EXPECT_EQ(engineHolds()[4], 3);
    ASSERT_TRUE(QFile::remove(path(u"state/free-rooms-error.txt"_s)));

    // The engine unreachable: the same.
    m_standIn.stop();
    bookAndQueue(session(), m_context, 4713, u"103"_s, u"20260316"_s, u"20260317"_s);
    EXPECT_EQ(SendFreeRoomsChanges(m_context).outcome, Outcome::NotSent);
    EXPECT_EQ(ReadFreeRoomsChanges(session()).size(), 2);
    EXPECT_EQ(m_staff.textsShown(u"warn"_s).size(), 3);

    startStandIn();
    const FreeRoomsSyncResult again = SendFreeRoomsChanges(m_context);
    ASSERT_EQ(again.outcome, Outcome::Sent) << text(again.problem);
    EXPECT_TRUE(ReadFreeRoomsChanges(session()).isEmpty());
    EXPECT_EQ(engineHolds(), (QList<int>{3, 2, 3, 3, 2, 3, 3, 2, 3, 3}));
}

// Push off, or a Velmora folder: nothing is queued, nothing sent, nothing written.
TEST_F(FreeRoomsSyncTest, AFolderThatDoesNotPushQueuesAndSendsNothing)
{
    for (const bool velmora : {false, true}) {
        SCOPED_TRACE(velmora ? "Velmora" : "Push = off");
        m_context.ini.Protocol =
            velmora ? KestrinIni::EngineProtocol::Velmora : KestrinIni::EngineProtocol::AlpineBits;
        m_context.ini.AlpineBits.Push = velmora;
        bookAndQueue(session(), m_context, velmora ? 4711 : 4712, u"101"_s, u"20260310"_s,
                     u"20260311"_s);
        {
            Transaction unit(session());
            QueueFreeRoomsChange(session(), m_context.ini, u"DBL"_s, Today, Today, m_now);
            unit.commit();
        }
        EXPECT_EQ(session().count(tables::FreeRoomsChanges), 0);
        EXPECT_EQ(SendFreeRoomsChanges(m_context).outcome, Outcome::Off);
        EXPECT_EQ(SyncFreeRooms(m_context).outcome, Outcome::Off);
        EXPECT_EQ(session().count(tables::FreeRoomsPushLease), 0);
        EXPECT_EQ(session().count(tables::FreeRoomsSent), 0);
        EXPECT_TRUE(requestsReceived().isEmpty());
        EXPECT_TRUE(freeRoomsLogged().isEmpty());
    }
}

// Two Kestrins on one store: while one pushes, the other sends nothing and leaves its change
// queued; the first sends it once its own push is done.
TEST_F(FreeRoomsSyncTest, TwoKestrinsOnOneStorePushOneAtATime)
{
    ScriptedQuestions otherStaff;
    KestrinContext other;
    configure(other, otherStaff);
    Session otherSession(m_store);
    ASSERT_EQ(SyncFreeRooms(m_context).outcome, Outcome::Sent);

    RequestHook hook;
    std::optional<FreeRoomsSyncResult> otherSent;
    hook.onRequest = [&] {
        // The first Kestrin is inside its push: the other registers a booking meanwhile.
        bookAndQueue(otherSession, other, 4712, u"102"_s, u"20260313"_s, u"20260314"_s);
        otherSent = SendFreeRoomsChanges(other, otherSession);
        // Its own change, and the one being pushed, which goes once the engine has taken it.
        EXPECT_EQ(ReadFreeRoomsChanges(otherSession).size(), 2);
    };
    m_context.observer = &hook;
    bookAndQueue(session(), m_context, 4711, u"101"_s, u"20260310"_s, u"20260311"_s);
    const FreeRoomsSyncResult sent = SendFreeRoomsChanges(m_context);

    ASSERT_TRUE(otherSent.has_value());
    EXPECT_EQ(otherSent->outcome, Outcome::HeldElsewhere);
    EXPECT_TRUE(otherStaff.messages().isEmpty());
    ASSERT_EQ(sent.outcome, Outcome::Sent) << text(sent.problem);
    EXPECT_TRUE(ReadFreeRoomsChanges(session()).isEmpty());
    EXPECT_EQ(engineHolds(), (QList<int>{3, 2, 3, 3, 2, 3, 3, 3, 3, 3}));

    // With nobody pushing, the other one pushes itself.
    bookAndQueue(otherSession, other, 4713, u"103"_s, u"20260316"_s, u"20260317"_s);
    const FreeRoomsSyncResult own = SendFreeRoomsChanges(other, otherSession);
    EXPECT_EQ(own.outcome, Outcome::Sent) << text(own.problem);
    EXPECT_EQ(engineHolds()[7], 2);
}

// Whose lease stands: another's until it expires or its process (on this machine) is gone.
TEST_F(FreeRoomsSyncTest, ALeaseStandsUntilItExpiresOrItsHolderIsGone)
{
    const QString host = QSysInfo::machineHostName();
    const QDateTime now = m_now;
    const QString stamp = u"yyyyMMddHHmmss"_s;
    const struct
    {
        const char* name;
        QString holder;
        QString process;
        QDateTime expires;
        bool claimed;
    } cases[] = {
        {"another machine's, running", u"desk2/77/1"_s, u"boot/77/5"_s, now.addSecs(60), false},
        {"another machine's, expired", u"desk2/77/1"_s, u"boot/77/5"_s, now.addSecs(-1), true},
        {"this machine's, process gone", host + u"/77/1"_s, u"another-boot/77/5"_s,
         now.addSecs(600), true},
        {"this machine's, running", host + u"/77/1"_s, ThisProcessIdentity(), now.addSecs(600),
         false},
        {"our own", u"me/1/1"_s, ThisProcessIdentity(), now.addSecs(600), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClaimFreeRoomsLease(session(), c.holder, now, 60).held);
        session().updateWhere(
            tables::FreeRoomsPushLease, {},
            {{u"Process"_s, c.process}, {u"ExpiresAt"_s, c.expires.toString(stamp)}});
        const FreeRoomsLease lease = ClaimFreeRoomsLease(session(), u"me/1/1"_s, now, 60);
        EXPECT_EQ(lease.held, c.claimed);
        if (!c.claimed) {
            EXPECT_EQ(lease.holder, c.holder);
        }
        ReleaseFreeRoomsLease(session(), c.holder);
        ReleaseFreeRoomsLease(session(), u"me/1/1"_s);
    }
    EXPECT_EQ(session().count(tables::FreeRoomsPushLease), 1);
}
