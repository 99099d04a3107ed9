#pragma once

#include "context/VelmoraOnly.h"
#include "desk/DeskTopActions.h"
#include "gui/DeskTopQuestions.h"
#include "gui/MessageBoxQuestions.h"
#include "web/ExchangeObserver.h"

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <array>
#include <functional>

class QAction;
namespace kestrin {
class DeskTopDownload;
class ElidedLabel;
} // namespace kestrin
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kestrin {

struct KestrinContext;

// The main window "Interfaccia Tamsa <--> Velmora". It prepares the store when it is made,
// reloads the settings whenever it becomes active, runs the scheduled downloads from its timer
// ("Timer1"), starts the manual actions from its buttons ("T0" … "T11") and menus, and shows
// the last request ("Text1_0") and the last answer ("Text1_1"). While an exchange runs the
// window stays responsive, says what it is doing and starts no second one. After every
// exchange its status line ("pending") counts the confirmations still to be sent again.
class PRDeskTop : public QMainWindow, public ExchangeObserver
{
    Q_OBJECT

public:
    // The window becomes the context's observer and asks the staff through `questions`
    // (message boxes over the window when none is given).
    PRDeskTop(KestrinContext& context, DeskTopActions actions, StaffQuestions* questions = nullptr,
              QWidget* parent = nullptr);
    ~PRDeskTop() override;

    // "Interfaccia Tamsa <--> Velmora", in the staff's language.
    static QString caption();

    void requestSent(const QString& shownRequest) override;
    void answerReceived(const QString& rawAnswer) override;
    void exchangeEnded(const ExchangeOutcome& outcome) override;

    bool isBusy() const { return m_busy > 0; }
    QString statusText() const;
    // What the status line says about the settings: the first problem that keeps the exchanges
    // from starting, or the warning that the password travels unencrypted; empty when sound.
    QString settingsNotice() const;
    // The last exchange's result ("outcome" in the status line) and whether it failed.
    QString outcomeText() const;
    bool outcomeFailed() const { return m_outcomeFailed; }
    // Stops the download that is waiting for its answer.
    void stopExchange();
    // The service holds the download lock: the schedule stays off, "Scarica ora" and the
    // manual download leave a request for the service, and the window says so. At every tick
    // `takeOver` tries the lock again: once the service has stopped, the window downloads.
    void setServiceDownloads(bool serviceDownloads, std::function<bool()> takeOver = {});
    bool serviceDownloads() const { return m_serviceDownloads; }
    // "N in attesa di revisione", empty when nothing waits.
    QString waitingText() const;
    // Counts again what waits for the review (the service may have stored more).
    void refreshWaiting();
    // The last notice shown in the notification area (also kept when there is no tray).
    QString lastNotice() const { return m_lastNotice; }
    QMenu* impostazioni() const { return m_impostazioni; }

    // The notification-area message decoder: a message whose code (in x, pixel scale) is the
    // left or right button released brings the window forward and opens the pop-up menu.
    // Returns whether the menu was opened.
    bool Form_MouseMove(double x);

signals:
    // The window was unloaded: the program ends.
    void unloaded();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildTray();
    void Form_Load();
    void Form_Activate();
    // One of T(0) … T(11): its caption, whether it is ever enabled, its handler, and the
    // request only Velmora offers that it makes, if any.
    struct DeskButton
    {
        const char* caption; // untranslated
        bool enabled;
        void (PRDeskTop::*clicked)();
        std::optional<VelmoraOnlyRequest> velmoraOnly = std::nullopt;
    };
    static const std::array<DeskButton, 12> Buttons;

    void T_Click(int index);
    void Esci_Click();
    void getRooms_Click();
    void reservations_Click();
    void downloadNow();
    void startDownload(const QString& manualDate);
    void reviewNow();
    void requestDownload(const QString& date);
    void watchAnswers();
    void viewInventory_Click();
    void modifyInventory_Click();
    void roomTypes_Click();
    void Timer1_Tick();
    void Visualizza_Click();
    void comeForward();
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // The action wrapped so that the window shows it running and stays responsive.
    DeskTopActions::Action whileBusy(const QString& status, DeskTopActions::Action action);
    void setBusy(bool busy, const QString& status);
    void notAvailable();
    // Under AlpineBits, tells the staff that the protocol does not offer the request and
    // returns false; under Velmora returns true.
    bool offeredByProtocol(VelmoraOnlyRequest request);
    void hideOrMinimise();
    void showPlanningBoard();
    // The status line of the confirmations the booking engine has not taken yet.
    void refreshPendingConfirmations();
    void refreshSettingsNotice();
    void showPendingConfirmations();
    void runAction(const QString& status, const DeskTopActions::Action& action);
    // Runs a handler; a failure ends it with a message instead of leaving the event loop.
    // Returns whether it ran to its end.
    bool guarded(const std::function<void()>& handler);

    static constexpr int TimerInterval = 25000;

    KestrinContext& m_context;
    DeskTopActions m_actions;
    MessageBoxQuestions m_messageBoxes;
    DeskTopQuestions m_questions;
    std::array<QPlainTextEdit*, 2> m_text1{};
    std::array<QPushButton*, 12> m_t{};
    QTimer* m_timer1;
    QLabel* m_status;
    QLabel* m_pending;
    ElidedLabel* m_settingsNotice;
    ElidedLabel* m_outcome;
    QLabel* m_waiting;
    QLabel* m_service;
    DeskTopDownload* m_download;
    QFileSystemWatcher* m_answers = nullptr;
    QTimer* m_waitingRefresh;
    bool m_serviceDownloads = false;
    std::function<bool()> m_takeOver;
    QPushButton* m_stop;
    bool m_outcomeFailed = false;
    bool m_closeWhenDone = false;
    QProgressBar* m_busyBar;
    QMenu* m_impostazioni = nullptr;
    QList<QAction*> m_busyBlocked; // actions not started while an exchange runs
    QSystemTrayIcon* m_tray = nullptr;
    QString m_lastNotice;
    int m_busy = 0;
};

} // namespace kestrin
