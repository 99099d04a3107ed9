/*
 * Acquiring takes three steps in a fixed order: the folder's download lock, the store lock in
 * exclusive mode, and then a look through the system's table of open files for other processes
 * holding the store. The first step that fails gives the message returned, and the later steps are
 * not tried.
 */
#include "cli/RestoreLock.h"

#include "store/SqliteDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RestoreLock)
};

// The processes other than this one with one of the files open, as far as the system lets this
// user see (Linux's /proc).
QStringList processesWithOpen(const QStringList& files)
{
    QStringList holders;
    // This process may have the store open itself, so its own pid is left out.
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toLongLong(&number);
        // Entries in /proc whose names are not numbers are not processes and are skipped.
        if (!number || pid == self)
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        // Each fd entry is a link to the opened file; it is compared with the exact canonical
        // path. A process whose fd folder this user cannot read lists nothing and goes unseen, and
        // without /proc no process is found at all.
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System)) {
            if (files.contains(fd.symLinkTarget())) {
                holders.append(pid);
                // One matching descriptor is enough, so each pid appears once.
                break;
            }
        }
    }
    return holders;
}

} // namespace

RestoreLock::RestoreLock(const QString& workDir)
    : m_workDir(workDir), m_folder(workDir), m_store(workDir)
{}

std::optional<QString> RestoreLock::acquire()
{
    if (auto held = m_folder.acquire())
        return held;
    if (auto held = m_store.acquire(StoreLock::Mode::Exclusive))
        return held;
    const QString store = QFileInfo(SqliteDriver::storeFilePath(m_workDir)).canonicalFilePath();
    // The canonical path is empty when the store file does not exist; then there is nothing
    // another process could hold.
    if (store.isEmpty())
        return std::nullopt;
    const QStringList holders =
        processesWithOpen({store, store + QStringLiteral("-wal"), store + QStringLiteral("-shm")});
    if (holders.isEmpty())
        return std::nullopt;
    return Texts::tr("L'archivio %1 è aperto in un altro programma (processo %2): chiuderlo e "
                     "riprovare")
        .arg(QDir::toNativeSeparators(store), holders.join(QStringLiteral(", ")));
}

} // namespace kestrin
