/*
 * Runs the POST exchange against a scripted local server that misbehaves, checking three things: a
 * redirect to another host or port fails with code 11 and the request never reaches the other
 * server, a redirect on the same server is followed once and logged under the kestrin.web
 * category, and an answer past the size cap is refused or cut near the cap with code 413.
 * LogCapture replaces Qt's message handler for its lifetime so the redirect test can read what was
 * logged.
 */
#include "support/BusyThread.h"
#include "support/HostileServer.h"
#include "web/ExchangeOutcome.h"
#include "web/PostRequest.h"

#include <QElapsedTimer>
#include <QMutex>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

// The request carries a password so the redirect tests can search the bytes each server received
// and tell whether it travelled on.
const QString Request = u"<Request password=\"S3greta-77\"/>"_s;
constexpr qint64 MiB = 1024 * 1024;

// Every exchange here passes MiB, so the "at the limit" case sends a body exactly the size of the
// cap.
ExchangeOptions limited(qint64 maxAnswerBytes)
{
    ExchangeOptions options;
    options.timeoutSeconds = 20;
    options.maxAnswerBytes = maxAnswerBytes;
    return options;
}

// What Qt's logging said while it lived.
class LogCapture
{
public:
    // Keeps the handler it replaces and puts it back on destruction. s_lines is static and never
    // cleared, so lines() returns everything captured so far, which is why the test filters by
    // category.
    LogCapture() { s_previous = qInstallMessageHandler(capture); }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    static QStringList lines()
    {
        // capture can run on any thread that logs, so both the reader and the writer lock the same
        // mutex.
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }

private:
    static void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        QMutexLocker lock(&s_mutex);
        // Each line is prefixed with its category, for example "kestrin.web: ...", which the
        // filter in the redirect test relies on.
        s_lines.append(QString::fromLatin1(context.category) + u": "_s + message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
};

TEST(HostileEngineTest, ARedirectToAnotherServerIsNotFollowedAndNamesTheTarget)
{
    HostileServer elsewhere([](const QByteArray&) {
        return HostileServer::Reply{HostileServer::answer(200, "OK", "<Result>OK</Result>")};
    });
    struct Case
    {
        QByteArray status;
        QString target;
    };
    // Two targets name localhost explicitly and one keeps the server's own host with another port;
    // 302 is checked alongside 307 and 308.
    const QList<Case> cases{
        {"307 Temporary Redirect", u"http://localhost:%1/steal"_s.arg(elsewhere.port())},
        {"308 Permanent Redirect", elsewhere.url(u"/steal"_s)}, // same host, another port
        {"302 Found", u"http://localhost:%1/steal"_s.arg(elsewhere.port())},
    };
    for (const Case& c : cases) {
        // Every request gets a redirect with no body and a closed connection, so a followed
        // redirect could only reach elsewhere.
        HostileServer engine([&c](const QByteArray&) {
            return HostileServer::Reply{"HTTP/1.1 " + c.status +
                                        "\r\nLocation: " + c.target.toUtf8() +
                                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
        });
        const Exchange exchange =
            PostRequestKeepingAnswer(engine.url(u"/ota/"_s), QString(), Request, limited(MiB));
        EXPECT_TRUE(exchange.failed) << c.status.toStdString();
        EXPECT_TRUE(exchange.text.startsWith(u"Error: 11 - "_s)) << exchange.text.toStdString();
        // The target URL ends the error text, and PlainExchangeError keeps it.
        EXPECT_TRUE(exchange.text.endsWith(c.target)) << exchange.text.toStdString();
        EXPECT_TRUE(PlainExchangeError(exchange.text).contains(c.target));
        // Exactly one request: the refused redirect is not retried against the engine either.
        EXPECT_EQ(engine.requests().size(), 1);
    }
    // The password never reached the other server.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST(HostileEngineTest, ARedirectOnTheSameServerIsFollowedAndLogged)
{
    // The first POST to /ota/ gets a relative 307 to /moved/ and any other request gets the flat
    // result, so a second request proves the redirect was followed.
    HostileServer engine([](const QByteArray& request) {
        if (request.startsWith("POST /ota/ "))
            return HostileServer::Reply{"HTTP/1.1 307 Temporary Redirect\r\nLocation: /moved/\r\n"
                                        "Content-Length: 0\r\nConnection: close\r\n\r\n"};
        return HostileServer::Reply{
            HostileServer::answer(200, "OK", "<Response><Result>OK</Result></Response>")};
    });
    LogCapture log;
    const Exchange exchange =
        PostRequestKeepingAnswer(engine.url(u"/ota/"_s), QString(), Request, limited(MiB));
    EXPECT_FALSE(exchange.failed) << exchange.text.toStdString();
    EXPECT_EQ(exchange.text, u"OK"_s);
    const QList<QByteArray> requests = engine.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[1].startsWith("POST /moved/ "));
    // A 307 keeps method and body, so the password reaches /moved/; this is allowed only because
    // the target is the same server.
    EXPECT_TRUE(requests[1].contains("S3greta-77")); // a 307 sends the same request again
    const QStringList lines = LogCapture::lines().filter(u"kestrin.web"_s);
    // Exactly one kestrin.web line, and it names the full resolved URL rather than the relative
    // Location.
    ASSERT_EQ(lines.size(), 1) << LogCapture::lines().join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(engine.url(u"/moved/"_s))) << lines[0].toStdString();
}

TEST(HostileEngineTest, AnAnswerBeyondTheLimitIsCutAndOnlyItsFirstPartKept)
{
    struct Case
    {
        const char* name;
        HostileServer::Reply reply;
        bool tooLarge;
        qint64 rawSize;
    };
    const QByteArray streamed =
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n";
    // "announced": the Content-Length alone is over the 1 MiB cap, so no body is kept and rawSize
    // is 0. "streamed": with no length given, reading stops at the cap and exactly MiB bytes are
    // kept. "at the limit": MiB bytes are accepted whole, so the cap is inclusive.
    const QList<Case> cases{
        // 500 MB announced: not read at all.
        {"announced",
         {"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 524288000\r\n"
          "Connection: close\r\n\r\n",
          500 * MiB},
         true,
         0},
        // No length announced, 500 MB sent: cut at the limit.
        {"streamed", {streamed, 500 * MiB}, true, MiB},
        // Exactly the limit: whole.
        {"at the limit", {streamed, MiB}, false, MiB},
    };
    for (const Case& c : cases) {
        HostileServer engine([&c](const QByteArray&) { return c.reply; });
        QElapsedTimer clock;
        clock.start();
        // This thread is kept busy: what Qt reads meanwhile must still stop near the limit.
        const BusyThread busy([&engine] { return engine.filled(); }, 100 * MiB);
        const Exchange exchange =
            PostRequestKeepingAnswer(engine.url(u"/ota/"_s), QString(), Request, limited(MiB));
        EXPECT_EQ(exchange.tooLarge, c.tooLarge) << c.name;
        // Only a too-large answer counts as failed; the at-the-limit case must succeed.
        EXPECT_EQ(exchange.failed, c.tooLarge) << c.name << " " << exchange.text.toStdString();
        EXPECT_EQ(exchange.bytes.size(), c.rawSize) << c.name;
        if (c.tooLarge) {
            EXPECT_TRUE(exchange.text.startsWith(u"Error: 413 - "_s)) << c.name;
            // The error names the setting that holds the limit.
            EXPECT_TRUE(exchange.text.contains(u"BookingEngine/MaxAnswerMB"_s)) << c.name;
            EXPECT_TRUE(PlainExchangeError(exchange.text).contains(u"troppo grande"_s));
            // The server was stopped long before its 500 MB (beyond the limit, only what the
            // system's socket buffers take: some tens of MB at most on loopback).
            EXPECT_LT(engine.filled(), 100 * MiB) << c.name;
            // Stopping the read must not wait for the server to finish sending its 500 MB.
            EXPECT_LT(clock.elapsed(), 15000) << c.name;
        }
    }
}

} // namespace
} // namespace kestrin::test
