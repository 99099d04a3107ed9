#pragma once

#include <QString>
#include <optional>

namespace kestrin {

// The store lock of a working folder, beside the download lock (FolderLock): every command and
// every window holds it shared for as long as it runs, so that any number of them work on one
// store at once; only a restore takes it exclusively, so that nobody reads or writes the store
// while it is replaced. The lock is the operating system's on the file "Kestrin.inuse.lock": it
// ends with the process, however the process ends, and leaves nothing stale behind.
class StoreLock
{
public:
    static constexpr auto FileName = "Kestrin.inuse.lock";

    enum class Mode
    {
        Shared,
        Exclusive,
    };

    explicit StoreLock(const QString& workDir);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // No value when this process now holds the lock in that mode (a shared lock held already
    // is turned into an exclusive one, and back); otherwise one line saying why not. Never
    // waits.
    std::optional<QString> acquire(Mode mode);
    void release();
    // After a failed acquire: whether another process holds the lock (rather than the lock
    // file being impossible to open).
    bool heldByAnother() const { return m_heldByAnother; }

private:
    QString m_path;
    qintptr m_handle = -1;
    bool m_heldByAnother = false;
    bool m_holdsShared = false; // what a failed conversion to exclusive gives back
};

} // namespace kestrin
