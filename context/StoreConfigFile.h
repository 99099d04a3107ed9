#pragma once

#include "store/StoreConfig.h"

#include <QString>

namespace kestrin {

// The store of a working folder, as the [Database] keys of its "Kestrin.ini" choose it
// (keys and defaults: app/KestrinIni.h). A missing or damaged file gives SQLite files in the
// working folder.
StoreConfig storeConfigFor(const QString& workDir);

} // namespace kestrin
