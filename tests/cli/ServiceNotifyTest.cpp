/*
 * Stands a bound Unix datagram socket in for systemd's notification socket, points the service at
 * it through NOTIFY_SOCKET and WATCHDOG_USEC, then waits for its messages in order: readiness and
 * the download status, a watchdog ping, and STOPPING once the service object's scope has closed.
 * NotifySocket keeps every datagram across calls, so each later receiveUntil also returns the
 * earlier ones.
 */
#include "KestrinProcess.h"
#include "support/DemoHotelTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// A datagram socket standing in for systemd's notification socket.
class NotifySocket
{
public:
    explicit NotifySocket(const QString& path) : m_path(path.toLocal8Bit())
    {
        // Non-blocking, so recv returns at once when nothing waits and the loop can check its
        // deadline.
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than sun_path, so the zeroed address stays terminated; a
        // longer path would be cut short.
        std::strncpy(address.sun_path, m_path.constData(), sizeof(address.sun_path) - 1);
        m_bound = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    // Unlinking the socket file lets a later bind on the same path succeed.
    ~NotifySocket()
    {
        ::close(m_fd);
        ::unlink(m_path.constData());
    }
    bool bound() const { return m_bound; }

    // Every datagram received until one holds `text`, or the time is up.
    QStringList receiveUntil(const QString& text, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            char buffer[4096];
            // A datagram longer than the 4096-byte buffer loses its excess bytes.
            const ssize_t size = ::recv(m_fd, buffer, sizeof(buffer), 0);
            if (size > 0) {
                m_received.append(QString::fromUtf8(buffer, size));
                // Only the newest datagram is matched against `text`; earlier ones stay collected.
                if (m_received.last().contains(text))
                    break;
            } else {
                QThread::msleep(20);
            }
        }
        return m_received;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_bound = false;
    QStringList m_received;
};

class ServiceNotifyTest : public DemoHotelTest
{
};

// Under "Type=notify" the service says it is ready, tells the last download's outcome, pings
// the watchdog from its loop and says when it stops.
TEST_F(ServiceNotifyTest, TheServiceTellsSystemdHowItIs)
{
    NotifySocket socket(path(QStringLiteral("notify.sock")));
    ASSERT_TRUE(socket.bound());
    {
        KestrinProcess service(workDir(), Display::None);
        service.setEnvironment(QStringLiteral("NOTIFY_SOCKET"),
                               path(QStringLiteral("notify.sock")));
        // 400000 microseconds is 0.4 s, well inside the 5 s wait for a ping.
        service.setEnvironment(QStringLiteral("WATCHDOG_USEC"), QStringLiteral("400000"));
        service.start({QStringLiteral("run"), QStringLiteral("--now"), QStringLiteral("--workdir"),
                       workDir()});
        const QStringList told =
            socket.receiveUntil(QStringLiteral("STATUS=ultimo scarico"), 60000);
        EXPECT_TRUE(told.join(u'\n').contains(QStringLiteral("READY=1")))
            << told.join(u'|').toStdString();
        EXPECT_TRUE(told.join(u'\n').contains(QStringLiteral("lette, 0 nuove")))
            << told.join(u'|').toStdString();
        const QStringList pinged = socket.receiveUntil(QStringLiteral("WATCHDOG=1"), 5000);
        EXPECT_TRUE(pinged.contains(QStringLiteral("WATCHDOG=1")))
            << pinged.join(u'|').toStdString();
    }
    EXPECT_TRUE(socket.receiveUntil(QStringLiteral("STOPPING=1"), 5000)
                    .contains(QStringLiteral("STOPPING=1")));
}

} // namespace
