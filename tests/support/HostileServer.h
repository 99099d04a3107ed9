#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <functional>

namespace kestrin::test {

// A web server on loopback that answers with whatever bytes a test gives it, where the
// simulator cannot misbehave enough: any status line and reason phrase, redirects anywhere, an
// answer far larger than its memory. It runs in a thread of its own, so the code under test may
// wait for it in the test's thread, or in a program the test started.
class HostileServer : public QThread
{
public:
    // What to send for one request: `head` as it is (status line, headers, the blank line and
    // any body), then `fill` bytes of the letter 'x' written as the client reads them, so that
    // a long answer never sits whole in memory.
    struct Reply
    {
        QByteArray head;
        qint64 fill = 0;
    };
    using Responder = std::function<Reply(const QByteArray& request)>;

    explicit HostileServer(Responder responder);
    ~HostileServer() override;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT" + path.
    QString url(const QString& path) const;
    // Every request received whole (head and body), in order.
    QList<QByteArray> requests() const;
    // The 'x' bytes written before the client stopped reading or closed.
    qint64 filled() const;

    // A plain HTTP/1.1 answer with the given status, reason phrase, headers and body.
    static QByteArray answer(int status, const QByteArray& reason, const QByteArray& body,
                             const QByteArray& headers = {});

protected:
    void run() override;

private:
    Responder m_responder;
    quint16 m_port = 0;
    QSemaphore m_started;
    mutable QMutex m_mutex;
    QList<QByteArray> m_requests;
    qint64 m_filled = 0;
};

} // namespace kestrin::test
