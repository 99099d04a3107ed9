#include "base/Money.h"
#include "books/ConfirmReservation.h"
#include "books/WebReservation.h"
#include "context/KestrinContext.h"
#include "intake/DownloadReservations.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <QFile>

using namespace kestrin;
using namespace Qt::StringLiterals;

namespace {

// Staff who give each room the first free room offered and print nothing.
class FirstFreeRoom : public test::ScriptedQuestions
{
public:
    // Records each room question's summary for later checks and answers with the first free room's
    // number, or "-" when no room is free.
    std::optional<QString> askRoom(const RoomQuestion& question) override
    {
        asked.append(question.summary);
        return question.freeRooms.isEmpty() ? u"-"_s : question.freeRooms.first().number;
    }
    // Lets the base record the question, then always answers no.
    std::optional<bool> askYesNo(const QString& question, const QString& title) override
    {
        ScriptedQuestions::askYesNo(question, title);
        return false;
    }
    QStringList asked;
};

// A guest request as an AlpineBits server sends it: one RoomStay per room.
struct GuestRequest
{
    QString id;
    QString status = u"Reserved"_s;
    // 14 builds a booking with stays and guests. Any other type gets only its identifier and
    // hotel; the cancellation offered below uses 15.
    int type = 14;
    QString surname = u"Bianchi"_s;
    struct Room
    {
        QString code = u"DBL"_s;
        QString start = u"2030-01-10"_s;
        QString end = u"2030-01-13"_s;
        QString total = u"301.00"_s;
        // One guest count per entry: the first is written with no age and each later one with Age
        // 8. So {2, 1} reads as two adults and a child.
        QList<int> counts{2};
        QString plan = u"BB"_s;
    };
    QList<Room> rooms{Room()};
    // A quote request: the window's earliest date and the nights, instead of a stay.
    QString windowStart;
    int windowNights = 0;

    QByteArray element() const
    {
        QString xml = uR"(<HotelReservation xmlns="http://www.opentravel.org/OTA/2003/05" )"
                      uR"(CreateDateTime="2026-12-12T09:00:00+01:00" ResStatus="%1">)"
                      uR"(<UniqueID Type="%2" ID="%3"/>)"_s.arg(status)
                          .arg(type)
                          .arg(id);
        if (type == 14) {
            xml += u"<RoomStays>"_s;
            for (const Room& room : rooms) {
                xml += u"<RoomStay>"_s;
                if (windowStart.isEmpty())
                    xml += uR"(<RoomTypes><RoomType RoomTypeCode="%1"/></RoomTypes>)"
                           uR"(<RatePlans><RatePlan RatePlanCode="%2"/></RatePlans>)"_s.arg(
                               room.code, room.plan);
                xml += u"<GuestCounts>"_s;
                for (qsizetype i = 0; i < room.counts.size(); ++i)
                    xml += i == 0 ? uR"(<GuestCount Count="%1"/>)"_s.arg(room.counts[i])
                                  : uR"(<GuestCount Count="%1" Age="8"/>)"_s.arg(room.counts[i]);
                xml += u"</GuestCounts>"_s;
                if (windowStart.isEmpty())
                    xml += uR"(<TimeSpan Start="%1" End="%2"/><Total AmountAfterTax="%3" )"
                           uR"(CurrencyCode="EUR"/>)"_s.arg(room.start, room.end, room.total);
                else
                    xml += uR"(<TimeSpan Duration="P%1N"><StartDateWindow EarliestDate="%2" )"
                           uR"(LatestDate="%2"/></TimeSpan>)"_s.arg(windowNights)
                               .arg(windowStart);
                xml += u"</RoomStay>"_s;
            }
            xml += u"</RoomStays>"_s;
            xml += uR"(<ResGuests><ResGuest><Profiles><ProfileInfo><Profile><Customer>)"
                   uR"(<PersonName><GivenName>Anna</GivenName><Surname>%1</Surname></PersonName>)"
                   uR"(<Email>anna@example.com</Email></Customer></Profile></ProfileInfo>)"
                   uR"(</Profiles></ResGuest></ResGuests>)"_s.arg(surname);
        }
        xml += uR"(<ResGlobalInfo><BasicPropertyInfo HotelCode="H7"/></ResGlobalInfo>)"
               uR"(</HotelReservation>)"_s;
        return xml.toUtf8();
    }
};

GuestRequest request(const QString& id, const QString& status = u"Reserved"_s, int type = 14)
{
    GuestRequest made;
    made.id = id;
    made.status = status;
    made.type = type;
    return made;
}

class AlpineBitsDownloadTest : public test::DemoHotelTest
{
protected:
    void SetUp() override
    {
        DemoHotelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (test::SimulatorProcess::alpineBitsProgramPath().isEmpty())
            GTEST_SKIP() << "the AlpineBits stand-in was not built (Qt HttpServer missing)";
        startStandIn();
    }

    void startStandIn(const QStringList& options = {})
    {
        standIn.stop();
        ASSERT_EQ(
            standIn.startAlpineBits(path(u"state"_s), QStringList{u"--hotel"_s, u"H7"_s} + options),
            QString());
    }

    KestrinContext context(test::ScriptedQuestions& staff)
    {
        KestrinContext c = downloadContext(staff);
        c.ini.Protocol = KestrinIni::EngineProtocol::AlpineBits;
        c.ini.AlpineBits.Push = false;
        c.ini.CaCertificates = test::SimulatorProcess::caCertificatesFile();
        c.settings.ServiceUrl = standIn.httpsUrl(u"/alpinebits"_s);
        c.settings.AccountName = u"kestrin"_s;
        c.settings.AccountPassword = u"kestrin"_s;
        c.settings.HotelCode = u"H7"_s;
        return c;
    }

    void offer(const GuestRequest& request)
    {
        // The file is named id-type.xml, the same name later looked for in acknowledged and
        // refused.
        writeFile(u"state/offered/%1-%2.xml"_s.arg(request.id).arg(request.type),
                  request.element());
    }

    QStringList stateFiles(const QString& folder) const
    {
        // Names only, sorted by name, so lists compare in a fixed order.
        return QDir(path(u"state/"_s + folder)).entryList({u"*.xml"_s}, QDir::Files, QDir::Name);
    }
    // The actions the stand-in received, in order.
    QStringList actionsReceived() const
    {
        QStringList actions;
        // The second space-separated word of each log line is taken as the action.
        for (const QString& line :
             QString::fromUtf8(readFile(u"state/received.log"_s)).split(u'\n', Qt::SkipEmptyParts))
            actions.append(line.section(u' ', 1, 1));
        return actions;
    }

    Record row(Session& session, const QString& npren)
    {
        // A missing row is a non-fatal failure and gives an empty Record, so the test goes on.
        const auto found =
            session.findFirst(tables::Reservations, Criteria().eq(fields::NPren, npren));
        EXPECT_TRUE(found.has_value()) << npren.toStdString();
        return found ? *found : Record();
    }

    test::SimulatorProcess standIn;
};

TEST_F(AlpineBitsDownloadTest, ABookingIsReadRegisteredAndAcknowledged)
{
    GuestRequest booking = request(u"AB-1001"_s);
    booking.rooms[0].counts = {2, 1};
    GuestRequest twoRooms = request(u"AB-1002"_s);
    twoRooms.surname = u"Verdi"_s;
    // A second room of two nights: its stay writes two price rows, and the reservation's amount
    // becomes 301.00 + 99.99 = 400.99.
    twoRooms.rooms.append(
        GuestRequest::Room{u"SGL"_s, u"2030-01-10"_s, u"2030-01-12"_s, u"99.99"_s, {1}, u"BB"_s});
    offer(booking);
    offer(twoRooms);

    FirstFreeRoom staff;
    KestrinContext c = context(staff);
    const DownloadSummary summary = DownloadReservations(c);

    EXPECT_TRUE(summary.exchangeError.isEmpty()) << summary.exchangeError.toStdString();
    EXPECT_EQ(summary.intake.read, 2);
    EXPECT_EQ(summary.intake.added, 2);
    EXPECT_EQ(summary.review.registered, 2);
    ASSERT_FALSE(staff.asked.isEmpty());
    EXPECT_TRUE(staff.asked.first().contains(u"diviso per le sue notti"_s))
        << "the review says where the nights' prices come from";
    // The handshake first, then the read, then one acknowledgement per registration.
    const QStringList actions = actionsReceived();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[0], u"OTA_Ping:Handshaking"_s);
    EXPECT_EQ(actions[1], u"OTA_Read:GuestRequests"_s);
    // Acknowledgements may come anywhere after the read, so only their presence is checked.
    EXPECT_TRUE(actions.mid(2).contains(u"OTA_NotifReport:GuestRequests"_s));
    EXPECT_EQ(stateFiles(u"offered"_s), QStringList());
    EXPECT_EQ(stateFiles(u"acknowledged"_s),
              (QStringList{u"AB-1001-14.xml"_s, u"AB-1002-14.xml"_s}));

    Session session(storeConfig());
    const Record first = row(session, u"AB-1001"_s);
    EXPECT_EQ(first.integer(fields::Registrata), Registrata::Handled);
    EXPECT_EQ(first.text(fields::DataFrom), u"20300110"_s);
    EXPECT_EQ(first.text(fields::DataTo), u"20300113"_s);
    EXPECT_EQ(first.text(fields::LastName), u"Bianchi"_s);
    EXPECT_EQ(first.money(u"Room1_QP"_s), Money::fromWhole(3)); // two adults and a child
    // 301.00 over three nights: whole cents, the cent left over on the last night.
    QStringList prices;
    for (const Record& night :
         session.findAll(tables::ReservationsPrice, Criteria().eq(fields::NPren, u"AB-1001"_s),
                         {fields::DayDate}))
        prices.append(night.text(fields::DayDate) + u' ' + night.text(fields::Price) + u' ' +
                      night.text(fields::RatePlan));
    // 100.33 × 3 = 300.99, so the last night takes 100.34. The stored text uses a decimal comma
    // and carries each night's rate plan.
    EXPECT_EQ(prices, (QStringList{u"20300110 100,33 BB"_s, u"20300111 100,33 BB"_s,
                                   u"20300112 100,34 BB"_s}));
    // Two rooms, each its own stay and price; the reservation's total is both.
    const Record second = row(session, u"AB-1002"_s);
    EXPECT_EQ(second.text(u"Room1"_s).trimmed(), u"DBL"_s);
    EXPECT_EQ(second.text(u"Room2"_s).trimmed(), u"SGL"_s);
    // Trimmed because the stored text may carry padding.
    EXPECT_EQ(second.text(fields::Amount).trimmed(), u"400,99"_s);
    EXPECT_EQ(session.count(tables::ReservationsPrice,
                            Criteria().eq(fields::NPren, u"AB-1002"_s).eq(fields::Room, u"SGL"_s)),
              2);
    // No queued acknowledgement is left, so each one was sent during the run.
    EXPECT_EQ(session.count(tables::PendingConfirmations), 0);
    // The answer kept in its own folder, named by its time and action.
    const QStringList kept =
        QDir(path(u"AlpineBits"_s)).entryList({u"*OTA_Read-GuestRequests.xml"_s}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(readFile(u"AlpineBits/"_s + kept.first())).contains(u"AB-1002"_s));
}

TEST_F(AlpineBitsDownloadTest, WhatTheIntakeSettlesIsAcknowledgedAtOnce)
{
    // A quote request with status Requested: it is stored and acknowledged without a staff review.
    GuestRequest quote = request(u"Q-1"_s, u"Requested"_s);
    quote.windowStart = u"2030-02-01"_s;
    quote.windowNights = 4;
    GuestRequest tooLong = request(u"AB-2001"_s);
    // A room code the intake refuses; the reason file beside the refused request names it.
    tooLong.rooms[0].code = u"SUPERIOR"_s;
    GuestRequest badDate = request(u"AB-2002"_s);
    // Month 13 and day 40 make the stay unreadable, so this booking is refused too.
    badDate.rooms[0].start = u"2030-13-40"_s;
    offer(quote);
    offer(tooLong);
    offer(badDate);

    FirstFreeRoom staff;
    KestrinContext c = context(staff);
    const DownloadSummary summary = DownloadReservations(c);

    EXPECT_EQ(summary.intake.read, 3);
    EXPECT_EQ(summary.intake.requests, 1);
    EXPECT_EQ(summary.intake.notRead.size(), 2);
    EXPECT_TRUE(staff.asked.isEmpty()) << "a request or an unreadable booking was reviewed";
    EXPECT_EQ(stateFiles(u"acknowledged"_s), QStringList{u"Q-1-14.xml"_s});
    EXPECT_EQ(stateFiles(u"refused"_s), (QStringList{u"AB-2001-14.xml"_s, u"AB-2002-14.xml"_s}));
    const QString why = QString::fromUtf8(readFile(u"state/refused/AB-2001-14.why"_s));
    EXPECT_TRUE(why.contains(u"SUPERIOR"_s)) << why.toStdString();

    Session session(storeConfig());
    const Record request = row(session, u"Q-1"_s);
    EXPECT_EQ(request.integer(fields::Registrata), Registrata::Requested);
    EXPECT_EQ(request.text(fields::DataFrom), u"20300201"_s);
    // The stay ends windowNights after the window's day: 1 February plus 4 nights is 5 February.
    EXPECT_EQ(request.text(fields::DataTo), u"20300205"_s);
    // The refused booking is still stored, marked NotRead.
    EXPECT_EQ(row(session, u"AB-2001"_s).integer(fields::Registrata), Registrata::NotRead);
    for (const WebReservation& r : ReadWebReservations(session)) {
        if (r.NPren == u"Q-1") {
            EXPECT_EQ(r.state, WebReservationState::Requested);
        }
    }
    EXPECT_EQ(session.count(tables::PendingConfirmations), 0);
}

TEST_F(AlpineBitsDownloadTest, ACancellationFindsItsBookingByTheWholeIdentifier)
{
    // Two bookings whose identifiers share their first nine characters.
    GuestRequest kept = request(u"AB-300000-1"_s);
    GuestRequest cancelled = request(u"AB-300000-2"_s);
    cancelled.surname = u"Neri"_s;
    offer(kept);
    offer(cancelled);
    FirstFreeRoom staff;
    KestrinContext c = context(staff);
    // Both bookings must be registered before the cancellation is offered.
    ASSERT_EQ(DownloadReservations(c).review.registered, 2);

    // Type 15 with status Cancelled, for the second identifier only.
    offer(request(u"AB-300000-2"_s, u"Cancelled"_s, 15));
    FirstFreeRoom again;
    KestrinContext next = context(again);
    // The second run's clock is fixed at 10:30 today.
    next.now = [] { return QDateTime(today(), QTime(10, 30)); };
    const DownloadSummary summary = DownloadReservations(next);
    EXPECT_EQ(summary.review.cancellations, 1);

    Session session(storeConfig());
    // A booking card is found by its voucher, which holds the full reservation identifier.
    const auto card = [&](const QString& voucher) {
        return session.findFirst(tables::SchedaPrenotazione, Criteria().eq(u"NVoucher"_s, voucher));
    };
    ASSERT_TRUE(card(u"AB-300000-1"_s));
    ASSERT_TRUE(card(u"AB-300000-2"_s));
    EXPECT_NE(card(u"AB-300000-1"_s)->text(u"TipoPrenotazione"_s), u"A"_s);
    // Only the card with the exact identifier takes "A"; the one sharing its first nine characters
    // keeps its type.
    EXPECT_EQ(card(u"AB-300000-2"_s)->text(u"TipoPrenotazione"_s), u"A"_s);
    EXPECT_TRUE(stateFiles(u"acknowledged"_s).contains(u"AB-300000-2-15.xml"_s));
    EXPECT_EQ(stateFiles(u"offered"_s), QStringList());
}

TEST_F(AlpineBitsDownloadTest, AnAcknowledgementThatFailsIsSentFromTheOutboxLater)
{
    {
        Session session(storeConfig());
        // Queued straight into the store at 9:00 today. The second entry carries a reason, and it
        // ends up refused rather than acknowledged.
        QueueAcknowledgementAt(session, u"AB-4001"_s, 14, QDateTime(today(), QTime(9, 0)));
        QueueAcknowledgementAt(session, u"AB-4002"_s, 14, QDateTime(today(), QTime(9, 0)),
                               u"nessuna camera assegnata"_s);
    }
    offer(request(u"AB-4001"_s));
    offer(request(u"AB-4002"_s));

    test::ScriptedQuestions staff;
    KestrinContext c = context(staff);
    // A wrong password makes every send fail. Each row then counts one attempt and keeps the
    // server's 401 in LastError.
    c.settings.AccountPassword = u"wrong"_s;
    {
        Session session(storeConfig());
        const PendingConfirmationsRun failed = SendPendingAcknowledgements(c, session);
        EXPECT_EQ(failed.stillPending, 2);
        const QList<Record> rows = session.findAll(tables::PendingConfirmations);
        ASSERT_EQ(rows.size(), 2);
        for (const Record& r : rows) {
            EXPECT_EQ(r.integer(fields::Attempts), 1);
            EXPECT_TRUE(r.text(fields::LastError).contains(u"401"_s))
                << r.text(fields::LastError).toStdString();
        }
    }
    EXPECT_EQ(stateFiles(u"acknowledged"_s), QStringList());

    // A fresh context has the right password, so the same rows are sent and removed.
    KestrinContext fixed = context(staff);
    Session session(storeConfig());
    const PendingConfirmationsRun sent = SendPendingAcknowledgements(fixed, session);
    EXPECT_EQ(sent.sent, 2);
    EXPECT_EQ(session.count(tables::PendingConfirmations), 0);
    EXPECT_EQ(stateFiles(u"acknowledged"_s), QStringList{u"AB-4001-14.xml"_s});
    EXPECT_EQ(stateFiles(u"refused"_s), QStringList{u"AB-4002-14.xml"_s});
}

// A day chosen by hand asks for what was made from that day's start on, read before or not.
TEST_F(AlpineBitsDownloadTest, AManualDayAsksFromItsStart)
{
    test::ScriptedQuestions staff;
    KestrinContext c = context(staff);
    // A date in the GG/MM/YYYY form the manual question takes.
    c.ManualDownloadDate = u"10/12/2026"_s;
    DownloadReservations(c);
    c.ManualDownloadDate.clear();
    DownloadReservations(c);
    // The test takes name order as the order of the two runs, so the first body found is the
    // manual run's.
    const QStringList reads =
        QDir(path(u"state/received"_s)).entryList({u"*.xml"_s}, QDir::Files, QDir::Name);
    QStringList starts;
    for (const QString& file : reads) {
        const QString xml = QString::fromUtf8(readFile(u"state/received/"_s + file));
        if (xml.contains(u"OTA_ReadRQ"_s))
            starts.append(xml.contains(u"SelectionCriteria"_s)
                              ? xml.section(u"Start=\""_s, 1, 1).section(u'"', 0, 0)
                              : u"none"_s);
    }
    ASSERT_EQ(starts.size(), 2);
    EXPECT_TRUE(starts[0].startsWith(u"2026-12-10T00:00:00"_s)) << starts[0].toStdString();
    // Without a manual day, the run sends no selection criteria at all.
    EXPECT_EQ(starts[1], u"none"_s);
}

// What stops a download is told in plain words, and nothing is stored.
TEST_F(AlpineBitsDownloadTest, AServerThatCannotBeReadFromFailsTheRun)
{
    struct Case
    {
        const char* name;
        QStringList standInOptions;
        QString password;
        QString hotel;
        QString said; // part of what the staff are told
    };
    const QList<Case> cases{
        {"refused login", {}, u"wrong"_s, u"H7"_s, u"utente e la password"_s},
        {"no read action",
         {u"--actions"_s, u"action_OTA_Ping,action_OTA_HotelInvCountNotif"_s},
         u"kestrin"_s,
         u"H7"_s,
         u"action_OTA_Read"_s},
        {"another hotel's code", {}, u"kestrin"_s, u"H8"_s, u"392"_s},
    };
    // Offered once before the loop. No run reads it, so it is still offered at the end.
    offer(request(u"AB-5001"_s));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        startStandIn(k.standInOptions);
        test::ScriptedQuestions staff;
        KestrinContext c = context(staff);
        c.settings.AccountPassword = k.password;
        c.settings.HotelCode = k.hotel;
        const DownloadSummary summary = DownloadReservations(c);
        EXPECT_TRUE(summary.outcome.failed);
        EXPECT_EQ(summary.intake.read, 0);
        // All messages shown are joined, so the words may appear in any one of them.
        EXPECT_TRUE(staff.messages().join(u'\n').contains(k.said))
            << staff.messages().join(u'\n').toStdString();
        Session session(storeConfig());
        EXPECT_EQ(session.count(tables::Reservations, Criteria().eq(fields::NPren, u"AB-5001"_s)),
                  0);
    }
    EXPECT_EQ(stateFiles(u"offered"_s), QStringList{u"AB-5001-14.xml"_s});
}

} // namespace
