/*
 * Drives the PRDeskTop main window through Google Test and Qt Test. Each test builds the window on
 * a KestrinContext whose work dir is the fixture's temporary one. It supplies either the counting
 * actions, which tally calls in m_calls, or lambdas of its own, plus a ScriptedQuestions object
 * that answers the window's questions from a given list and records what was shown. Tests reach
 * controls by object name (buttons T0 to T11, menu actions, labels), and write KestrinParam.txt
 * before showing or re-activating the window, because activation reads it again. Store rows are
 * seeded and checked through Session on m_context.storeConfig().
 */
#include "context/KestrinContext.h"
#include "gui/PRDeskTop.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/ScriptedQuestions.h"
#include "support/TempWorkDir.h"
#include "web/ExchangeOutcome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace kestrin;

namespace {

// Fixture shared by every test below; each test gets a fresh temporary work dir with the schema
// installed before any window is built.
class DeskTopTest : public test::TempWorkDirTest
{
protected:
    DeskTopTest()
    {
        installSchema(u"KESTRIN.DBT"_qs);
        // The window resolves its files against this directory, so files written with writeFile
        // (KestrinParam.txt, request and answer files) are the ones it reads.
        m_context.workDir = workDir();
        m_context.ini.LockTimeoutSeconds = 2;
    }

    // Buttons are found by object name "T" plus the index, e.g. 3 gives "T3"; a missing button
    // yields nullptr, which the callers dereference without a check.
    QPushButton* button(PRDeskTop& window, int i)
    {
        return window.findChild<QPushButton*>(QStringLiteral("T%1").arg(i));
    }
    // Shows the window and makes it the active one; clicks and the activation-time reload of the
    // settings depend on this.
    void activate(PRDeskTop& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // A fatal assertion inside a void helper only leaves the helper; the calling test goes on
        // after the failure is recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    KestrinContext m_context;
    test::ScriptedQuestions m_questions;
    QMap<QString, int> m_calls;
    // Builds a DeskTopActions whose five callables each only increment m_calls under one name,
    // with no side effects on the window or store.
    DeskTopActions counting()
    {
        // Each call to count yields a fresh lambda with its own copy of name; all share m_calls
        // through this, so the fixture must outlive any window using them, which holds because
        // windows are locals of the test body.
        const auto count = [this](const QString& name) {
            return [this, name](KestrinContext&) { ++m_calls[name]; };
        };
        // Braced initialisation fills the DeskTopActions members in declaration order, so the
        // names follow that order.
        return {count(u"download"_qs), count(u"rooms"_qs), count(u"view"_qs), count(u"modify"_qs),
                count(u"review"_qs)};
    }
};

} // namespace

// Building the window runs its load step: title, observer registration, store tables, buttons,
// panes and timer are all in place without any further call.
TEST_F(DeskTopTest, LoadPreparesTheStoreAndShowsTheControls)
{
    PRDeskTop window(m_context, counting(), &m_questions);
    EXPECT_EQ(window.windowTitle(), u"Interfaccia Tamsa <--> Velmora"_qs);
    EXPECT_EQ(m_context.observer, &window);
    // Centred at its working size, not shrunk to the least its controls need.
    const QRect screen = window.screen()->geometry();
    // 900 by 640, not the minimum size hint of the layout.
    EXPECT_EQ(window.size(), QSize(900, 640));
    // The expected position centres the frame, not the client area, with integer division; e.g. a
    // 1920 wide screen and a 902 wide frame give x = 509.
    EXPECT_EQ(window.pos(), QPoint((screen.width() - window.frameGeometry().width()) / 2,
                                   (screen.height() - window.frameGeometry().height()) / 2));
    Session session(m_context.storeConfig());
    EXPECT_TRUE(session.tableExists({u"Kestrin"_qs, u"Reservations"_qs}));

    // Index, caption and enabled state for each of the twelve buttons; only 1, 3, 4 and 11 are
    // enabled.
    const QList<std::tuple<int, QString, bool>> buttons{{0, u"getHotels"_qs, false},
                                                        {1, u"&Esci"_qs, true},
                                                        {2, u"getPortals"_qs, false},
                                                        {3, u"getRooms"_qs, true},
                                                        {4, u"reservations With Details"_qs, true},
                                                        {5, u"view Inventory"_qs, false},
                                                        {6, u"modify Inventory"_qs, false},
                                                        {7, u"getRate Comparison Hotels"_qs, false},
                                                        {8, u"getRate Comparison Rooms"_qs, false},
                                                        {9, u"view Rates"_qs, false},
                                                        {10, u"change Password"_qs, false},
                                                        {11, u"Types of rooms Tamsa"_qs, true}};
    for (const auto& [index, caption, enabled] : buttons) {
        EXPECT_EQ(button(window, index)->text(), caption);
        EXPECT_EQ(button(window, index)->isEnabled(), enabled) << index;
    }
    // The greyed buttons do not react, not even the two that have an action behind them.
    activate(window);
    // Clicks go to the disabled buttons only; neither an action call nor a question may follow.
    for (int index : {0, 2, 5, 6, 7, 8, 9, 10})
        QTest::mouseClick(button(window, index), Qt::LeftButton);
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_TRUE(m_questions.shown().isEmpty());

    // Text1_0 is the request pane and Text1_1 the answer pane; both use fixed-pitch fonts and
    // their own background colours.
    auto* request = window.findChild<QPlainTextEdit*>(u"Text1_0"_qs);
    auto* answer = window.findChild<QPlainTextEdit*>(u"Text1_1"_qs);
    EXPECT_EQ(request->toPlainText(), u"Text1"_qs);
    EXPECT_TRUE(QFontInfo(request->font()).fixedPitch());
    EXPECT_TRUE(QFontInfo(answer->font()).fixedPitch());
    EXPECT_EQ(request->palette().color(QPalette::Base), QColor(u"#FFFFC0"_qs));
    EXPECT_EQ(answer->palette().color(QPalette::Base), QColor(u"#FFD8A8"_qs));
    // The panes show exactly what the observer is handed, so the masked password must already be
    // masked by whoever calls requestSent.
    m_context.observer->requestSent(u"<req Pwd=\"********\"/>"_qs);
    m_context.observer->answerReceived(u"<answer/>"_qs);
    EXPECT_EQ(request->toPlainText(), u"<req Pwd=\"********\"/>"_qs);
    EXPECT_EQ(answer->toPlainText(), u"<answer/>"_qs);

    // The window's own timer must be running from load on, with a 25 second period.
    auto* timer = window.findChild<QTimer*>(u"Timer1"_qs);
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 25000);
}

TEST_F(DeskTopTest, ActivationReloadsTheSettingsFile)
{
    writeFile(u"KestrinParam.txt"_qs,
              " 1 \r\nhttps://a\r\n443\r\n/\r\nacc\r\npw\r\nH1\r\nP\r\nBB\r\n7\r\n");
    PRDeskTop window(m_context, counting(), &m_questions);
    activate(window);
    EXPECT_EQ(m_context.settings.HotelCode, u"H1"_qs);
    EXPECT_EQ(m_context.settings.InteractiveMode, u"1"_qs);

    writeFile(u"KestrinParam.txt"_qs,
              " 1 \r\nhttps://a\r\n443\r\n/\r\nacc\r\npw\r\nH2\r\nP\r\nBB\r\n9\r\n");
    // menu_2 reduces the window; with no tray available it is minimised instead of hidden, and the
    // timer keeps running.
    window.findChild<QAction*>(u"menu_2"_qs)->trigger(); // "Riduci"
    // The offscreen platform has no notification area: the window is minimised, never hidden
    // beyond reach.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.findChild<QTimer*>(u"Timer1"_qs)->isActive());
    // Clearing the active window first means the wait below passes only if "Visualizza" really
    // brings the window forward.
    QApplication::setActiveWindow(nullptr); // the staff work in another program meanwhile
    window.findChild<QAction*>(u"Visualizza"_qs)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(m_context.settings.HotelCode, u"H2"_qs);
    EXPECT_EQ(m_context.settings.DefaultChargeCode, 9);
}

TEST_F(DeskTopTest, AnExchangeShowsItsStateAndNoSecondOneStarts)
{
    // The lambda below is built before the window exists, so it reaches the window through this
    // pointer, set once desk is constructed.
    PRDeskTop* window = nullptr;
    int runs = 0;
    bool busySeen = false;
    bool buttonsBlocked = false;
    DeskTopActions actions;
    // Runs while the exchange is under way: it records the busy state and blocked buttons, then
    // tries a second press and a close, which the window must both ignore.
    actions.DownloadRoomList = [&](KestrinContext&) {
        ++runs;
        busySeen = window->isBusy() && !window->statusText().isEmpty();
        buttonsBlocked = !button(*window, 3)->isEnabled() && !button(*window, 4)->isEnabled();
        QTest::mouseClick(button(*window, 3), Qt::LeftButton); // a second press meanwhile
        window->close();                                       // and an attempt to leave
    };
    PRDeskTop desk(m_context, actions, &m_questions);
    window = &desk;
    QSignalSpy unloaded(&desk, &PRDeskTop::unloaded);
    activate(desk);
    QTest::mouseClick(button(desk, 3), Qt::LeftButton);
    // One run only: the press made inside the action did not start a second exchange.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(busySeen);
    EXPECT_TRUE(buttonsBlocked);
    EXPECT_EQ(unloaded.count(), 0);
    // Once the action returns, busy, status text and button state are all restored.
    EXPECT_FALSE(desk.isBusy());
    EXPECT_TRUE(desk.statusText().isEmpty());
    EXPECT_TRUE(button(desk, 3)->isEnabled());

    // An action the program does not have is reported, not run.
    QTest::mouseClick(button(desk, 4), Qt::LeftButton);
    // Only DownloadRoomList is set here, so pressing T4 finds no reservation download and the
    // window reports it in exactly one message.
    ASSERT_EQ(m_questions.messages().size(), 1);

    // Esci is the only way out that emits unloaded in this test; the close() inside the action did
    // not.
    QTest::mouseClick(button(desk, 1), Qt::LeftButton); // "&Esci"
    EXPECT_EQ(unloaded.count(), 1);
}

TEST_F(DeskTopTest, ManualDownloadAsksForTheDayAndHiddenWindowComesForward)
{
    QStringList seenDates;
    PRDeskTop* window = nullptr;
    DeskTopActions actions;
    actions.DownloadReservations = [&](KestrinContext& context) {
        seenDates.append(context.ManualDownloadDate);
        // The window is hidden before the question is asked; the check after the question expects
        // it visible again.
        window->hide();
        // The review asks while the window is reduced to the notification area.
        context.questions->askYesNo(u"Stampo la scheda prenotazione?"_qs,
                                    u"Stampa prenotazioni"_qs);
        EXPECT_TRUE(window->isVisible());
    };
    // Answers in order: 31/04/2026 is no valid day, so the day is asked again; 01/05/2026 is
    // taken; "no" answers the print question. Three questions in all.
    test::ScriptedQuestions questions({u"31/04/2026"_qs, u"01/05/2026"_qs, u"no"_qs});
    PRDeskTop desk(m_context, actions, &questions);
    window = &desk;
    activate(desk);
    QTest::mouseClick(button(desk, 4), Qt::LeftButton);
    EXPECT_EQ(seenDates, QStringList({u"01/05/2026"_qs}));
    // The manual date exists in the context only while the action runs and is cleared afterwards.
    EXPECT_TRUE(m_context.ManualDownloadDate.isEmpty());
    EXPECT_EQ(desk.lastNotice(), u"Nuove prenotazioni dal web"_qs);
    EXPECT_EQ(questions.shown().size(), 3);

    // Cancel abandons the manual download.
    QTest::mouseClick(button(desk, 4), Qt::LeftButton);
    EXPECT_EQ(seenDates.size(), 1);
}

TEST_F(DeskTopTest, TrayMessagesOpenThePopUpMenu)
{
    PRDeskTop desk(m_context, counting(), &m_questions);
    QMenu* menu = desk.impostazioni();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), u"impostazioni"_qs);
    QStringList captions;
    for (QAction* action : menu->actions())
        captions.append(action->text());
    EXPECT_TRUE(captions.contains(u"Visualizza"_qs));
    EXPECT_TRUE(captions.contains(u"Parametri"_qs));

    // The window reports whether a code opened the menu: 515 must not, 514 and 517 must.
    for (const auto& [code, opens] :
         QList<std::pair<int, bool>>{{515, false}, {514, true}, {517, true}}) {
        EXPECT_EQ(desk.Form_MouseMove(code), opens) << code;
        EXPECT_EQ(menu->isVisible(), opens) << code;
        // Closed again so that each code starts from a hidden menu.
        menu->hide();
    }
}

TEST_F(DeskTopTest, PendingConfirmationsAreCountedAfterEveryExchangeAndListed)
{
    // Each call opens its own Session and inserts one pending row with fixed first and last try
    // times and error text.
    const auto addPending = [this](const QString& npren, int attempts) {
        Session session(m_context.storeConfig());
        session.insert(tables::PendingConfirmations,
                       {{u"NumeroHotel"_qs, tables::HotelNumber},
                        {u"NPren"_qs, npren},
                        {u"FirstTried"_qs, u"20261212101000"_qs},
                        {u"LastTried"_qs, u"20261212105000"_qs},
                        {u"Attempts"_qs, attempts},
                        {u"LastError"_qs, u"Error: connection refused"_qs}});
    };
    {
        // Form_Load creates the store; the rows go in before the window of the test opens.
        PRDeskTop first(m_context, counting(), &m_questions);
    }
    // The rows go in after the first window has created the store and before the tested window
    // counts them, so its label starts at 2.
    addPending(u"4711000001"_qs, 3);
    addPending(u"4711000002"_qs, 1);

    // Each exchange changes the list as a run does: one confirmation taken by the booking
    // engine leaves it, a failed one joins it.
    const auto takeOne = [this] {
        // Removes whichever row findFirst returns; the checks below rely on 4711000001 being
        // returned first.
        Session session(m_context.storeConfig());
        session.remove(tables::PendingConfirmations,
                       session.findFirst(tables::PendingConfirmations)->rowKey());
    };
    // One change per exchange on T3: minus one, plus one, minus one, minus one, so the label goes
    // 2, 1, 2, 1, 0. Exactly four exchanges must run, since takeFirst on an empty list is not
    // allowed.
    QList<std::function<void()>> changes{takeOne, [&] { addPending(u"4711000003"_qs, 1); }, takeOne,
                                         takeOne};
    DeskTopActions actions;
    actions.DownloadRoomList = [&](KestrinContext&) { changes.takeFirst()(); };
    PRDeskTop desk(m_context, actions, &m_questions);
    auto* pending = desk.findChild<QLabel*>(u"pending"_qs);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->text(), u"Conferme in sospeso: 2"_qs);

    desk.findChild<QAction*>(u"ConfermeInSospeso"_qs)->trigger();
    ASSERT_EQ(m_questions.shown().size(), 1);
    EXPECT_EQ(m_questions.shown()[0].title, u"Conferme in sospeso"_qs);
    // Rows are joined by CRLF; LastTried 20261212105000 is shown as 12/12/2026 10:50, with two
    // spaces between fields.
    EXPECT_EQ(m_questions.shown()[0].text,
              u"Nr.Pren. 4711000001  tentativi: 3  ultimo: 12/12/2026 10:50  Error: connection "
              "refused\r\nNr.Pren. 4711000002  tentativi: 1  ultimo: 12/12/2026 10:50  Error: "
              "connection refused"_qs);
    // The same action is reachable from the impostazioni menu.
    EXPECT_TRUE(
        desk.impostazioni()->actions().contains(desk.findChild<QAction*>(u"ConfermeInSospeso"_qs)));

    activate(desk);
    QTest::mouseClick(button(desk, 3), Qt::LeftButton);
    // The label is recounted after each exchange, not only at load.
    EXPECT_EQ(pending->text(), u"Conferme in sospeso: 1"_qs);
    desk.findChild<QAction*>(u"ConfermeInSospeso"_qs)->trigger();
    EXPECT_FALSE(m_questions.shown().last().text.contains(u"4711000001"_qs));
    EXPECT_TRUE(m_questions.shown().last().text.contains(u"4711000002"_qs));

    QTest::mouseClick(button(desk, 3), Qt::LeftButton);
    EXPECT_EQ(pending->text(), u"Conferme in sospeso: 2"_qs);

    QTest::mouseClick(button(desk, 3), Qt::LeftButton);
    QTest::mouseClick(button(desk, 3), Qt::LeftButton);
    EXPECT_EQ(pending->text(), u"Conferme in sospeso: 0"_qs);
    EXPECT_TRUE(changes.isEmpty());
    desk.findChild<QAction*>(u"ConfermeInSospeso"_qs)->trigger();
    // With no rows left, the list gives a fixed sentence instead of an empty text.
    EXPECT_EQ(m_questions.shown().last().text, u"Nessuna conferma in sospeso."_qs);
}

// Settings that cannot be used are named in the status line and, when the staff start an
// exchange, in a message; nothing is sent. Sound settings with a plain http address and a
// password leave a warning in the status line.
TEST_F(DeskTopTest, SettingsProblemsAndPlainHttpAreShown)
{
    writeFile(u"KestrinParam.txt"_qs,
              " 1 \r\nhttps://127.0.0.1:1/ota\r\n443\r\n/\r\nacc\r\npw\r\n \r\nP\r\nBB\r\n7\r\n");
    // ProgramDeskTopActions are the real actions, so a run with the faulty settings would really
    // try to send.
    PRDeskTop window(m_context, ProgramDeskTopActions(), &m_questions);
    activate(window);
    EXPECT_TRUE(window.settingsNotice().contains(u"riga 7 (\"Hotel ID\") = \" \" è vuota"_qs))
        << window.settingsNotice().toStdString();

    // The exchange is refused with one warning naming the file and the field; the request pane
    // still holds "Text1" and no response was kept, so nothing went out.
    QTest::mouseClick(button(window, 3), Qt::LeftButton);
    ASSERT_EQ(m_questions.shown().size(), 1);
    EXPECT_EQ(m_questions.shown().first().kind, u"warn"_qs);
    EXPECT_TRUE(m_questions.shown().first().text.contains(u"KestrinParam.txt"_qs));
    EXPECT_TRUE(m_questions.shown().first().text.contains(u"Hotel ID"_qs));
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(u"Text1_0"_qs)->toPlainText(), u"Text1"_qs);
    EXPECT_TRUE(m_context.LastResponse.isEmpty());

    writeFile(u"KestrinParam.txt"_qs,
              " 1 \r\nhttp://127.0.0.1:1/ota\r\n443\r\n/\r\nacc\r\npw\r\nH1\r\nP\r\nBB\r\n7\r\n");
    // Hiding and activating again makes the window read the rewritten file.
    window.hide();
    activate(window);
    EXPECT_TRUE(
        window.settingsNotice().contains(u"senza cifratura verso http://127.0.0.1:1/ota"_qs))
        << window.settingsNotice().toStdString();
}

// Beside the service (which holds the download lock) the window downloads nothing itself: its
// schedule stays off, "Scarica ora" and the manual download leave the request file for the
// service, it says so, and it counts again what waits when an answer arrives from the service.
TEST_F(DeskTopTest, BesideTheServiceTheWindowAsksItToDownloadAndCountsWhatWaits)
{
    // Fixed clock at 10:10 on 12/12/2026, so the tick below is not left to the real time of day.
    m_context.now = [] { return QDateTime(QDate(2026, 12, 12), QTime(10, 10)); };
    test::ScriptedQuestions questions({u"15/12/2026"_qs});
    PRDeskTop desk(m_context, counting(), &questions);
    // In service mode the window shows the service label and keeps its own downloads off.
    desk.setServiceDownloads(true);
    auto* service = desk.findChild<QLabel*>(u"service"_qs);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->text(), u"Il servizio scarica le prenotazioni"_qs);
    EXPECT_FALSE(service->isHidden());
    EXPECT_TRUE(desk.waitingText().isEmpty());

    // A tick in a download minute downloads nothing.
    auto* timer = desk.findChild<QTimer*>(u"Timer1"_qs);
    ASSERT_TRUE(timer);
    // A 1 ms period lets several ticks run inside the 50 ms wait.
    timer->setInterval(1);
    QTest::qWait(50);
    EXPECT_EQ(m_calls.value(u"download"_qs), 0);

    const QString request = path(u"Kestrin.download-request"_qs);
    // Scarica ora leaves a request file holding just a newline; the manual download below writes
    // the chosen day before it.
    desk.findChild<QAction*>(u"ScaricaOra"_qs)->trigger();
    EXPECT_EQ(readFile(u"Kestrin.download-request"_qs), "\n");
    EXPECT_EQ(desk.statusText(), u"Scarico chiesto al servizio"_qs);
    // Removed so that the next read sees only what the manual download wrote.
    QFile::remove(request);
    QTest::mouseClick(button(desk, 4), Qt::LeftButton); // the manual download, for a day
    EXPECT_EQ(readFile(u"Kestrin.download-request"_qs), "15/12/2026\n");
    EXPECT_EQ(m_calls.value(u"download"_qs), 0);

    // The service stores two reservations and keeps its answer: the window sees them waiting.
    {
        // Two reservations with Registrata 0, as the service would store them.
        Session session(m_context.storeConfig());
        for (const QString& id : {u"4711000001"_qs, u"4711000002"_qs})
            session.insert(tables::Reservations, Fields{{u"NumeroHotel"_qs, 1},
                                                        {u"NPren"_qs, id},
                                                        {u"Registrata"_qs, 0},
                                                        {u"Status"_qs, u"Book"_qs}});
    }
    ASSERT_TRUE(QDir(workDir()).mkpath(u"Velmora"_qs));
    // A Risposta file appearing in Velmora makes the window count again; the loop gives it up to 5
    // seconds (50 waits of 100 ms).
    writeFile(u"Velmora/Risposta20261212101000.txt"_qs, "<OTA_HotelResNotifRQ/>");
    for (int i = 0; i < 50 && desk.waitingText().isEmpty(); ++i)
        QTest::qWait(100);
    EXPECT_EQ(desk.waitingText(), u"2 in attesa di revisione"_qs);

    // RivediOra runs the review action only, still without any download.
    desk.findChild<QAction*>(u"RivediOra"_qs)->trigger();
    EXPECT_EQ(m_calls.value(u"review"_qs), 1);
    EXPECT_EQ(m_calls.value(u"download"_qs), 0);

    // Once the service has stopped, the window takes the download lock at its next tick.
    bool serviceStopped = false;
    // The callable is asked at each tick whether the service has stopped; once it returns true the
    // window leaves service mode, hides the label and downloads on that tick.
    desk.setServiceDownloads(true, [&] { return serviceStopped; });
    serviceStopped = true;
    timer->setInterval(1);
    QTest::qWait(50);
    EXPECT_FALSE(desk.serviceDownloads());
    EXPECT_TRUE(service->isHidden());
    EXPECT_EQ(m_calls.value(u"download"_qs), 1);
}

// The greyed buttons stay, and say why; a status line too long for the window
// is cut in the middle, its whole text in the tooltip.
TEST_F(DeskTopTest, GreyedButtonsSayWhyAndLongStatusLinesAreCutInTheMiddle)
{
    // Each of the eight disabled buttons carries the same reason as its tooltip; the enabled ones
    // carry none.
    PRDeskTop desk(m_context, counting(), &m_questions);
    for (int i : {0, 2, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(button(desk, i)->toolTip(), u"non offerto da questo motore di prenotazione"_qs)
            << i;
    for (int i : {1, 3, 4, 11})
        EXPECT_TRUE(button(desk, i)->toolTip().isEmpty()) << i;

    activate(desk);
    // 8 characters of time and dash, 40 times 15 characters, then 4: 612 characters, far wider
    // than the window.
    const QString whole = u"10:10 \u2014 "_qs + u"risposta lunga "_qs.repeated(40) + u"FINE"_qs;
    ExchangeOutcome outcome;
    outcome.text = whole;
    desk.exchangeEnded(outcome);
    auto* label = desk.findChild<QLabel*>(u"outcome"_qs);
    ASSERT_TRUE(label);
    // Gives the label time to lay out and shorten its text.
    QTest::qWait(50);
    EXPECT_EQ(desk.outcomeText(), whole);
    QTextDocument shown; // a tooltip is rich text: what the staff read is its plain text
    shown.setHtml(label->toolTip());
    EXPECT_EQ(shown.toPlainText(), whole);
    // The shown text is shorter yet keeps both ends, with the ellipsis U+2026 between them, while
    // the tooltip holds the whole text.
    EXPECT_LT(label->text().size(), whole.size());
    EXPECT_TRUE(label->text().startsWith(u"10:10"_qs)) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith(u"FINE"_qs)) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QChar(0x2026)));
    // A long status line must not widen the window past its working width; one pixel is allowed.
    EXPECT_LE(desk.width(), 900 + 1);
}
