#include "base/ProcessIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace kestrin {

namespace {

QString bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll()).trimmed();
}

// Field 22 of /proc/PID/stat; the command name before it (field 2, in parentheses) may hold
// blanks and parentheses of its own, so the fields are counted from its last ")".
QString startTicks(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray stat = file.readAll();
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0)
        return QString();
    const QList<QByteArray> fields = stat.mid(end + 1).simplified().split(' ');
    constexpr qsizetype StartTime = 22 - 3; // the fields after ")" begin with field 3
    return fields.size() > StartTime ? QString::fromLatin1(fields[StartTime]) : QString();
}

} // namespace

QString ProcessIdentity(qint64 pid)
{
    const QString boot = bootId();
    const QString start = startTicks(pid);
    if (boot.isEmpty() || start.isEmpty())
        return QString();
    return boot + u'/' + QString::number(pid) + u'/' + start;
}

QString ThisProcessIdentity()
{
    return ProcessIdentity(QCoreApplication::applicationPid());
}

bool ProcessIsGone(const QString& identity)
{
    const QStringList parts = identity.split(u'/');
    bool ok = false;
    const qint64 pid = parts.value(1).toLongLong(&ok);
    if (parts.size() != 3 || !ok || pid <= 0)
        return false;
    const QString boot = bootId();
    if (boot.isEmpty())
        return false;
    if (parts[0] != boot)
        return true; // the machine started again since: every process of then has ended
    const QString start = startTicks(pid);
    if (!start.isEmpty())
        return start != parts[2]; // a process that took the number later
#ifdef Q_OS_UNIX
    // Its details hidden from us (another user's, on a system that hides them): gone only
    // when there is no such process.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    return false;
#endif
}

} // namespace kestrin
