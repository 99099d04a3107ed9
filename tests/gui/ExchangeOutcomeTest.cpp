#include "context/KestrinContext.h"
#include "desk/DeskTopActions.h"
#include "gui/PRDeskTop.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kestrin;

namespace {

struct Fault
{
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
        lines[1] = url;
        writeFile(QStringLiteral("KestrinParam.txt"), lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    KestrinContext context()
    {
        KestrinContext c;
        c.workDir = workDir();
        c.ini = KestrinIni::read(workDir());
        c.ini.TimeoutSeconds = 2;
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
    test::ScriptedQuestions staff({QStringLiteral("12/12/2026")});
    PRDeskTop window(c, ProgramDeskTopActions(), &staff);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button(window, QStringLiteral("T4")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 60000));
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
    test::ScriptedQuestions good(
        {QStringLiteral("12/12/2026"), QStringLiteral("-"), QStringLiteral("no")});
    KestrinContext c2 = context();
    PRDeskTop second(c2, ProgramDeskTopActions(), &good);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QTest::mouseClick(button(second, QStringLiteral("T4")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second.isBusy(); }, 60000));
    EXPECT_FALSE(second.outcomeFailed()) << second.outcomeText().toStdString();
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
    c.ini.OtaBaseUrl = slow.httpUrl(QString()); // the confirmation waits too
    test::ScriptedQuestions staff({QStringLiteral("12/12/2026")});
    PRDeskTop window(c, ProgramDeskTopActions(), &staff);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool stopShown = false;
    QTimer::singleShot(1500, &window, [&] {
        stopShown = button(window, QStringLiteral("stop"))->isVisible();
        QTest::mouseClick(button(window, QStringLiteral("stop")), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button(window, QStringLiteral("T4")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 60000));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(stopShown);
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

namespace {

// Opens a window of the staff's through its menu item as the main window does (a modal dialog)
// and, inside that dialog's own event loop, calls `look` every 50 ms until it returns true or
// `limitMs` pass; then closes the dialog. Returns the milliseconds from opening to the first
// true, -1 when it never came.
qint64 whileDialogOpen(QAction* item, const std::function<bool()>& look, int limitMs)
{
    QElapsedTimer clock;
    qint64 seen = -1;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return; // not open yet
        if (!clock.isValid())
            clock.start();
        if (look())
            seen = clock.elapsed();
        if (seen >= 0 || clock.elapsed() > limitMs) {
            poll.stop();
            dialog->close();
        }
    });
    poll.start();
    item->trigger(); // returns once the dialog is closed
    return seen;
}

class DialogDuringDownloadTest : public ExchangeOutcomeTest,
                                 public ::testing::WithParamInterface<const char*>
{
protected:
    // Reservation `id` offered by a simulator that answers only after `delaySeconds`, the
    // window's downloads pointed at it; the window's own time-out is 20 s.
    KestrinContext offerAfter(const QString& id, int delaySeconds)
    {
        offer(booking(id, {QStringLiteral("DBL")}));
        EXPECT_EQ(slow.start({QStringLiteral("--fixtures"), path(QStringLiteral("fixtures")),
                              QStringLiteral("--fault"), QStringLiteral("delay"),
                              QStringLiteral("--delay-seconds"), QString::number(delaySeconds)}),
                  QString());
        pointAt(slow.httpUrl(QStringLiteral("/ota/")));
        KestrinContext c = context();
        c.ini.TimeoutSeconds = 20;
        return c;
    }
    bool answerKept() const
    {
        return !QDir(path(QStringLiteral("Velmora")))
                    .entryList({QStringLiteral("Risposta*.txt")}, QDir::Files)
                    .isEmpty();
    }
    bool stored(const QString& id) const
    {
        Session session(storeConfig());
        return session.findFirst(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), id))
            .has_value();
    }
    QAction* item(PRDeskTop& window, const QString& name)
    {
        return window.findChild<QAction*>(name);
    }

    test::SimulatorProcess slow;
};

} // namespace

// A window the staff open while a download waits for its answer does not hold the download:
// the answer is kept and the reservation stored while the window is still open, and the review
// asks its questions only once it is closed.
TEST_P(DialogDuringDownloadTest, TheAnswerIsKeptAndStoredWhileTheWindowIsOpen)
{
    const QString id = QStringLiteral("4711000401");
    KestrinContext c = offerAfter(id, 2);
    test::ScriptedQuestions staff(
        {QStringLiteral("12/12/2026"), QStringLiteral("-"), QStringLiteral("no")});
    PRDeskTop window(c, ProgramDeskTopActions(), &staff);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(button(window, QStringLiteral("T4")), Qt::LeftButton);
    EXPECT_TRUE(window.isBusy());
    ASSERT_EQ(staff.shown().size(), 1); // the day
    EXPECT_FALSE(answerKept());

    bool reviewAskedMeanwhile = false;
    const qint64 storedAfter = whileDialogOpen(
        item(window, QString::fromLatin1(GetParam())),
        [&] {
            reviewAskedMeanwhile = reviewAskedMeanwhile || staff.shown().size() > 1;
            return answerKept() && stored(id);
        },
        20000);
    EXPECT_GE(storedAfter, 0) << "not stored while the window was open";
    EXPECT_LT(storedAfter, 10000); // the answer comes after 2 s
    EXPECT_FALSE(reviewAskedMeanwhile);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 20000));
    ASSERT_EQ(staff.shown().size(), 3); // the room question and the print question
    EXPECT_EQ(staff.shown()[1].kind, QStringLiteral("text"));
    EXPECT_FALSE(window.outcomeFailed()) << window.outcomeText().toStdString();
    EXPECT_EQ(window.outcomeText(),
              QStringLiteral("10:12 \u2014 1 letta, 1 nuova, 0 cancellazioni"));
}

INSTANTIATE_TEST_SUITE_P(StaffWindows, DialogDuringDownloadTest,
                         ::testing::Values("Tabellone", "PrenotazioniWeb", "RegistroAttivita"),
                         [](const auto& param) { return std::string(param.param); });

// "Ferma" stops a download at once while a window of the staff's is open, and the time-out of
// one that gets no answer fires on time.
TEST_F(DialogDuringDownloadTest, StopAndTimeOutActWhileAWindowIsOpen)
{
    const QString id = QStringLiteral("4711000402");
    KestrinContext c = offerAfter(id, 30);
    test::ScriptedQuestions staff({QStringLiteral("12/12/2026"), QStringLiteral("12/12/2026")});
    PRDeskTop window(c, ProgramDeskTopActions(), &staff);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(button(window, QStringLiteral("T4")), Qt::LeftButton);
    QElapsedTimer sinceStop;
    const qint64 endedAfter = whileDialogOpen(
        item(window, QStringLiteral("Tabellone")),
        [&] {
            if (!sinceStop.isValid()) {
                button(window, QStringLiteral("stop"))->click();
                sinceStop.start();
            }
            return !window.isBusy();
        },
        15000);
    EXPECT_GE(endedAfter, 0) << "the stopped download did not end while the window was open";
    EXPECT_LT(sinceStop.elapsed(), 5000);
    EXPECT_TRUE(window.outcomeText().contains(QStringLiteral("fermato")))
        << window.outcomeText().toStdString();
    EXPECT_FALSE(stored(id));

    // No answer within the time-out: the failure is kept in the answer file on time.
    c.ini.TimeoutSeconds = 2;
    QTest::mouseClick(button(window, QStringLiteral("T4")), Qt::LeftButton);
    ASSERT_TRUE(window.isBusy());
    QDir(path(QStringLiteral("Velmora"))).removeRecursively();
    const qint64 keptAfter = whileDialogOpen(
        item(window, QStringLiteral("RegistroAttivita")), [&] { return answerKept(); }, 15000);
    EXPECT_GE(keptAfter, 0) << "the time-out did not fire while the window was open";
    EXPECT_LT(keptAfter, 8000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 20000));
    EXPECT_TRUE(window.outcomeFailed());
    EXPECT_TRUE(window.outcomeText().contains(QStringLiteral("tempo scaduto")))
        << window.outcomeText().toStdString();
    EXPECT_FALSE(stored(id));
}
