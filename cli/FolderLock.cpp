/*
 * Takes the working folder's lock file without waiting. When that fails, it turns the QLockFile
 * error and the holder's recorded details into one translated line for the caller to print.
 */
#include "cli/FolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(FolderLock)
};

} // namespace

FolderLock::FolderLock(const QString& workDir)
    : m_path(QDir(workDir).absoluteFilePath(QString::fromLatin1(FileName))), m_lock(m_path)
{
    // A run lasts for weeks: only a holder that is no longer running makes the lock stale,
    // never its age.
    m_lock.setStaleLockTime(0);
}

std::optional<QString> FolderLock::acquire()
{
    // A timeout of 0 tries once and returns at once, so a busy folder is reported rather than
    // waited for.
    if (m_lock.tryLock(0))
        return std::nullopt;
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
    if (m_lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        // The three-argument arg fills %3 with the program and %4 with the host, in that order;
        // when the holder's details cannot be read, the shorter line below is used instead.
        if (m_lock.getLockInfo(&pid, &host, &program))
            return Texts::tr(
                       "La cartella di lavoro %1 è in uso da un altro Kestrin: il processo %2 "
                       "(%3) sul computer %4 detiene %5")
                .arg(folder)
                .arg(pid)
                .arg(program, host, QString::fromLatin1(FileName));
        return Texts::tr("La cartella di lavoro %1 è in uso da un altro Kestrin (%2 è occupato)")
            .arg(folder, QString::fromLatin1(FileName));
    }
    return Texts::tr("La cartella di lavoro %1 non si può bloccare: non vi si può creare %2")
        .arg(folder, QDir::toNativeSeparators(m_path));
}

} // namespace kestrin
