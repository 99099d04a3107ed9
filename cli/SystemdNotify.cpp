#include "cli/SystemdNotify.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace kestrin::systemd {

bool notifying()
{
    return !qEnvironmentVariableIsEmpty("NOTIFY_SOCKET");
}

void notify(const QByteArray& state)
{
#ifdef Q_OS_UNIX
    const QByteArray path = qgetenv("NOTIFY_SOCKET");
    sockaddr_un address{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // "@name" is a socket in the abstract namespace: its name begins with a zero byte.
    if (address.sun_path[0] == '@')
        address.sun_path[0] = '\0';
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
    // Nothing to do if systemd does not take it: the service runs on, only its status is not
    // shown.
    (void)::sendto(fd, state.constData(), size_t(state.size()), MSG_NOSIGNAL,
                   reinterpret_cast<const sockaddr*>(&address), length);
    ::close(fd);
#else
    Q_UNUSED(state);
#endif
}

std::chrono::milliseconds watchdogPingInterval()
{
    bool ok = false;
    const qint64 usec = qEnvironmentVariable("WATCHDOG_USEC").toLongLong(&ok);
    if (!ok || usec <= 0)
        return std::chrono::milliseconds(0);
    // Meant for another process (a child that inherited the environment): not ours to ping.
    const QString pid = qEnvironmentVariable("WATCHDOG_PID");
    if (!pid.isEmpty() && pid.toLongLong() != QCoreApplication::applicationPid())
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(usec / 2000);
}

} // namespace kestrin::systemd
