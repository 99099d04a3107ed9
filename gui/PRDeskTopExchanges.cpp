#include "context/KestrinContext.h"
#include "gui/DeskTopDownload.h"
#include "gui/PRDeskTop.h"

#include <QScopeGuard>

// The window's exchanges: the download run, the room list, the review and the inventory
// requests, each started from its button or menu item and shown while it runs.

namespace kestrin {

void PRDeskTop::stopExchange()
{
    if (isBusy())
        m_context.stopExchange = true;
}

void PRDeskTop::getRooms_Click()
{
    runAction(tr("Scarico dell'elenco camere in corso..."), m_actions.DownloadRoomList);
}

void PRDeskTop::reservations_Click()
{
    if (isBusy())
        return;
    if (m_serviceDownloads) {
        if (const auto date =
                AskManualDownloadDate(m_questions, m_context.daysInMonth, m_context.now().date()))
            requestDownload(*date);
        return;
    }
    if (!m_actions.DownloadReservations) {
        notAvailable();
        return;
    }
    setBusy(true, QString());
    const auto done = qScopeGuard([this] { setBusy(false, QString()); });
    if (m_actions.DownloadInSteps) {
        if (const auto date =
                AskManualDownloadDate(m_questions, m_context.daysInMonth, m_context.now().date()))
            startDownload(*date);
        return;
    }
    ManualDownload(m_context, whileBusy(tr("Scarico delle prenotazioni in corso..."),
                                        m_actions.DownloadReservations));
}

// A download of today's window now: the service's to make when it holds the download lock.
void PRDeskTop::downloadNow()
{
    if (isBusy())
        return;
    if (m_serviceDownloads) {
        requestDownload(QString());
        return;
    }
    if (!m_actions.DownloadReservations) {
        notAvailable();
        return;
    }
    if (m_actions.DownloadInSteps)
        startDownload(QString());
    else
        RunDownload(m_context, whileBusy(tr("Scarico delle prenotazioni in corso..."),
                                         m_actions.DownloadReservations));
}

// The program's own download run: the window is busy until it has ended, but never waits for it.
void PRDeskTop::startDownload(const QString& manualDate)
{
    setBusy(true, tr("Scarico delle prenotazioni in corso..."));
    if (!m_download->start(manualDate))
        setBusy(false, QString());
}

// The review of what waits, without a download.
void PRDeskTop::reviewNow()
{
    runAction(tr("Revisione delle prenotazioni in corso..."), m_actions.ReviewReservations);
}

void PRDeskTop::viewInventory_Click()
{
    runAction(tr("Lettura disponibilità in corso..."), m_actions.ViewInventory);
}

void PRDeskTop::modifyInventory_Click()
{
    runAction(tr("Invio disponibilità in corso..."), m_actions.ModifyInventory);
}

void PRDeskTop::runAction(const QString& status, const DeskTopActions::Action& action)
{
    if (isBusy())
        return;
    if (!action) {
        notAvailable();
        return;
    }
    whileBusy(status, action)(m_context);
}

void PRDeskTop::notAvailable()
{
    m_questions.warn(tr("Funzione non disponibile in questa installazione."), tr("Velmora"));
}

bool PRDeskTop::offeredByProtocol(VelmoraOnlyRequest request)
{
    const auto refusal = NotOfferedOverAlpineBits(m_context.ini, request);
    if (refusal)
        m_questions.tell(*refusal, VelmoraOnlyTitle());
    return !refusal;
}

DeskTopActions::Action PRDeskTop::whileBusy(const QString& status, DeskTopActions::Action action)
{
    if (!action)
        return {};
    return [this, status, action](KestrinContext& context) {
        setBusy(true, status);
        const auto done = qScopeGuard([this] { setBusy(false, QString()); });
        action(context);
    };
}

} // namespace kestrin
