/*
 * Interposes fsync and fdatasync so each call bumps a process-wide atomic counter before
 * forwarding to the next definition found by dlsym(RTLD_NEXT), which lets syncCount report every
 * sync so far.
 */
#include "SyncCounter.h"

#include <atomic>
#include <dlfcn.h>

namespace {

std::atomic<std::int64_t> syncs{0};

template <typename Call> Call nextDefinition(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    using Call = int (*)(int);
    static const Call real = nextDefinition<Call>("fsync");
    ++syncs;
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    using Call = int (*)(int);
    static const Call real = nextDefinition<Call>("fdatasync");
    ++syncs;
    return real(fd);
}

std::int64_t kestrin::bench::syncCount()
{
    return syncs.load();
}
