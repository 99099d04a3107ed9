/*
 * Keeps the status bar in step with the window's state. setBusy keeps a nesting counter: while it
 * is above zero the progress bar, stop button, buttons and blocked actions reflect the running
 * exchange. When it drops to zero, the status text is cleared, and the pending confirmations and
 * the reservations waiting for review are counted again, each from a fresh Session. exchangeEnded
 * records the last result with a warning look and tray notice on failure. The settings notice
 * shows the first settings problem, or else a warning about plain-http addresses.
 */
#include "books/ConfirmReservation.h"
#include "books/ReviewNewReservations.h"
#include "context/KestrinContext.h"
#include "context/SettingsCheck.h"
#include "desk/PendingConfirmationsText.h"
#include "desk/TrayMessage.h"
#include "gui/ElidedLabel.h"
#include "gui/PRDeskTop.h"
#include "gui/PlainText.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "web/ExchangeOutcome.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

// The window's status line: what runs, the last exchange's result, the settings' problems,
// what waits for the review and the confirmations still pending.

namespace kestrin {

// Opens its own Session on each call. A count of zero empties the label; a StoreError clears it as
// well.
void PRDeskTop::refreshWaiting()
{
    try {
        Session session(m_context.storeConfig());
        const int waiting = CountWaitingForReview(session);
        m_waiting->setText(
            waiting > 0
                ? CountedText(waiting, QT_TRANSLATE_NOOP("CountedText", "in attesa di revisione"),
                              QT_TRANSLATE_NOOP("CountedText", "in attesa di revisione"))
                : QString());
    } catch (const StoreError&) {
        m_waiting->clear();
    }
}

QString PRDeskTop::waitingText() const
{
    return m_waiting->text();
}

// Shows the first problem, or else the plain-http warning, or else nothing. When there is more
// than one problem, the tooltip lists them one per line.
void PRDeskTop::refreshSettingsNotice()
{
    const QStringList problems = SettingsProblems(m_context.workDir, m_context.ini, true);
    const QStringList plain = PlainHttpAddresses(m_context.settings, m_context.ini);
    if (!problems.isEmpty())
        m_settingsNotice->setFullText(problems.first());
    else if (!plain.isEmpty())
        m_settingsNotice->setFullText(
            tr("Attenzione: la password viaggia senza cifratura verso %1 (usare https)")
                .arg(plain.join(QStringLiteral(", "))));
    else
        m_settingsNotice->setFullText(QString());
    if (problems.size() > 1)
        m_settingsNotice->setToolTip(PlainToolTip(problems.join(u'\n')));
}

QString PRDeskTop::settingsNotice() const
{
    return m_settingsNotice->fullText();
}

QString PRDeskTop::statusText() const
{
    return m_status->text();
}

QString PRDeskTop::outcomeText() const
{
    return m_outcome->fullText();
}

// The palette is copied from the status bar each time, so a successful outcome returns the label
// to normal colours.
void PRDeskTop::exchangeEnded(const ExchangeOutcome& outcome)
{
    m_outcomeFailed = outcome.failed;
    m_outcome->setFullText(outcome.text);
    // A failed last exchange keeps a warning look until an exchange goes well again.
    QPalette palette = statusBar()->palette();
    if (outcome.failed) {
        palette.setColor(QPalette::Window, QColor(255, 200, 190));
        palette.setColor(QPalette::WindowText, QColor(140, 0, 0));
    }
    m_outcome->setPalette(palette);
    if (m_tray) {
        m_tray->setToolTip(TrayText(caption() + u'\n' + outcome.text));
        m_tray->setIcon(style()->standardIcon(outcome.failed ? QStyle::SP_MessageBoxWarning
                                                             : QStyle::SP_ComputerIcon));
        if (outcome.failed)
            m_tray->showMessage(caption(), TrayText(outcome.text), QSystemTrayIcon::Warning);
    }
    // Failures that happen while the window is hidden are kept as the last notice.
    if (outcome.failed && !isVisible())
        m_lastNotice = outcome.text;
}

// Calls may nest. For example, reservations_Click raises the counter to 1, then the whileBusy
// wrapper around ManualDownload raises it to 2 and lowers it back to 1, and the scope guard lowers
// it to 0. Only that final 0 clears the status and recounts.
void PRDeskTop::setBusy(bool busy, const QString& status)
{
    m_busy += busy ? 1 : -1;
    const bool running = isBusy();
    // Only a non-empty status replaces the text, so an inner call with an empty status keeps the
    // outer one.
    if (busy && !status.isEmpty())
        m_status->setText(status);
    if (!running) {
        m_status->clear();
        refreshPendingConfirmations(); // the exchange may have sent or failed confirmations
        refreshWaiting();
    }
    m_busyBar->setVisible(running && !m_status->text().isEmpty());
    m_stop->setVisible(running);
    // The close is deferred to the event loop, so it happens after the current handler returns,
    // and closeEvent then finds the window no longer busy.
    if (!running && m_closeWhenDone)
        QTimer::singleShot(0, this, &QWidget::close);
    // Buttons the table disables are skipped, so they are never re-enabled here.
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        if (Buttons[i].enabled)
            m_t[i]->setEnabled(!running);
    }
    for (QAction* action : m_busyBlocked)
        action->setEnabled(!running);
}

// When the store cannot be opened, the count shows "?".
void PRDeskTop::refreshPendingConfirmations()
{
    try {
        Session session(m_context.storeConfig());
        m_pending->setText(PendingConfirmationsStatus(ListPendingConfirmations(session).size()));
    } catch (const StoreError&) {
        // Without the store the count is unknown; the action that needs the store says why.
        m_pending->setText(tr("Conferme in sospeso: ?"));
    }
}

// The Session is destroyed before the message is shown. A StoreError is not caught here; the menu
// item's guarded call turns it into a warning.
void PRDeskTop::showPendingConfirmations()
{
    QList<PendingConfirmation> pending;
    {
        Session session(m_context.storeConfig());
        pending = ListPendingConfirmations(session);
    }
    m_pending->setText(PendingConfirmationsStatus(pending.size()));
    m_questions.tell(PendingConfirmationsText(pending), tr("Conferme in sospeso"));
}

} // namespace kestrin
