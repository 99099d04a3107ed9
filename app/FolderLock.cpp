/*
 * Keeps two Kestrin runs out of one working folder by holding a QLockFile there. acquire returns
 * nothing on success, or a message saying who holds the lock or why it cannot be taken.
 */
#include "app/FolderLock.h"

#include <QDir>
#include <QFileInfo>

namespace kestrin {

FolderLock::FolderLock(const QString& workDir)
    : m_path(QDir(workDir).absoluteFilePath(QString::fromLatin1(FileName))), m_lock(m_path)
{
    // A run lasts for weeks: only a holder that is no longer running makes the lock stale,
    // never its age.
    m_lock.setStaleLockTime(0);
}

std::optional<QString> FolderLock::acquire()
{
    // Zero wait, so the call fails at once if another process holds the lock.
    if (m_lock.tryLock(0))
        return std::nullopt;
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
    if (m_lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        // The holder's details may be unreadable, and then the shorter message without process and
        // host is used.
        if (m_lock.getLockInfo(&pid, &host, &program))
            return QStringLiteral("The working folder %1 is in use by another Kestrin: process %2 "
                                  "(%3) on %4 holds %5")
                .arg(folder)
                .arg(pid)
                .arg(program, host, QString::fromLatin1(FileName));
        return QStringLiteral("The working folder %1 is in use by another Kestrin (%2 is held)")
            .arg(folder, QString::fromLatin1(FileName));
    }
    return QStringLiteral("The working folder %1 cannot be locked: %2 cannot be created there")
        .arg(folder, QDir::toNativeSeparators(m_path));
}

} // namespace kestrin
