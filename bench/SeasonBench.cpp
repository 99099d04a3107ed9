// A season of 60 days at a hotel of 30 rooms selling through an AlpineBits engine and on the
// phone: overbooked room-nights with and without the free-rooms push, and what the push costs.
// Each iteration runs a whole season in a fresh folder (real disk: TMPDIR).

#include "support/SeasonSimulation.h"
#include "support/SimulatorProcess.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kestrin::test;

void BM_Season(benchmark::State& state)
{
    if (SimulatorProcess::alpineBitsProgramPath().isEmpty()) {
        state.SkipWithError("the AlpineBits stand-in was not built");
        return;
    }
    SeasonOptions options;
    options.days = int(state.range(0));
    options.rooms = 30;
    options.seed = 7;
    options.runsPerDay = 4;
    options.salesPerRun = 3;
    options.phonePerDay = 4;
    options.stayDays = 21;
    options.push = state.range(1) != 0;
    SeasonReport report;
    for (auto _ : state) {
        QTemporaryDir folder;
        SimulatorProcess standIn;
        report = RunSeason(folder.filePath(QStringLiteral("hotel")),
                           folder.filePath(QStringLiteral("engine")), standIn, options);
    }
    state.counters["web_sold"] = report.webSold;
    state.counters["phone"] = report.phoneBooked;
    state.counters["overbooked_room_nights"] = report.overbookedRoomNights;
    state.counters["overbooked_between_runs"] = report.overbookedBetweenRuns;
    state.counters["pushes_per_day"] = double(report.pushes) / options.days;
    state.counters["push_bytes_per_day"] = double(report.pushBytes) / options.days;
    state.counters["exchanges_per_day"] = double(report.exchanges) / options.days;
}
BENCHMARK(BM_Season)
    ->Args({60, 1})
    ->Args({60, 0})
    ->ArgNames({"days", "push"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
