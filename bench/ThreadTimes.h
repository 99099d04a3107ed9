#pragma once

#include <benchmark/benchmark.h>

namespace kestrin::bench {

// The calling thread's CPU time so far, in user mode and in the kernel (writes, syncs, page
// faults), in milliseconds.
struct ThreadTimes
{
    double userMs = 0;
    double systemMs = 0;

    static ThreadTimes now();
    ThreadTimes operator-(const ThreadTimes& earlier) const
    {
        return {userMs - earlier.userMs, systemMs - earlier.systemMs};
    }
    ThreadTimes& operator+=(const ThreadTimes& more)
    {
        userMs += more.userMs;
        systemMs += more.systemMs;
        return *this;
    }
    // Reports the split as the counters "user_ms" and "sys_ms", per iteration: the bench's CPU
    // time is their sum, and the kernel's share is what the store's writes cost beyond code.
    void report(benchmark::State& state) const;
};

} // namespace kestrin::bench
