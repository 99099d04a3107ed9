#pragma once

#include <cstdint>

namespace kestrin::bench {

// Syncs to disk (fsync and fdatasync) this process has made so far. The benchmark programs
// count them by defining both calls themselves in front of the C library's, so the store's
// cost in syncs is seen whatever the load of the machine.
std::int64_t syncCount();

} // namespace kestrin::bench
