#pragma once

#include "store/StoreConfig.h"

#include <QString>

namespace kestrin {

// A consistent copy of a store while Kestrin runs: the SQLite store is written with VACUUM INTO
// (one read snapshot, so writers meanwhile go on and are not in the copy) into a file of its own
// beside `target`, renamed to `target` once whole; a server's store is dumped with pg_dump in
// its custom format. Throws StoreError saying why not (pg_dump missing, target exists, disk
// full, ...). Returns the file written.
QString BackupStore(const StoreConfig& config, const QString& target);

} // namespace kestrin
