#include "BenchBackends.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto reporter = kestrin::bench::newReporterWithRatios();
    benchmark::RunSpecifiedBenchmarks(reporter.get());
    // Before the application goes: the PostgreSQL databases are dropped through QtSql.
    kestrin::bench::releaseSharedWorkDirs();
    benchmark::Shutdown();
    return 0;
}
