#pragma once

#include <QString>

namespace kestrin {

// Whether a command or the window may open the working folder's store. A folder that had a
// store and lost it (deleted, emptied, unreadable) stops everything with the file named and
// how to put a copy back; a folder that never had one is given one only by what writes into it,
// so that commands which only read or print leave a folder that is not a hotel untouched.
struct StoreGate
{
    int status = 0;  // 0: go on; otherwise the exit status to stop with (ExitStore)
    QString problem; // why not, for the staff
    QString warning; // go on, but say it: the store is not the one the marker names
};
StoreGate CheckStoreBeforeUse(const QString& workDir, bool mayCreate);

} // namespace kestrin
