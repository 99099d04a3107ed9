/*
 * Reads the calling thread's user and kernel CPU times through getrusage(RUSAGE_THREAD), converts
 * each timeval to milliseconds, and reports a measured split as per-iteration benchmark counters.
 */
#include "ThreadTimes.h"

#include <sys/resource.h>

namespace kestrin::bench {

namespace {
double milliseconds(const timeval& t)
{
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}
} // namespace

ThreadTimes ThreadTimes::now()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {milliseconds(usage.ru_utime), milliseconds(usage.ru_stime)};
}

void ThreadTimes::report(benchmark::State& state) const
{
    state.counters["user_ms"] = benchmark::Counter(userMs, benchmark::Counter::kAvgIterations);
    state.counters["sys_ms"] = benchmark::Counter(systemMs, benchmark::Counter::kAvgIterations);
}

} // namespace kestrin::bench
