/*
 * Takes and gives up the operating system's lock on the store's lock file: LockFileEx on Windows
 * and flock elsewhere, and it never waits. The file is opened on the first acquire and its handle
 * is kept. Later calls then switch between shared and exclusive on that same handle. release
 * closes the handle, which drops whatever lock it carried. acquire returns a translated reason
 * when it fails and records in m_heldByAnother whether another process was in the way.
 */
#include "cli/StoreLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreLock)
};

} // namespace

StoreLock::StoreLock(const QString& workDir)
    : m_path(QDir(workDir).absoluteFilePath(QString::fromLatin1(FileName)))
{}

StoreLock::~StoreLock()
{
    release();
}

std::optional<QString> StoreLock::acquire(Mode mode)
{
    m_heldByAnother = false;
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
#ifdef Q_OS_WIN
    // An open handle already carries this process's lock, and Windows does not convert it in
    // place. So the whole range is unlocked before the new mode is asked for; otherwise the
    // process's own shared lock would stand in the way of an exclusive one.
    if (m_handle == -1) {
        const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(m_path.utf16()),
                                        GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return Texts::tr(
                       "La cartella di lavoro %1 non si può bloccare: non vi si può aprire %2")
                .arg(folder, QDir::toNativeSeparators(m_path));
        m_handle = qintptr(file);
    } else {
        OVERLAPPED whole{};
        UnlockFileEx(HANDLE(m_handle), 0, MAXDWORD, MAXDWORD, &whole);
    }
    OVERLAPPED whole{};
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (mode == Mode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : DWORD(0));
    const bool locked = LockFileEx(HANDLE(m_handle), flags, 0, MAXDWORD, MAXDWORD, &whole);
    const bool busy = !locked && GetLastError() == ERROR_LOCK_VIOLATION;
    // The unlock above gave up any shared lock held before. When the exclusive lock is refused,
    // the shared one is asked for again, and m_holdsShared records whether that worked.
    if (!locked && mode == Mode::Exclusive && m_holdsShared) {
        OVERLAPPED again{};
        m_holdsShared =
            LockFileEx(HANDLE(m_handle), LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &again);
    }
#else
    if (m_handle == -1) {
        // Read access is enough to lock: every desk of the hotel's group can take it.
        const int fd =
            ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0660);
        if (fd < 0)
            return Texts::tr("La cartella di lavoro %1 non si può bloccare: non vi si può aprire "
                             "%2 (%3)")
                .arg(folder, QDir::toNativeSeparators(m_path),
                     QString::fromLocal8Bit(strerror(errno)));
        m_handle = fd;
    }
    const int operation = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const bool locked = ::flock(int(m_handle), operation) == 0;
    // Only EWOULDBLOCK counts as another holder; any other error falls to the generic message at
    // the end.
    const bool busy = !locked && errno == EWOULDBLOCK;
    // A conversion that failed has given up the shared lock held before: it is taken again.
    if (!locked && mode == Mode::Exclusive && m_holdsShared)
        m_holdsShared = ::flock(int(m_handle), LOCK_SH | LOCK_NB) == 0;
#endif
    if (locked)
        m_holdsShared = mode == Mode::Shared;
    if (locked)
        return std::nullopt;
    // For example, a shared request refused with EWOULDBLOCK makes heldByAnother() true and names
    // a restore, since only a restore holds the lock exclusively.
    m_heldByAnother = busy;
    if (busy)
        return mode == Mode::Exclusive
                   ? Texts::tr("La cartella di lavoro %1 è in uso: chiudere ogni finestra e "
                               "comando di Kestrin e fermare il servizio prima di riprovare")
                         .arg(folder)
                   : Texts::tr("La cartella di lavoro %1 è bloccata da un ripristino in corso")
                         .arg(folder);
    return Texts::tr("La cartella di lavoro %1 non si può bloccare (%2)")
        .arg(folder, QDir::toNativeSeparators(m_path));
}

void StoreLock::release()
{
    if (m_handle == -1)
        return;
#ifdef Q_OS_WIN
    CloseHandle(HANDLE(m_handle));
#else
    ::close(int(m_handle));
#endif
    // Reset so that a second release, or the destructor after one, does nothing, and the next
    // acquire opens the file again.
    m_handle = -1;
    m_holdsShared = false;
}

} // namespace kestrin
