#pragma once

#include "store/StoreConfig.h"

#include <QString>

namespace kestrin::fuzz {

// A working folder made once per fuzzing run, with Kestrin's store upgraded to its schema, so
// that each input only costs its own unit of work (rolled back afterwards).
const StoreConfig& fuzzStore();
QString fuzzWorkDir();

} // namespace kestrin::fuzz
