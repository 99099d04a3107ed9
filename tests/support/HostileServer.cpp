/*
 * Runs a loopback HTTP server inside its own QThread. The constructor starts the thread and blocks
 * on a semaphore until run() has bound a port, so port() and url() are valid once construction
 * returns. Each connection buffers bytes until a whole request has arrived, records it under the
 * mutex, asks the responder for a Reply, writes its head and then streams the fill. The fill is
 * topped up on every bytesWritten signal. requests() and filled() read under the same mutex what
 * the server thread stored.
 */
#include "support/HostileServer.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace kestrin::test {

namespace {

constexpr qint64 Chunk = 64 * 1024;

// Whether the buffer holds a whole request: its head and as many body bytes as it announces.
bool wholeRequest(const QByteArray& buffer)
{
    // The head ends at the first blank line; until one arrives, the request is still coming.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    qint64 length = 0;
    for (const QByteArray& line : buffer.left(end).split('\n')) {
        // Header names are matched without regard to case. A missing Content-Length leaves the
        // length at 0, so a head alone is a whole request.
        if (line.trimmed().toLower().startsWith("content-length:"))
            length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    // For example, a head whose blank line starts at offset 120 with Content-Length 10 needs
    // 120+4+10 = 134 bytes.
    return buffer.size() >= end + 4 + length;
}

} // namespace

HostileServer::HostileServer(Responder responder) : m_responder(std::move(responder))
{
    start();
    m_started.acquire();
}

HostileServer::~HostileServer()
{
    // quit() ends exec() in run(), and wait() joins the thread, so the server and its sockets are
    // gone before the members they use are destroyed.
    quit();
    wait();
}

QString HostileServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QList<QByteArray> HostileServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

qint64 HostileServer::filled() const
{
    QMutexLocker lock(&m_mutex);
    return m_filled;
}

QByteArray HostileServer::answer(int status, const QByteArray& reason, const QByteArray& body,
                                 const QByteArray& headers)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

void HostileServer::run()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    m_port = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            auto left = std::make_shared<qint64>(0);
            const auto fill = [this, socket, left] {
                // Writing pauses once four chunks (256 KiB) are queued, so an answer the client
                // does not read stays bounded in memory; bytesWritten calls this lambda again as
                // the client drains the queue.
                while (*left > 0 && socket->bytesToWrite() < 4 * Chunk &&
                       socket->state() == QAbstractSocket::ConnectedState) {
                    const qint64 n = std::min(*left, Chunk);
                    socket->write(QByteArray(n, 'x'));
                    *left -= n;
                    QMutexLocker lock(&m_mutex);
                    m_filled += n;
                }
                // The connection is closed only after every fill byte is written. A peer that
                // disconnects early leaves *left above zero, and filled() shows how far the writes
                // got.
                if (*left == 0)
                    socket->disconnectFromHost();
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [=, this] {
                *buffer += socket->readAll();
                if (!wholeRequest(*buffer))
                    return;
                {
                    QMutexLocker lock(&m_mutex);
                    m_requests.append(*buffer);
                }
                const Reply reply = m_responder(*buffer);
                buffer->clear();
                socket->write(reply.head);
                *left = reply.fill;
                fill();
            });
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, fill);
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    m_started.release();
    exec();
}

} // namespace kestrin::test
