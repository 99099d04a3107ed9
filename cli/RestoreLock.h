#pragma once

#include "cli/FolderLock.h"
#include "cli/StoreLock.h"

#include <QString>
#include <optional>

namespace kestrin {

// What "kestrin restore" holds while it replaces the store: the folder's download lock, the store
// lock for itself (no window or command of Kestrin meanwhile), and the certainty that no other
// process has the store file open (a tool of the hotel's, the sqlite3 shell), seen from the
// system's table of open files.
class RestoreLock
{
public:
    explicit RestoreLock(const QString& workDir);
    // No value when the store is this process's alone now; otherwise one line saying why not.
    std::optional<QString> acquire();

private:
    QString m_workDir;
    FolderLock m_folder;
    StoreLock m_store;
};

} // namespace kestrin
