#include "SyncKillPoint.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <dlfcn.h>

// fsync and fdatasync are defined in the program itself and exported (ENABLE_EXPORTS), so the
// SQLite library and Qt reach these before the C library's; each calls the real one first.
// Chosen over an LD_PRELOAD library: nothing to load by path, and no environment variable that
// the processes the review starts (the print program) would inherit.

namespace {

std::atomic<long> syncs{0};
std::atomic<long> killAfter{0};

using SyncFunction = int (*)(int);

SyncFunction nextDefinition(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    SyncFunction function = nullptr;
    static_assert(sizeof(symbol) == sizeof(function));
    std::memcpy(&function, &symbol, sizeof(function));
    return function;
}

int countedSync(SyncFunction real, int fd)
{
    const int result = real(fd);
    const long n = ++syncs;
    if (n == killAfter.load())
        std::raise(SIGKILL);
    return result;
}

} // namespace

extern "C" int fsync(int fd)
{
    static const SyncFunction real = nextDefinition("fsync");
    return countedSync(real, fd);
}

extern "C" int fdatasync(int fd)
{
    static const SyncFunction real = nextDefinition("fdatasync");
    return countedSync(real, fd);
}

namespace kestrin::test {

void KillAfterSync(long n)
{
    killAfter.store(n);
}

long SyncsSoFar()
{
    return syncs.load();
}

} // namespace kestrin::test
