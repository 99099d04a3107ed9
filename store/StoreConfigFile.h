#pragma once

#include "store/StoreConfig.h"

#include <QString>

namespace kestrin {

// The store of a working folder, as "Kestrin.ini" there chooses it:
//   [Database] Backend = sqlite | postgresql, Connection = libpq string or URL,
//   LockTimeoutSeconds = how long a unit of work waits for another's locks.
// A missing or damaged file gives SQLite files in the working folder.
StoreConfig storeConfigFor(const QString& workDir);

} // namespace kestrin
