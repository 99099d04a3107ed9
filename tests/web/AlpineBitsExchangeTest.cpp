// AlpineBits requests over HTTPS to the stand-in server: the form, the authentication and the
// headers as they arrive, and the answers of each action.
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"
#include "web/AlpineBitsCapabilities.h"
#include "web/AlpineBitsHandshake.h"
#include "web/AlpineBitsMessages.h"
#include "web/AlpineBitsResponse.h"
#include "web/AsyncExchange.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

// A fixed moment with a one-hour offset (3600 s), so timestamps in the messages do not depend on
// when the test runs.
const QDateTime Now(QDate(2026, 12, 14), QTime(10, 10), QTimeZone(3600));

// Fixture that runs the simulator process over HTTPS, with its state directory inside the
// temporary work dir. The process writes what it receives and decides into that directory
// (received.log, received/, offered/, acknowledged/, refused/, events.log), and the tests read
// those files back.
class AlpineBitsExchangeTest : public TempWorkDirTest
{
protected:
    // Always starts the server with the same user, password and hotel code H7; a test's extra
    // options are appended after them. startAlpineBits returns an error text, so an empty string
    // means it started.
    void startStandIn(const QStringList& options = {})
    {
        ASSERT_EQ(m_standIn.startAlpineBits(path(u"state"_s),
                                            QStringList{u"--user"_s, u"hotel7"_s, u"--password"_s,
                                                        u"p&ss:w0rd"_s, u"--hotel"_s, u"H7"_s} +
                                                options),
                  QString());
    }

    // The password defaults to the one the server was started with; a test passes another only to
    // see the login refused. Version and client id are fixed, so the server's log line can be
    // compared exactly.
    AlpineBitsForm form(const QString& action, const QByteArray& request,
                        const QString& password = u"p&ss:w0rd"_s) const
    {
        return {action, request, u"hotel7"_s, password, u"2022-10"_s, u"Kestrin/test"_s};
    }

    // Runs one exchange to the end on a local event loop.
    Exchange post(AlpineBitsForm sent)
    {
        const ExchangeOptions options = SimulatorProcess::trustingOptions();
        AsyncExchange exchange(m_standIn.httpsUrl(u"/alpinebits"_s), std::move(sent), options);
        QEventLoop loop;
        QObject::connect(&exchange, &AsyncExchange::finished, &loop, &QEventLoop::quit);
        exchange.start();
        // finished may already have been emitted during start(). Entering loop.exec() then would
        // wait for a signal that never comes again, so the loop only runs while the exchange is
        // still open.
        if (!exchange.isFinished())
            loop.exec();
        return exchange.result();
    }

    // Posts the form, expects the transport to succeed, then parses the bytes, requiring root as
    // the answer's root element.
    alpinebits::Response answerOf(AlpineBitsForm sent, const QString& root)
    {
        const Exchange exchange = post(std::move(sent));
        EXPECT_FALSE(exchange.failed) << exchange.text.toStdString();
        return alpinebits::ReadResponse(exchange.bytes, root);
    }

    // Builds the XML of one reservation the server will offer when placed in state/offered. Type
    // 14 is used for reservations and 15 for cancellations, matching what the acknowledgements
    // send back.
    QByteArray offered(const QString& id, const QString& type = u"14"_s) const
    {
        return QStringLiteral("<HotelReservation xmlns=\"http://www.opentravel.org/OTA/2003/05\" "
                              "CreateDateTime=\"2026-12-14T09:00:00+01:00\" ResStatus=\"Reserved\">"
                              "<UniqueID Type=\"%1\" ID=\"%2\"/></HotelReservation>")
            .arg(type, id)
            .toUtf8();
    }

    // Restarted per case in the handshake test, so each case's options apply.
    SimulatorProcess m_standIn;
};

TEST_F(AlpineBitsExchangeTest, TheFormArrivesAsMultipartWithTheAccountAndTheVersionHeaders)
{
    // No options after the account, so the server supports everything it can.
    startStandIn();
    // The request carries the program's whole offer as JSON, stamped with Now.
    const QByteArray request =
        alpinebits::HandshakeRequest(alpinebits::KestrinOffer().toJson(), Now);
    const Exchange exchange = post(form(alpinebits::HandshakeAction, request));
    ASSERT_FALSE(exchange.failed) << exchange.text.toStdString();
    // Kept whole: an AlpineBits answer is never narrowed to a Result element.
    EXPECT_FALSE(exchange.narrowed);
    // Parsed with the root the handshake answer is expected to have; any problem text fails the
    // test.
    const alpinebits::Response answer = alpinebits::ReadResponse(exchange.bytes, u"OTA_PingRS"_s);
    ASSERT_TRUE(answer.problem.isEmpty()) << answer.problem.toStdString();
    ASSERT_TRUE(answer.handshakeJson());
    // The agreed actions equal the full offer because this server supports all of them.
    const auto agreed =
        alpinebits::Capabilities::fromJson(*answer.handshakeJson(), alpinebits::Version202210);
    ASSERT_TRUE(agreed);
    EXPECT_EQ(agreed->actions, alpinebits::KestrinOffer().actions);

    // The stand-in accepted the login and read both parts; what it received is what was sent.
    EXPECT_EQ(readFile(u"state/received.log"_s),
              "1 OTA_Ping:Handshaking version=2022-10 client=Kestrin/test "
              "content-type=multipart/form-data\n");
    // The server saved the request part byte for byte as it arrived.
    EXPECT_EQ(readFile(u"state/received/0001.xml"_s), request);
}

TEST_F(AlpineBitsExchangeTest, TheHandshakeNamesOnlyWhatBothSidesSupport)
{
    // The server accepts only ping and read.
    startStandIn({u"--actions"_s, u"action_OTA_Ping,action_OTA_Read"_s});
    const alpinebits::Response answer =
        answerOf(form(alpinebits::HandshakeAction,
                      alpinebits::HandshakeRequest(alpinebits::KestrinOffer().toJson(), Now)),
                 u"OTA_PingRS"_s);
    ASSERT_TRUE(answer.handshakeJson());
    const auto agreed =
        alpinebits::Capabilities::fromJson(*answer.handshakeJson(), alpinebits::Version202210);
    ASSERT_TRUE(agreed);
    // Read is in both offers and is kept; free rooms are offered only by the program and so are
    // dropped.
    EXPECT_TRUE(agreed->has(alpinebits::names::Read));
    EXPECT_FALSE(agreed->has(alpinebits::names::FreeRooms));
}

// What Kestrin may do follows from what the server agreed to, and each thing it needs and the
// server does not offer is one line for the staff.
TEST_F(AlpineBitsExchangeTest, TheHandshakeDecidesWhatIsReadAndHowTheFreeRoomsAreSent)
{
    using alpinebits::PushMode;
    // Support names the server may list for the free-rooms action, combined per case below.
    const QString categories = u"OTA_HotelInvCountNotif_accept_categories"_s;
    const QString deltas = u"OTA_HotelInvCountNotif_accept_deltas"_s;
    const QString complete = u"OTA_HotelInvCountNotif_accept_complete_set"_s;
    // Each row gives the server's options, whether the program wants to push free rooms, and the
    // expected outcome. For example, categories plus complete sets without deltas gives
    // CompleteSets with one missing line, for the deltas. Categories alone gives None with one
    // missing line. Deltas plus complete sets without categories gives None even though
    // completeSets is true.
    const struct
    {
        QStringList server;
        bool pushWanted;
        bool canRead;
        PushMode push;
        bool completeSets;
        qsizetype missing;
    } cases[] = {
        {{}, true, true, PushMode::Deltas, true, 0},
        {{}, false, true, PushMode::None, false, 0},
        {{u"--actions"_s, u"action_OTA_Ping,action_OTA_Read"_s},
         true,
         true,
         PushMode::None,
         false,
         1},
        {{u"--actions"_s, u"action_OTA_Ping,action_OTA_HotelInvCountNotif"_s},
         true,
         false,
         PushMode::Deltas,
         true,
         1},
        {{u"--free-rooms-supports"_s, categories + u',' + complete},
         true,
         true,
         PushMode::CompleteSets,
         true,
         1},
        {{u"--free-rooms-supports"_s, categories + u',' + deltas},
         true,
         true,
         PushMode::Deltas,
         false,
         0},
        {{u"--free-rooms-supports"_s, categories}, true, true, PushMode::None, false, 1},
        {{u"--free-rooms-supports"_s, deltas + u',' + complete},
         true,
         true,
         PushMode::None,
         true,
         1},
    };
    // The server is stopped and restarted for every case, since its supported actions are fixed at
    // start.
    for (const auto& c : cases) {
        // Printed with each failed check, so the failing case can be told apart.
        const QString label = c.server.join(u' ') + (c.pushWanted ? u" push"_s : u" no push"_s);
        m_standIn.stop();
        startStandIn(c.server);
        // Handshake talks to the account and decides what may be done; problem is empty even when
        // some things are missing, since those are listed in missing.
        const alpinebits::HandshakeOutcome outcome =
            alpinebits::Handshake(m_standIn.alpineBitsAccount(u"hotel7"_s, u"p&ss:w0rd"_s, u"H7"_s),
                                  SimulatorProcess::trustingOptions(), Now, c.pushWanted);
        ASSERT_TRUE(outcome.problem.isEmpty()) << outcome.problem.toStdString();
        EXPECT_EQ(outcome.canRead, c.canRead) << label.toStdString();
        EXPECT_EQ(outcome.push, c.push) << label.toStdString();
        EXPECT_EQ(outcome.completeSets, c.completeSets) << label.toStdString();
        // Only the count of missing lines is checked; their text is printed when it differs.
        EXPECT_EQ(outcome.missing.size(), c.missing)
            << label.toStdString() << ": " << outcome.missing.join(u" | ").toStdString();
    }

    // A refused login is said as such, without the password.
    const alpinebits::HandshakeOutcome refused = alpinebits::Handshake(
        m_standIn.alpineBitsAccount(u"hotel7"_s, u"guessed-secret"_s, u"H7"_s),
        SimulatorProcess::trustingOptions(), Now, true);
    // A wrong password leaves nothing agreed, and the problem names HTTP 401 without repeating the
    // password.
    EXPECT_FALSE(refused.agreed);
    EXPECT_TRUE(refused.problem.contains(u"HTTP 401")) << refused.problem.toStdString();
    EXPECT_FALSE(refused.problem.contains(u"guessed-secret"));
}

TEST_F(AlpineBitsExchangeTest, ARefusedLoginOrAnUnknownActionFailsWithoutShowingThePassword)
{
    startStandIn();
    const Exchange refused =
        post(form(alpinebits::ReadAction, alpinebits::ReadRequest(u"H7"_s, std::nullopt, Now),
                  u"wrong-secret"_s));
    // The failure text starts with the status code and must not contain the password that was
    // sent.
    EXPECT_TRUE(refused.failed);
    EXPECT_TRUE(refused.text.startsWith(u"Error: 401")) << refused.text.toStdString();
    EXPECT_FALSE(refused.text.contains(u"wrong-secret"));
    // No received.log exists because the server refused the login before reading the form.
    EXPECT_FALSE(QFile::exists(path(u"state/received.log"_s))); // refused before reading it

    // An action the server does not know gets status 400, even with valid credentials.
    const Exchange unknown = post(form(u"OTA_Nothing:Here"_s, "<x/>"));
    EXPECT_TRUE(unknown.failed);
    EXPECT_TRUE(unknown.text.startsWith(u"Error: 400")) << unknown.text.toStdString();
}

TEST_F(AlpineBitsExchangeTest, GuestRequestsAreServedUntilAcknowledged)
{
    startStandIn();
    // Two offers: a reservation with the default type and a cancellation of type 15.
    writeFile(u"state/offered/a.xml"_s, offered(u"R1"_s));
    writeFile(u"state/offered/b.xml"_s, offered(u"C2"_s, u"15"_s));
    const QByteArray read = alpinebits::ReadRequest(u"H7"_s, std::nullopt, Now);

    // Until acknowledged, every read returns both offers.
    const Exchange first = post(form(alpinebits::ReadAction, read));
    ASSERT_FALSE(first.failed) << first.text.toStdString();
    EXPECT_TRUE(alpinebits::ReadResponse(first.bytes, u"OTA_ResRetrieveRS"_s).success);
    EXPECT_TRUE(first.bytes.contains(R"(<UniqueID Type="14" ID="R1"/>)"));
    EXPECT_TRUE(first.bytes.contains(R"(<UniqueID Type="15" ID="C2"/>)"));

    // Taken with the default fields; the other is refused with code 450 and a reason.
    alpinebits::Acknowledgement taken;
    taken.id = u"R1"_s;
    alpinebits::Acknowledgement refusedOne{u"C2"_s, alpinebits::Acknowledgement::Cancellation,
                                           false, 450, u"no such booking"_s};
    EXPECT_TRUE(answerOf(form(alpinebits::AcknowledgeAction,
                              alpinebits::AcknowledgementRequest({taken, refusedOne}, Now)),
                         u"OTA_NotifReportRS"_s)
                    .success);

    // After the acknowledgement neither offer is returned. The taken one moved to acknowledged/,
    // and the refused one left a .why file holding the code and the reason separated by one space.
    const Exchange second = post(form(alpinebits::ReadAction, read));
    ASSERT_FALSE(second.failed);
    EXPECT_FALSE(second.bytes.contains("UniqueID"));
    EXPECT_TRUE(QFile::exists(path(u"state/acknowledged/a.xml"_s)));
    EXPECT_EQ(readFile(u"state/refused/b.why"_s), "450 no such booking");

    // Another hotel's code is refused with the standard's error shape.
    const alpinebits::Response otherHotel =
        answerOf(form(alpinebits::ReadAction, alpinebits::ReadRequest(u"H8"_s, std::nullopt, Now)),
                 u"OTA_ResRetrieveRS"_s);
    EXPECT_FALSE(otherHotel.success);
    ASSERT_EQ(otherHotel.errors.size(), 1);
    EXPECT_EQ(otherHotel.errors.first().code, 392);
}

TEST_F(AlpineBitsExchangeTest, FreeRoomsNeedACompleteSetFirstAndBoundTheSales)
{
    startStandIn();
    // One room of type DBL for one night.
    const QList<alpinebits::FreeRoomsPeriod> periods{
        {u"DBL"_s, QDate(2026, 12, 20), QDate(2026, 12, 21), 1}};
    // A delta sent before any complete set is answered with a request to send the free rooms; the
    // complete set that follows is accepted.
    const alpinebits::Response delta = answerOf(
        form(alpinebits::FreeRoomsAction, alpinebits::FreeRoomsRequest(u"H7"_s, false, periods)),
        u"OTA_HotelInvCountNotifRS"_s);
    EXPECT_TRUE(delta.asksForFreeRooms());
    EXPECT_TRUE(answerOf(form(alpinebits::FreeRoomsAction,
                              alpinebits::FreeRoomsRequest(u"H7"_s, true, periods)),
                         u"OTA_HotelInvCountNotifRS"_s)
                    .success);

    // A web sale takes the last room of those nights; the next one finds none.
    QNetworkAccessManager network;
    // Posts one sale as compact JSON over plain HTTP with basic authentication for the same
    // account, waits for the reply on a local loop and returns the HTTP status.
    const auto sell = [&](const QString& id) {
        QNetworkRequest request(QUrl(m_standIn.httpUrl(u"/sell"_s)));
        request.setRawHeader("Authorization", "Basic " + QByteArray("hotel7:p&ss:w0rd").toBase64());
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        const QJsonObject sale{{u"id"_s, id},
                               {u"type"_s, u"DBL"_s},
                               {u"arrival"_s, u"2026-12-20"_s},
                               {u"departure"_s, u"2026-12-22"_s},
                               {u"surname"_s, u"Rossi"_s},
                               {u"total"_s, 240}};
        std::unique_ptr<QNetworkReply> reply(
            network.post(request, QJsonDocument(sale).toJson(QJsonDocument::Compact)));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    // The complete set allowed one room for the first night, so the first sale takes it (200) and
    // the second gets 409. Only the accepted sale becomes an offered reservation, and both
    // outcomes are logged in events.log.
    EXPECT_EQ(sell(u"W1"_s), 200);
    EXPECT_EQ(sell(u"W2"_s), 409);
    EXPECT_TRUE(QFile::exists(path(u"state/offered/sale-W1.xml"_s)));
    EXPECT_FALSE(QFile::exists(path(u"state/offered/sale-W2.xml"_s)));
    const QByteArray events = readFile(u"state/events.log"_s);
    EXPECT_TRUE(events.contains(" sale W1 DBL 2026-12-20 2026-12-22\n"));
    EXPECT_TRUE(events.contains(" sale-refused W2 DBL 2026-12-20\n"));
}

} // namespace
} // namespace kestrin::test
