/*
 * Builds and runs the desk window: two read-only fields show the last request and answer, twelve
 * buttons come from the Buttons table, and the menu bar, pop-up menu, tray icon and status-bar
 * widgets are created here. The constructor makes the window the context's observer and
 * question-asker, prepares the store, and only then starts Timer1. Button clicks and menu items
 * reach their handlers through guarded, which turns a StoreError or std::exception into a warning
 * instead of letting it leave the event loop. Closing is refused while an exchange keeps the
 * window busy.
 */
#include "gui/PRDeskTop.h"

#include "availability/BoardPicture.h"
#include "books/PrintHandOff.h"
#include "context/KestrinContext.h"
#include "context/SettingsFile.h"
#include "desk/TrayMessage.h"
#include "gui/ActivityLogWindow.h"
#include "gui/CentreOnScreen.h"
#include "gui/DeskTopDownload.h"
#include "gui/ElidedLabel.h"
#include "gui/FixedPitchFont.h"
#include "gui/PRRooms.h"
#include "gui/PRateParam.h"
#include "gui/PlainText.h"
#include "gui/PlanningBoardWindow.h"
#include "gui/ReservationsWindow.h"
#include "gui/WBArran.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

namespace kestrin {

namespace {

// Makes one of the two stacked display fields: read-only, fixed-pitch, black text on the given
// background colour. It starts with the text "Text1" until requestSent or answerReceived replaces
// it.
QPlainTextEdit* displayField(const QString& name, const QString& colour, QWidget* parent)
{
    auto* field = new QPlainTextEdit(QStringLiteral("Text1"), parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFont(FixedPitchFont());
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(colour));
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

// Turns a tray activation into the tray message code that onTrayActivated hands to Form_MouseMove
// as x. Trigger maps to the left button released and Context to the right button released. An
// Unknown reason gives 0.
int trayMessageFor(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return TrayLeftButtonUp;
    case QSystemTrayIcon::Context:
        return TrayRightButtonUp;
    case QSystemTrayIcon::DoubleClick:
        return TrayLeftButtonDoubleClick;
    case QSystemTrayIcon::MiddleClick:
        return TrayMiddleButtonUp;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return 0;
}

} // namespace

// m_messageBoxes is declared before m_questions, so it is already built when m_questions may
// receive it as the fallback. comeForward is the callback m_questions is given, and m_download
// runs its steps through guarded.
PRDeskTop::PRDeskTop(KestrinContext& context, DeskTopActions actions, StaffQuestions* questions,
                     QWidget* parent)
    : QMainWindow(parent), m_context(context), m_actions(std::move(actions)), m_messageBoxes(this),
      m_questions(questions ? *questions : m_messageBoxes, [this] { comeForward(); }),
      m_timer1(new QTimer(this)), m_status(PlainLabel(this)), m_pending(PlainLabel(this)),
      m_settingsNotice(new ElidedLabel(this)), m_outcome(new ElidedLabel(this)),
      m_waiting(PlainLabel(this)), m_service(PlainLabel(this)),
      m_download(new DeskTopDownload(
          context, [this](const std::function<void()>& step) { return guarded(step); }, this)),
      m_waitingRefresh(new QTimer(this)), m_stop(new QPushButton(tr("Ferma"), this)),
      m_busyBar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("PRDeskTop"));
    setWindowTitle(caption());
    // The destructor clears these two pointers only if they still point at this window.
    m_context.observer = this;
    m_context.questions = &m_questions;
    m_context.exchangeInput = true; // every action below is guarded while an exchange runs

    // The timer is started last, so its first tick, after TimerInterval (25000 ms, 25 s), finds
    // the controls, the menus and the prepared store in place.
    buildControls();
    buildMenus();
    buildTray();
    Form_Load();
    watchAnswers();

    // Releases the busy state that startDownload took once its run has started, keeping the busy
    // counter balanced.
    connect(m_download, &DeskTopDownload::ended, this, [this] { setBusy(false, QString()); });
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(TimerInterval);
    connect(m_timer1, &QTimer::timeout, this, [this] { Timer1_Tick(); });
    m_timer1->start();
}
QString PRDeskTop::caption()
{
    return tr("Interfaccia Tamsa <--> Velmora");
}

// Leaves the context alone if another window has since registered itself as observer or
// question-asker.
PRDeskTop::~PRDeskTop()
{
    if (m_context.observer == this)
        m_context.observer = nullptr;
    if (m_context.questions == &m_questions)
        m_context.questions = nullptr;
}

// The two fields share column 0, six grid rows each (rows 0–5 and 6–11). Button i sits in row i of
// column 1. Only column 0 stretches when the window grows.
void PRDeskTop::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);
    m_text1[0] = displayField(QStringLiteral("Text1_0"), QStringLiteral("#FFFFC0"), central);
    m_text1[1] = displayField(QStringLiteral("Text1_1"), QStringLiteral("#FFD8A8"), central);
    layout->addWidget(m_text1[0], 0, 0, 6, 1);
    layout->addWidget(m_text1[1], 6, 0, 6, 1);
    // Each button is named "T" followed by its index. setBusy later toggles only the buttons the
    // table marks enabled.
    for (int i = 0; i < int(Buttons.size()); ++i) {
        const DeskButton& button = Buttons[i];
        m_t[i] = new QPushButton(tr(button.caption), central);
        m_t[i]->setObjectName(QStringLiteral("T%1").arg(i));
        m_t[i]->setEnabled(button.enabled);
        // The window keeps every button of the hotel's program; the greyed ones say why, and so
        // do those the chosen protocol does not offer.
        const auto refusal = button.velmoraOnly
                                 ? NotOfferedOverAlpineBits(m_context.ini, *button.velmoraOnly)
                                 : std::nullopt;
        // A protocol refusal takes precedence over the generic tooltip, so the disabled inventory
        // buttons explain the protocol when NotOfferedOverAlpineBits gives a reason.
        if (refusal)
            m_t[i]->setToolTip(PlainToolTip(*refusal));
        else if (!button.enabled)
            m_t[i]->setToolTip(tr("non offerto da questo motore di prenotazione"));
        // Entries without a handler get no connection; T_Click checks for a missing handler as
        // well.
        if (button.clicked)
            connect(m_t[i], &QPushButton::clicked, this, [this, i] { T_Click(i); });
        layout->addWidget(m_t[i], i, 1);
    }
    layout->setColumnStretch(0, 1);
    setCentralWidget(central);
    resize(900, 640);

    m_status->setObjectName(QStringLiteral("status"));
    m_busyBar->setObjectName(QStringLiteral("busy"));
    m_busyBar->setRange(0, 0); // running without a known end
    m_busyBar->setMaximumWidth(160);
    // setBusy shows the bar only while an exchange runs with a non-empty status text.
    m_busyBar->hide();
    m_pending->setObjectName(QStringLiteral("pending"));
    m_settingsNotice->setObjectName(QStringLiteral("settingsNotice"));
    m_settingsNotice->setStyleSheet(QStringLiteral("color: #A00000"));
    m_outcome->setObjectName(QStringLiteral("outcome"));
    m_outcome->setAutoFillBackground(true);
    m_stop->setObjectName(QStringLiteral("stop"));
    m_stop->setToolTip(tr("Ferma lo scarico in corso; nulla di registrato va perso"));
    m_stop->hide();
    connect(m_stop, &QPushButton::clicked, this, [this] { stopExchange(); });
    m_waiting->setObjectName(QStringLiteral("waiting"));
    m_service->setObjectName(QStringLiteral("service"));
    m_service->hide();
    // Outcome and status share the left side in a 2:1 stretch; the permanent widgets stay at the
    // right edge.
    statusBar()->addWidget(m_outcome, 2);
    statusBar()->addWidget(m_service);
    statusBar()->addWidget(m_waiting);
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_settingsNotice, 1);
    statusBar()->addPermanentWidget(m_stop);
    statusBar()->addPermanentWidget(m_busyBar);
    statusBar()->addPermanentWidget(m_pending);
}

void PRDeskTop::buildMenus()
{
    // Every menu item built here runs its handler through guarded, so a failing dialog or print
    // ends in a warning.
    const auto item = [this](const QString& name, const QString& caption, auto handler) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, handler] { guarded(handler); });
        return action;
    };
    QAction* parametri = item(QStringLiteral("menu_1"), tr("Parametri"), [this] {
        PRateParam(m_context.workDir, m_context.settings, m_questions, this).exec();
    });
    QAction* riduci = item(QStringLiteral("menu_2"), tr("Riduci"), [this] { hideOrMinimise(); });
    QAction* archivio = item(QStringLiteral("Archivio"), tr("Archivio"), [this] {
        // Any result other than Started shows the outcome's message as a warning.
        const PrintOutcome outcome = PrintArchive(m_context.workDir, m_context.ini.PrintProgram);
        if (outcome.result != PrintOutcome::Result::Started)
            m_questions.warn(outcome.message, tr("Archivio"));
    });
    QAction* visualizza =
        item(QStringLiteral("Visualizza"), tr("Visualizza"), [this] { Visualizza_Click(); });
    QAction* arran = item(QStringLiteral("Arran"), tr("Arrangiamenti"),
                          [this] { WBArran(m_context, m_questions, this).exec(); });
    QAction* pending = item(QStringLiteral("ConfermeInSospeso"), tr("Conferme in sospeso"),
                            [this] { showPendingConfirmations(); });
    QAction* board =
        item(QStringLiteral("Tabellone"), tr("Tabellone camere"), [this] { showPlanningBoard(); });
    QAction* reservations = item(QStringLiteral("PrenotazioniWeb"), tr("Prenotazioni web"), [this] {
        ReservationsWindow(m_context.storeConfig(), m_context.now, this, m_context.ini).exec();
    });
    QAction* log = item(QStringLiteral("RegistroAttivita"), tr("Registro attività"), [this] {
        ActivityLogWindow(m_context.storeConfig(), m_context.now().date(), this).exec();
    });
    QAction* esci = item(QStringLiteral("menu_Esci"), tr("&Esci"), [this] { close(); });
    QAction* downloadNow =
        item(QStringLiteral("ScaricaOra"), tr("Scarica ora"), [this] { this->downloadNow(); });
    QAction* reviewNow =
        item(QStringLiteral("RivediOra"), tr("Rivedi ora"), [this] { this->reviewNow(); });
    // The same QAction objects appear both in the menu bar and in the pop-up menu, so setBusy
    // disabling one of these four greys it out in both places.
    m_busyBlocked = {parametri, arran, downloadNow, reviewNow};
    QMenu* settings = menuBar()->addMenu(tr("&Impostazioni"));
    settings->addActions({parametri, arran, archivio, pending});
    settings->addSeparator();
    settings->addAction(riduci);
    menuBar()->addMenu(tr("&Prenotazioni"))->addActions({downloadNow, reviewNow});
    menuBar()->addMenu(tr("&Visualizza"))->addActions({board, reservations, log});

    // The pop-up menu opened by Form_MouseMove. Visualizza and Esci are reachable only from here.
    m_impostazioni = new QMenu(QStringLiteral("menu"), this);
    m_impostazioni->setObjectName(QStringLiteral("impostazioni"));
    m_impostazioni->addActions(
        {visualizza, downloadNow, reviewNow, riduci, parametri, arran, archivio, pending});
    m_impostazioni->addSeparator();
    m_impostazioni->addAction(esci);
}

void PRDeskTop::buildTray()
{
    // Some desktops (and the offscreen platform) have no notification area: the window then
    // simply stays a window.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // exchangeEnded later changes this icon and tooltip to reflect the last exchange's result.
    m_tray = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
    m_tray->setToolTip(TrayText(caption()));
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { onTrayActivated(reason); });
    m_tray->show();
}

// Runs once, from the constructor. A failed PrepareStore is swallowed, and the two refreshes below
// catch StoreError themselves, showing "?" or an empty label instead.
void PRDeskTop::Form_Load()
{
    CentreOnScreen(*this);
    m_context.daysInMonth = DaysInMonth();
    m_context.ManualDownloadDate.clear();
    // A store that cannot be prepared must not keep the window from opening; the first action
    // that needs it reports the failure.
    try {
        PrepareStore(m_context);
    } catch (const StoreError&) {
    }
    refreshPendingConfirmations();
    refreshWaiting();
}

void PRDeskTop::Form_Activate()
{
    try {
        SettingsFile(m_context.workDir).load(m_context.settings);
    } catch (const std::exception&) {
    }
    refreshSettingsNotice();
}

bool PRDeskTop::event(QEvent* event)
{
    // Showing the window again ("Visualizza") activates it as well, even where the window
    // system leaves the activation to the staff's next click.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Form_Activate();
    return QMainWindow::event(event);
}

// Answering no, or not answering, leaves the exchange running and the window open. Answering yes
// sets m_closeWhenDone, so setBusy closes the window once the busy counter reaches zero.
void PRDeskTop::closeEvent(QCloseEvent* event)
{
    // While a download waits for its answer or for the staff, unloading would cut it short:
    // the staff may stop it, and the window closes once it has ended.
    if (isBusy()) {
        event->ignore();
        const auto stop = m_questions.askYesNo(
            tr("Uno scarico è in corso. Fermarlo e chiudere il programma quando è finito?"),
            caption());
        if (stop.value_or(false)) {
            m_closeWhenDone = true;
            stopExchange();
        }
        return;
    }
    // From here on the window really closes: the schedule stops, the tray icon goes away, and
    // unloaded is emitted.
    m_timer1->stop();
    if (m_tray)
        m_tray->hide();
    event->accept();
    emit unloaded();
}

void PRDeskTop::requestSent(const QString& shownRequest)
{
    m_text1[0]->setPlainText(shownRequest);
}

void PRDeskTop::answerReceived(const QString& rawAnswer)
{
    m_text1[1]->setPlainText(rawAnswer);
}

void PRDeskTop::hideOrMinimise()
{
    // Without a notification area a hidden window could never be found again.
    if (m_tray)
        hide();
    else
        showMinimized();
}

// The config is copied into the reader, so each month the board asks for opens its own Session for
// just that read.
void PRDeskTop::showPlanningBoard()
{
    const StoreConfig config = m_context.storeConfig();
    PlanningBoardWindow board(
        [config](int year, int month) {
            Session session(config);
            return ReadBoardMonth(session, year, month);
        },
        m_context.now().date(), this);
    board.exec();
}

// Captions of T(0) … T(11) and what each does; the disabled ones are never enabled.
const std::array<PRDeskTop::DeskButton, 12> PRDeskTop::Buttons{{
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "getHotels"), false, nullptr},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "&Esci"), true, &PRDeskTop::Esci_Click},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "getPortals"), false, nullptr},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "getRooms"), true, &PRDeskTop::getRooms_Click,
     VelmoraOnlyRequest::RoomList},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "reservations With Details"), true,
     &PRDeskTop::reservations_Click},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "view Inventory"), false,
     &PRDeskTop::viewInventory_Click, VelmoraOnlyRequest::Inventory},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "modify Inventory"), false,
     &PRDeskTop::modifyInventory_Click, VelmoraOnlyRequest::Inventory},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "getRate Comparison Hotels"), false, nullptr},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "getRate Comparison Rooms"), false, nullptr},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "view Rates"), false, nullptr},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "change Password"), false, nullptr},
    {QT_TRANSLATE_NOOP("kestrin::PRDeskTop", "Types of rooms Tamsa"), true,
     &PRDeskTop::roomTypes_Click},
}};

// Buttons disabled by the table, greyed out while busy, or without a handler do nothing. The
// protocol check runs outside guarded, so a refusal is told once and the handler is never called.
void PRDeskTop::T_Click(int index)
{
    if (!m_t[index]->isEnabled() || !Buttons[index].clicked)
        return;
    // Told before the window turns busy, so its status line never says a request is running.
    if (Buttons[index].velmoraOnly && !offeredByProtocol(*Buttons[index].velmoraOnly))
        return;
    guarded([this, index] { (this->*Buttons[index].clicked)(); });
}

// Goes through closeEvent, so the busy check and its question apply here too.
void PRDeskTop::Esci_Click()
{
    close();
}

void PRDeskTop::roomTypes_Click()
{
    PRRooms(m_context, m_questions, this).exec();
}

void PRDeskTop::Visualizza_Click()
{
    showNormal();
    raise();
    activateWindow();
}

// Acts only when the window is hidden. The notice is kept in m_lastNotice even without a tray,
// then the window is shown and activated.
void PRDeskTop::comeForward()
{
    if (isVisible())
        return;
    m_lastNotice = tr("Nuove prenotazioni dal web");
    if (m_tray)
        m_tray->showMessage(tr("Prenotazioni on-line"), m_lastNotice);
    Visualizza_Click();
}

// Returns false without touching the window unless TrayMessageOpensMenu accepts x. A hidden window
// is not shown: the menu opens at the cursor on its own.
bool PRDeskTop::Form_MouseMove(double x)
{
    if (!TrayMessageOpensMenu(x, ScaleModePixels, 1.0))
        return false;
    if (isVisible()) {
        raise();
        activateWindow();
    }
    m_impostazioni->popup(QCursor::pos());
    return true;
}

void PRDeskTop::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    Form_MouseMove(trayMessageFor(reason));
}

// Returns true only if the handler returned normally. A StoreError shows its message(); any other
// std::exception shows what() decoded with the local 8-bit encoding. Exceptions of other types are
// not caught here.
bool PRDeskTop::guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const StoreError& e) {
        m_questions.warn(e.message(), tr("Errore"));
    } catch (const std::exception& e) {
        m_questions.warn(QString::fromLocal8Bit(e.what()), tr("Errore"));
    }
    return false;
}

} // namespace kestrin
