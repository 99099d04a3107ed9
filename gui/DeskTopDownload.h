#pragma once

#include "intake/DownloadReservations.h"
#include "web/AsyncExchange.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

namespace kestrin {

struct KestrinContext;

// The main window's download run, in steps, so that what waits is the answer and never the
// window: the pending confirmations are sent and the request goes out, then the window's own
// event loop carries on. The answer is kept in its file and stored as soon as it arrives,
// whatever dialog the staff have open meanwhile; the review, whose questions are modal, starts
// once no modal window is open. The effects come in the order of DownloadReservations.
class DeskTopDownload : public QObject
{
    Q_OBJECT

public:
    // `guarded` runs each step and turns what it throws into a message to the staff.
    DeskTopDownload(KestrinContext& context,
                    std::function<bool(const std::function<void()>&)> guarded,
                    QObject* parent = nullptr);
    ~DeskTopDownload() override;

    // Starts a run for the manual day ("DD/MM/YYYY"; empty: today) unless one is going on or
    // the settings cannot be used. Returns whether it started; ended() follows a start.
    bool start(const QString& manualDate = QString());
    bool isRunning() const { return m_run.has_value(); }

signals:
    void ended();

private:
    void answerArrived(const Exchange& exchange);
    void reviewWhenNoModalWindow();
    void end();

    KestrinContext& m_context;
    std::function<bool(const std::function<void()>&)> m_guarded;
    std::optional<DownloadRun> m_run;
    QPointer<AsyncExchange> m_exchange;
    QTimer m_modalWatch; // looks again for open modal windows while the review waits
};

} // namespace kestrin
