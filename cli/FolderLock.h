#pragma once

#include <QLockFile>
#include <QString>
#include <optional>

namespace kestrin {

// One Kestrin at a time in a working folder: the window, "kestrin run" and the one-shot
// commands that download or write take the lock file "Kestrin.lock" there and keep it while
// they run. A lock left behind by a process that no longer runs is taken over.
class FolderLock
{
public:
    static constexpr auto FileName = "Kestrin.lock";

    explicit FolderLock(const QString& workDir);

    // No value when this process now holds the folder; otherwise one line saying why not
    // (which process holds it, or why the lock file cannot be made).
    std::optional<QString> acquire();
    // After a failed acquire: whether another process holds the folder (rather than the lock
    // file being impossible to make).
    bool heldByAnother() const { return m_lock.error() == QLockFile::LockFailedError; }

private:
    QString m_path;
    QLockFile m_lock;
};

} // namespace kestrin
