#include "context/KestrinContext.h"
#include "desk/DownloadRequest.h"
#include "gui/PRDeskTop.h"
#include "gui/PlainText.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QTimer>

// The window's schedule: the timer's downloads, the service that may download instead, and
// the answers the service leaves.

namespace kestrin {

// Downloads made by the service leave their answer files in "Velmora": the window counts again
// what waits whenever that folder (or the working folder, before it exists) changes.
void PRDeskTop::watchAnswers()
{
    m_answers = new QFileSystemWatcher(this);
    const QDir folder(m_context.workDir);
    const auto watchFolders = [this, folder] {
        for (const QString& path :
             {folder.absolutePath(), folder.absoluteFilePath(QStringLiteral("Velmora"))}) {
            if (QFileInfo(path).isDir() && !m_answers->directories().contains(path))
                m_answers->addPath(path);
        }
    };
    m_waitingRefresh->setSingleShot(true);
    m_waitingRefresh->setInterval(500); // one count for a burst of changes
    connect(m_waitingRefresh, &QTimer::timeout, this, [this, watchFolders] {
        refreshWaiting();
        watchFolders(); // "Velmora" may have been made meanwhile
    });
    connect(m_answers, &QFileSystemWatcher::directoryChanged, m_waitingRefresh,
            qOverload<>(&QTimer::start));
    watchFolders();
}

void PRDeskTop::setServiceDownloads(bool serviceDownloads, std::function<bool()> takeOver)
{
    m_serviceDownloads = serviceDownloads;
    m_takeOver = serviceDownloads ? std::move(takeOver) : std::function<bool()>();
    m_service->setText(serviceDownloads ? tr("Il servizio scarica le prenotazioni") : QString());
    m_service->setToolTip(PlainToolTip(
        serviceDownloads ? tr("Il servizio di questa cartella scarica le prenotazioni secondo il "
                              "suo orario; \"Scarica ora\" e lo scarico manuale gli chiedono "
                              "uno scarico. La revisione si fa qui.")
                         : QString()));
    m_service->setVisible(serviceDownloads);
}

void PRDeskTop::Timer1_Tick()
{
    m_timer1->setInterval(TimerInterval);
    if (m_serviceDownloads && m_takeOver && m_takeOver())
        setServiceDownloads(false);
    if (isBusy() || m_serviceDownloads)
        return;
    guarded([this] {
        if (!m_actions.DownloadInSteps)
            Timer1_Timer(m_context, whileBusy(tr("Scarico delle prenotazioni in corso..."),
                                              m_actions.DownloadReservations));
        else if (IsDownloadMinute(m_context.now().time()))
            startDownload(QString());
    });
}

void PRDeskTop::requestDownload(const QString& date)
{
    if (const auto failed = downloadrequest::Write(m_context.workDir, date)) {
        m_questions.warn(*failed, tr("Errore"));
        return;
    }
    m_status->setText(date.isEmpty() ? tr("Scarico chiesto al servizio")
                                     : tr("Scarico del %1 chiesto al servizio").arg(date));
}

} // namespace kestrin
