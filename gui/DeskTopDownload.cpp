#include "gui/DeskTopDownload.h"

#include "context/KestrinContext.h"
#include "desk/DeskTopActions.h"

#include <QApplication>

namespace kestrin {

namespace {

constexpr int ModalWatchMs = 200;

// A modal dialog or an open menu runs an event loop of its own; the review's questions wait
// until the staff have closed it.
bool staffWindowOpen()
{
    return QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

} // namespace

DeskTopDownload::DeskTopDownload(KestrinContext& context,
                                 std::function<bool(const std::function<void()>&)> guarded,
                                 QObject* parent)
    : QObject(parent), m_context(context), m_guarded(std::move(guarded))
{
    m_modalWatch.setInterval(ModalWatchMs);
    connect(&m_modalWatch, &QTimer::timeout, this, &DeskTopDownload::reviewWhenNoModalWindow);
}

DeskTopDownload::~DeskTopDownload()
{
    if (m_run)
        m_context.downloadGuard.finish();
}

bool DeskTopDownload::start(const QString& manualDate)
{
    if (m_run || !m_context.downloadGuard.tryStart())
        return false;
    if (!ExchangeSettingsUsable(m_context)) {
        m_context.downloadGuard.finish();
        return false;
    }
    m_run.emplace();
    m_context.ManualDownloadDate = manualDate;
    const bool begun = m_guarded([this] { *m_run = BeginDownload(m_context); });
    m_context.ManualDownloadDate.clear();
    if (!begun) {
        end();
        return true;
    }
    if (!m_run->request) { // nothing to send; what waits is still reviewed
        QTimer::singleShot(0, this, &DeskTopDownload::reviewWhenNoModalWindow);
        return true;
    }
    m_exchange = DownloadExchange(m_context, *m_run).release();
    m_exchange->setParent(this);
    // The answer is taken from the event loop, not from inside the network code's signal: its
    // intake may ask the staff, which runs a loop of its own.
    connect(m_exchange, &AsyncExchange::finished, this, &DeskTopDownload::answerArrived,
            Qt::QueuedConnection);
    m_exchange->start();
    return true;
}

void DeskTopDownload::answerArrived(const Exchange& exchange)
{
    if (!m_run)
        return;
    if (m_exchange)
        m_exchange->deleteLater();
    if (!m_guarded([&] { AnswerArrived(m_context, *m_run, exchange); })) {
        end();
        return;
    }
    reviewWhenNoModalWindow();
}

void DeskTopDownload::reviewWhenNoModalWindow()
{
    if (!m_run)
        return;
    // A run the staff stopped asks nothing more: it ends at once.
    if (staffWindowOpen() && !m_run->summary.stopped) {
        m_modalWatch.start();
        return;
    }
    m_modalWatch.stop();
    m_guarded([this] { EndDownload(m_context, *m_run); });
    end();
}

void DeskTopDownload::end()
{
    m_modalWatch.stop();
    if (m_exchange)
        m_exchange->deleteLater();
    m_run.reset();
    m_context.stopExchange = false;
    m_context.downloadGuard.finish();
    emit ended();
}

} // namespace kestrin
