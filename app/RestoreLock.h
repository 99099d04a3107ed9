#pragma once

#include "app/FolderLock.h"

#include <QString>
#include <optional>

namespace kestrin {

// What "kestrin restore" holds while it replaces the store: the folder's lock (no window, run or
// writing command meanwhile) and the certainty that no other process has the store file open
// (a command that only reads, the hotel program's tools). Until every command and window holds
// a store lock of its own, the second is seen from the system's table of open files.
class RestoreLock
{
public:
    explicit RestoreLock(const QString& workDir);
    // No value when the store is this process's alone now; otherwise one line saying why not.
    std::optional<QString> acquire();

private:
    QString m_workDir;
    FolderLock m_folder;
};

} // namespace kestrin
