/*
 * Tests the outcome line the desk window shows after a reservation download fails, and checks that
 * pressing stop ends a slow exchange without storing or losing anything. Each test offers a
 * booking on the demo hotel's simulator. It then rewrites the service address in KestrinParam.txt
 * to point at another simulator that fails as the Fault describes. Clicking T4 runs the download,
 * and the outcome is read back from the window. Scripted questions answer the download's dialogs
 * in the order given.
 */
#include "context/KestrinContext.h"
#include "desk/DeskTopActions.h"
#include "gui/PRDeskTop.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kestrin;

namespace {

struct Fault
{
    // The test instance is named after name, and the outcome text must contain plainWords.
    const char* name;
    QStringList options; // simulator options; empty: no simulator listens at all
    QString plainWords;
};

// The window on the demo hotel, its service address pointed at a simulator of the test's own.
class ExchangeOutcomeTest : public test::DemoHotelTest
{
protected:
    void pointAt(const QString& url)
    {
        QStringList lines = QString::fromUtf8(readFile(QStringLiteral("KestrinParam.txt")))
                                .split(QStringLiteral("\r\n"));
        // The service address is the second CRLF-separated line; every other line is written back
        // unchanged.
        lines[1] = url;
        writeFile(QStringLiteral("KestrinParam.txt"), lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    KestrinContext context()
    {
        KestrinContext c;
        c.workDir = workDir();
        c.ini = KestrinIni::read(workDir());
        // A two-second timeout makes the Slow fault's six-second delay end in a timeout.
        c.ini.TimeoutSeconds = 2;
        // The fixed time makes every outcome line start with "10:12 — ".
        c.now = [] { return QDateTime(today(), QTime(10, 12)); };
        return c;
    }

    static QPushButton* button(PRDeskTop& window, const QString& name)
    {
        return window.findChild<QPushButton*>(name);
    }
};

class FaultOutcomeTest : public ExchangeOutcomeTest, public ::testing::WithParamInterface<Fault>
{
};

} // namespace

TEST_P(FaultOutcomeTest, AFailedDownloadShowsWhyUntilAGoodOneFollows)
{
    offer(booking(QStringLiteral("4711000301"), {QStringLiteral("DBL")}));
    test::SimulatorProcess faulty;
    // With no options, the simulator is started only to get a free address and is stopped at once,
    // so the connection is refused.
    if (GetParam().options.isEmpty()) {
        ASSERT_EQ(faulty.start(), QString());
        const QString url = faulty.httpUrl(QStringLiteral("/ota/"));
        faulty.stop(); // nothing listens there any more
        pointAt(url);
    } else {
        ASSERT_EQ(faulty.start(GetParam().options), QString());
        pointAt(faulty.httpUrl(QStringLiteral("/ota/")));
    }
    KestrinContext c = context();
    // The staff gives one answer, the date; nothing else is asked before the failure.
    test::ScriptedQuestions staff({QStringLiteral("12/12/2026")});
    PRDeskTop window(c, ProgramDeskTopActions(), &staff);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button(window, QStringLiteral("T4")), Qt::LeftButton);
    EXPECT_TRUE(window.outcomeFailed());
    EXPECT_TRUE(window.outcomeText().startsWith(QStringLiteral("10:12 \u2014 ")))
        << window.outcomeText().toStdString();
    EXPECT_TRUE(window.outcomeText().contains(GetParam().plainWords))
        << window.outcomeText().toStdString();
    {
        Session session(storeConfig());
        EXPECT_FALSE(session.findFirst(tables::Reservations)); // nothing was stored
    }

    // The good simulator again: the line says what came, without the warning.
    pointAt(simulator.httpUrl(QStringLiteral("/ota/")));
    // The good run needs three answers in order: the date, "-" and "no".
    test::ScriptedQuestions good(
        {QStringLiteral("12/12/2026"), QStringLiteral("-"), QStringLiteral("no")});
    KestrinContext c2 = context();
    PRDeskTop second(c2, ProgramDeskTopActions(), &good);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QTest::mouseClick(button(second, QStringLiteral("T4")), Qt::LeftButton);
    EXPECT_FALSE(second.outcomeFailed()) << second.outcomeText().toStdString();
    // One reservation was read and it was new, with no cancellations and no warning.
    EXPECT_EQ(second.outcomeText(),
              QStringLiteral("10:12 \u2014 1 letta, 1 nuova, 0 cancellazioni"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultOutcomeTest,
    ::testing::Values(Fault{"Http500",
                            {QStringLiteral("--fault"), QStringLiteral("http500")},
                            QStringLiteral("errore (HTTP 500")},
                      Fault{"Closed",
                            {QStringLiteral("--fault"), QStringLiteral("close")},
                            QStringLiteral("non raggiungibile")},
                      Fault{"NobodyListens", {}, QStringLiteral("non raggiungibile")},
                      Fault{"Slow",
                            {QStringLiteral("--fault"), QStringLiteral("delay"),
                             QStringLiteral("--delay-seconds"), QStringLiteral("6")},
                            QStringLiteral("tempo scaduto")}),
    [](const auto& param) { return std::string(param.param.name); });

// The simulator delays 30 seconds and the timeout is 20 seconds. Stop is pressed 1.5 seconds in,
// so an elapsed time under 10 seconds shows that stop, not the delay or the timeout, ended the
// exchange.
TEST_F(ExchangeOutcomeTest, AStoppedSlowDownloadEndsAtOnceAndLosesNothing)
{
    offer(booking(QStringLiteral("4711000302"), {QStringLiteral("DBL")}));
    test::SimulatorProcess slow;
    ASSERT_EQ(slow.start({QStringLiteral("--fixtures"), path(QStringLiteral("fixtures")),
                          QStringLiteral("--fault"), QStringLiteral("delay"),
                          QStringLiteral("--delay-seconds"), QStringLiteral("30")}),
              QString());
    pointAt(slow.httpUrl(QStringLiteral("/ota/")));
    {
        // What earlier runs stored: a confirmation still to send.
        Session session(storeConfig());
        // The pending confirmation must still be there after the stop, with the same NPren and as
        // the only row.
        session.insert(tables::PendingConfirmations,
                       {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                        {QStringLiteral("NPren"), QStringLiteral("4711000300")},
                        {QStringLiteral("FirstTried"), QStringLiteral("20261211101000")},
                        {QStringLiteral("LastTried"), QStringLiteral("20261211101000")},
                        {QStringLiteral("Attempts"), 1},
                        {QStringLiteral("LastError"), QStringLiteral("Error: timeout")}});
    }
    KestrinContext c = context();
    c.ini.TimeoutSeconds = 20;
    // Pointing OtaBaseUrl at the slow simulator makes the confirmation retry wait as well.
    c.ini.OtaBaseUrl = slow.httpUrl(QString()); // the confirmation waits too
    test::ScriptedQuestions staff({QStringLiteral("12/12/2026")});
    PRDeskTop window(c, ProgramDeskTopActions(), &staff);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool stopShown = false;
    // The timer has to fire while the T4 click below is still running. It records whether stop was
    // visible at that moment and then presses it.
    QTimer::singleShot(1500, &window, [&] {
        stopShown = button(window, QStringLiteral("stop"))->isVisible();
        QTest::mouseClick(button(window, QStringLiteral("stop")), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button(window, QStringLiteral("T4")), Qt::LeftButton);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(stopShown);
    // After the stop the window is no longer busy, and the outcome counts as failed.
    EXPECT_FALSE(window.isBusy());
    EXPECT_TRUE(window.outcomeFailed());
    EXPECT_TRUE(window.outcomeText().contains(QStringLiteral("fermato")))
        << window.outcomeText().toStdString();
    Session session(storeConfig());
    EXPECT_FALSE(session.findFirst(tables::Reservations));
    const auto pending = session.findAll(tables::PendingConfirmations);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].text(QStringLiteral("NPren")), QStringLiteral("4711000300"));
}
