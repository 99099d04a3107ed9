#pragma once

#include "store/StoreConfig.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// Benchmarks run on SQLite (argument pg:0) and, when KESTRIN_BENCH_PG holds the admin connection
// of a PostgreSQL server allowed to create databases, on PostgreSQL (pg:1). Each PostgreSQL
// working folder gets a database of its own on that server, dropped when the folder goes.

namespace kestrin::bench {

// Registers the two runs of a benchmark, SQLite first.
void onBothBackends(benchmark::internal::Benchmark* benchmark);

// A temporary working folder whose "Kestrin.ini" chooses the store of the backend asked for,
// so that everything finding its store through the working folder (the demo hotel, the
// program's settings) uses it.
class BenchWorkDir
{
public:
    explicit BenchWorkDir(bool postgres);
    ~BenchWorkDir();
    BenchWorkDir(const BenchWorkDir&) = delete;
    BenchWorkDir& operator=(const BenchWorkDir&) = delete;

    QString path() const { return m_dir.path(); }
    StoreConfig storeConfig() const;

private:
    QTemporaryDir m_dir;
    QString m_database; // on the bench server; empty on SQLite
};

// A fresh working folder on the backend of this run; null (and the run marked skipped) when
// the run is on PostgreSQL and no server is named.
std::unique_ptr<BenchWorkDir> workDirFor(benchmark::State& state);

// A working folder on the backend of this run, filled once by `fill` and kept, under `name`,
// for every later run until releaseSharedWorkDirs(): for data too slow to make per run.
// Null (and the run marked skipped) as above.
BenchWorkDir* sharedWorkDir(benchmark::State& state, const QString& name,
                            const std::function<void(const QString& workDir)>& fill);
void releaseSharedWorkDirs();

// A console report followed by, for every benchmark run on both backends, the PostgreSQL wall
// time divided by the SQLite one (aggregates such as the median compared with their own kind).
std::unique_ptr<benchmark::BenchmarkReporter> newReporterWithRatios();

} // namespace kestrin::bench
