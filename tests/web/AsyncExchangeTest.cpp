#include "web/AsyncExchange.h"

#include "support/RecordingObserver.h"
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

// Runs a loop of its own, as a modal dialog does, until `quit` is emitted or `limitMs` pass.
// Returns the milliseconds it ran.
template <typename Signal> qint64 nestedLoopUntil(AsyncExchange& exchange, Signal quit, int limitMs)
{
    QEventLoop loop;
    QObject::connect(&exchange, quit, &loop, &QEventLoop::quit);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    loop.exec();
    return clock.elapsed();
}

class AsyncExchangeTest : public TempWorkDirTest
{
protected:
    static ExchangeOptions waitingUpTo(int timeoutSeconds)
    {
        ExchangeOptions options;
        options.timeoutSeconds = timeoutSeconds;
        return options;
    }
};

// The answer arrives while another event loop runs on top of the one that started the
// exchange: nothing waits in place, so nothing opened meanwhile can hold it.
TEST_F(AsyncExchangeTest, TheAnswerArrivesWhileAnotherLoopRuns)
{
    writeFile(u"answer.xml"_s, "<Response><Result>OK</Result></Response>");
    SimulatorProcess simulator;
    ASSERT_EQ(simulator.start({u"--answer"_s, path(u"answer.xml"_s), u"--fault"_s, u"delay"_s,
                               u"--delay-seconds"_s, u"1"_s}),
              QString());
    RecordingObserver observer;
    AsyncExchange exchange(simulator.httpUrl(u"/ota"_s), {}, u"<x/>"_s, waitingUpTo(20), &observer);
    exchange.start();
    EXPECT_FALSE(exchange.isFinished());
    const qint64 ran = nestedLoopUntil(exchange, &AsyncExchange::finished, 15000);
    ASSERT_TRUE(exchange.isFinished());
    EXPECT_LT(ran, 10000);
    EXPECT_FALSE(exchange.result().failed) << exchange.result().text.toStdString();
    EXPECT_EQ(exchange.result().text, u"OK"_s);
    EXPECT_EQ(observer.answers, QStringList{u"<Response><Result>OK</Result></Response>"_s});
}

// stop() and the staff's stop flag end a waiting exchange at once; a failure found before
// sending still comes through finished(), after start() has returned.
TEST_F(AsyncExchangeTest, StopsAndEarlyFailuresComeThroughFinished)
{
    SimulatorProcess simulator;
    ASSERT_EQ(simulator.start({u"--fault"_s, u"delay"_s, u"--delay-seconds"_s, u"30"_s}),
              QString());
    const QString url = simulator.httpUrl(u"/ota"_s);
    bool stopFlag = false;
    struct Case
    {
        const char* name;
        std::function<void(AsyncExchange&)> stop;
    };
    const QList<Case> cases{
        {"stop()", [](AsyncExchange& exchange) { exchange.stop(); }},
        {"stop flag", [&](AsyncExchange&) { stopFlag = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopFlag = false;
        ExchangeOptions options = waitingUpTo(20);
        options.stop = &stopFlag;
        AsyncExchange exchange(url, {}, u"<x/>"_s, options);
        exchange.start();
        QTimer::singleShot(300, &exchange, [&] { c.stop(exchange); });
        const qint64 ran = nestedLoopUntil(exchange, &AsyncExchange::finished, 15000);
        ASSERT_TRUE(exchange.isFinished());
        EXPECT_LT(ran, 5000);
        EXPECT_EQ(exchange.result().text, u"Error: 5 - stopped by the staff"_s);
    }

    ExchangeOptions unreadable = waitingUpTo(20);
    unreadable.caCertificatesFile = u"/nonexistent/ca.pem"_s;
    AsyncExchange exchange(url, {}, u"<x/>"_s, unreadable);
    int finished = 0;
    QObject::connect(&exchange, &AsyncExchange::finished, [&] { ++finished; });
    exchange.start();
    EXPECT_EQ(finished, 0);
    nestedLoopUntil(exchange, &AsyncExchange::finished, 5000);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(exchange.result().text.startsWith(u"Error: 6 - cannot read CA certificates"_s))
        << exchange.result().text.toStdString();
}

} // namespace
} // namespace kestrin::test
