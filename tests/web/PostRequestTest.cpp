/*
 * Runs PostRequest against a simulator process over both HTTP and HTTPS, with the scheme as the
 * test parameter. It checks narrowing to a flat Result element, failures returned as "Error: code
 * - " texts that never reach the observer, a request posted as a single req form field with three
 * headers in a fixed order, and unreachable or untrusted servers that fail before any request
 * arrives. Single-server tests use the fixture's simulator; the looped tests start one simulator
 * per case.
 */
#include "web/PostRequest.h"

#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"
#include "web/ExchangeObserver.h"

#include <QElapsedTimer>
#include <QTcpServer>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

// Records every shown request and raw answer in order, so the tests can count the calls.
struct RecordingObserver : ExchangeObserver
{
    void requestSent(const QString& shownRequest) override { requests.append(shownRequest); }
    void answerReceived(const QString& rawAnswer) override { answers.append(rawAnswer); }
    QStringList requests;
    QStringList answers;
};

enum class Scheme
{
    Http,
    Https
};

class PostRequestTest : public TempWorkDirTest, public ::testing::WithParamInterface<Scheme>
{
protected:
    QString start(const QStringList& options = {}) { return m_simulator.start(options); }
    // GetParam picks which of the simulator's two URLs is used.
    QString url(const QString& path = QStringLiteral("/ota")) const
    {
        return GetParam() == Scheme::Http ? m_simulator.httpUrl(path) : m_simulator.httpsUrl(path);
    }
    static ExchangeOptions trusting(int timeoutSeconds = 10)
    {
        // Time-out in seconds first, then the CA file that makes the simulator's certificate
        // trusted.
        return {timeoutSeconds, SimulatorProcess::caCertificatesFile()};
    }

    QString installAnswer()
    {
        // The canned answer goes into the temporary work directory, and its path is passed to
        // --answer.
        writeFile(u"answer.xml"_s, "<Response><Result>OK</Result></Response>");
        return path(u"answer.xml"_s);
    }

    SimulatorProcess m_simulator;
};

QString filler(qsizetype size)
{
    return QString(size, u'x');
}

TEST_P(PostRequestTest, AnswersAreNarrowedOnlyForAFlatResult)
{
    struct Case
    {
        const char* name;
        QString answer;
        QString expected; // empty: an error text with this prefix in `errorPrefix`
        QString errorPrefix;
    };
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // bigRooms has no Result element, so the whole text must come back, declaration included; at
    // over 120,000 characters it also shows that nothing is truncated.
    const QString bigRooms = declaration + QStringLiteral("<rooms>") + filler(120000) +
                             QStringLiteral("<room><id>DBL</id></room></rooms>");
    // A Result beyond 110,000 characters must still be found. A closing tag met before Result
    // fails with code 5 even though Result follows it. An empty answer gives empty text, not an
    // error.
    const QList<Case> cases{
        {"flat result",
         QStringLiteral("<Response><Result>OK</Result></Response>"),
         QStringLiteral("OK"),
         {}},
        {"result with accents",
         QStringLiteral("<R><Result>Città già</Result></R>"),
         QStringLiteral("Città già"),
         {}},
        {"no result: whole answer, declaration included", bigRooms, bigRooms, {}},
        {"result past 100,000 characters",
         QStringLiteral("<Response>") + filler(110000) + QStringLiteral("<Result>FAR</Result>"),
         QStringLiteral("FAR"),
         {}},
        {"closing tag before result",
         QStringLiteral("<a><b>1</b><Result>OK</Result></a>"),
         {},
         QStringLiteral("Error: 5 - ")},
        {"empty answer", QString(), QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own answer file and simulator, so answers never carry over between
        // cases.
        writeFile(QStringLiteral("answer.xml"), c.answer.toUtf8());
        SimulatorProcess simulator;
        ASSERT_EQ(simulator.start({QStringLiteral("--answer"), path(QStringLiteral("answer.xml"))}),
                  QString());
        const QString target = GetParam() == Scheme::Http ? simulator.httpUrl(u"/ota"_s)
                                                          : simulator.httpsUrl(u"/ota"_s);
        RecordingObserver observer;
        const QString result =
            PostRequest(target, {}, QStringLiteral("<x/>"), trusting(), &observer);
        // An empty errorPrefix means an exact match, which also covers the empty-answer case.
        if (c.errorPrefix.isEmpty())
            EXPECT_EQ(result, c.expected);
        else
            EXPECT_TRUE(result.startsWith(c.errorPrefix)) << result.left(200).toStdString();
        // The observer sees the whole raw answer, also when the narrowing fails.
        ASSERT_EQ(observer.answers.size(), 1);
        EXPECT_EQ(observer.answers.first(), c.answer);
        // PostRequest is given no shown request here, and the observer records none.
        EXPECT_TRUE(observer.requests.isEmpty());
    }
}

TEST_P(PostRequestTest, FailuresComeBackAsErrorTextsWithoutTellingTheObserver)
{
    struct Case
    {
        const char* name;
        QStringList options;
        int timeoutSeconds;
        QString prefix;
    };
    // The codes are 500 for an HTTP status, 2 for a cut or closed connection and 4 for the
    // time-out; for garbage only the prefix is checked.
    const QList<Case> cases{
        {"HTTP 500", {u"--fault"_s, u"http500"_s}, 10, u"Error: 500 - HTTP 500"_s},
        {"answer cut in the middle", {u"--fault"_s, u"cut"_s}, 10, u"Error: 2 - "_s},
        {"connection closed without answer", {u"--fault"_s, u"close"_s}, 10, u"Error: 2 - "_s},
        {"garbage instead of HTTP", {u"--fault"_s, u"garbage"_s}, 10, u"Error: "_s},
        {"server slower than the time-out",
         {u"--fault"_s, u"delay"_s, u"--delay-seconds"_s, u"30"_s},
         1,
         u"Error: 4 - "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorProcess simulator;
        ASSERT_EQ(simulator.start(c.options), QString());
        const QString target = GetParam() == Scheme::Http ? simulator.httpUrl(u"/ota"_s)
                                                          : simulator.httpsUrl(u"/ota"_s);
        RecordingObserver observer;
        QElapsedTimer clock;
        clock.start();
        // In the delay case the 1-second time-out meets a 30-second delay, so the call must end
        // with code 4 well within the 20-second bound.
        const QString result =
            PostRequest(target, {}, QStringLiteral("<x/>"), trusting(c.timeoutSeconds), &observer);
        EXPECT_TRUE(result.startsWith(c.prefix)) << result.toStdString();
        // The server did get the request; the failure is in its answer. (The network layer
        // sends again once or twice when a connection closes before any answer.)
        EXPECT_GE(simulator.requests().size(), 1);
        // answerReceived is not called on any failure.
        EXPECT_TRUE(observer.answers.isEmpty());
        // A silent server must not hold the caller until it answers.
        EXPECT_LT(clock.elapsed(), 20000);
    }
}

TEST_P(PostRequestTest, RequestArrivesAsOneFormFieldExactlyAsWritten)
{
    ASSERT_EQ(start({u"--answer"_s, installAnswer()}), QString());
    // The password holds &, +, =, % and %zz, which would split or corrupt a form field left
    // unencoded, and the names hold non-ASCII letters; the simulator's decoded req must equal the
    // UTF-8 bytes.
    const QString body =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request password=\"p&w+d=1%41 "
                       "%zz\" userName=\"Zoë Ørsted\"><viewInventory hotelId=\"Città 東京\"/>"
                       "</Request>");
    const QString result = PostRequest(url(u"/wbservices/"_s), {}, body, trusting());
    EXPECT_EQ(result, u"OK"_s);

    const QList<RecordedRequest> received = m_simulator.requests();
    ASSERT_EQ(received.size(), 1);
    const RecordedRequest& request = received.first();
    EXPECT_EQ(request.scheme, GetParam() == Scheme::Http ? u"http"_s : u"https"_s);
    EXPECT_EQ(request.method, u"POST"_s);
    EXPECT_EQ(request.path, u"/wbservices/"_s);
    EXPECT_TRUE(request.hasReq);
    EXPECT_EQ(request.req, body.toUtf8());
    // One field only: nothing in the text cut the form.
    EXPECT_TRUE(request.body.startsWith("req="));
    // No raw '&' in the body shows that every ampersand in the text was percent-encoded.
    EXPECT_FALSE(request.body.contains('&'));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(request.header("cache-control"), QByteArray("no-cache"));
    // isNull tells an empty header that was sent apart from one that is absent.
    EXPECT_FALSE(request.header("SOAPAction").isNull()) << "an empty SOAPAction is still sent";
    EXPECT_EQ(request.header("SOAPAction"), QByteArray(""));
    // The three headers in the order the booking engine has always received them.
    QList<QByteArray> names;
    // Only these three names are collected, in the order they arrived, so any other headers in the
    // request do not affect the check.
    for (const auto& header : request.headers)
        if (header.first == "Content-Type" || header.first == "cache-control" ||
            header.first == "SOAPAction")
            names.append(header.first);
    EXPECT_EQ(names, (QList<QByteArray>{"Content-Type", "cache-control", "SOAPAction"}));
}

TEST_P(PostRequestTest, UnreachableOrUntrustedServersGiveErrorTexts)
{
    ASSERT_EQ(start(), QString());
    // A port that nobody listens on: take a free one and let it go again.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        // The listener closes when the block ends, so later connections to this port are refused.
        closedPort = probe.serverPort();
    }
    const QString scheme = GetParam() == Scheme::Http ? u"http"_s : u"https"_s;
    const QString refused = u"%1://127.0.0.1:%2/ota"_s.arg(scheme).arg(closedPort);

    struct Case
    {
        const char* name;
        QString url;
        ExchangeOptions options;
        QString prefix;
    };
    // A refused connection gives code 1, an empty address 301, and an unreadable CA file 6 with
    // "cannot read".
    QList<Case> cases{
        {"refused connection", refused, trusting(), u"Error: 1 - "_s},
        {"empty address", QString(), trusting(), u"Error: 301 - "_s},
        {"unreadable CA file", url(), {10, path(u"missing.pem"_s)}, u"Error: 6 - cannot read"_s},
    };
    // Only HTTPS can fail on trust: without a CA file the simulator's test certificate is rejected
    // with code 6.
    if (GetParam() == Scheme::Https)
        cases.append({"test CA not trusted", url(), {10, {}}, u"Error: 6 - "_s});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingObserver observer;
        const QString result = PostRequest(c.url, {}, u"<x/>"_s, c.options, &observer);
        EXPECT_TRUE(result.startsWith(c.prefix)) << result.toStdString();
        EXPECT_TRUE(observer.answers.isEmpty());
    }
    // Nothing reached the server: no request may travel without its certificate checked.
    EXPECT_TRUE(m_simulator.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Schemes, PostRequestTest, ::testing::Values(Scheme::Http, Scheme::Https),
                         [](const auto& param) {
                             // Names each instance Http or Https in the test names.
                             return param.param == Scheme::Http ? "Http" : "Https";
                         });

} // namespace
} // namespace kestrin::test
