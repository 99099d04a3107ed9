#pragma once

#include <QThread>
#include <QTimer>
#include <functional>

namespace kestrin::test {

// Keeps the current thread busy, as a window busy painting or computing would, at the first
// turn of its event loop once a server has begun to send: it returns only once `sent()` (what
// the server has sent so far) stands still for half a second, or reaches `enough`. Whatever arrives
// meanwhile waits for this thread, so code that reads only when this thread is free lets the server
// send without bound, and code that bounds what is read stops it.
class BusyThread
{
public:
    BusyThread(std::function<qint64()> sent, qint64 enough)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, sent = std::move(sent), enough] {
            if (sent() == 0)
                return;
            m_timer.stop();
            qint64 last = -1;
            for (int still = 0; still < 5 && sent() < enough;) {
                QThread::msleep(100);
                const qint64 now = sent();
                still = now == last ? still + 1 : 0;
                last = now;
            }
        });
        m_timer.start(1);
    }

private:
    QTimer m_timer;
};

} // namespace kestrin::test
