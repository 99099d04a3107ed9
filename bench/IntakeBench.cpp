#include "SyncCounter.h"
#include "intake/ParseReservations.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "tools/answers/ReservationFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

QString answerOf(int count)
{
    fixtures::GeneratorOptions options;
    options.count = count;
    options.createdFrom = QDate(2026, 12, 11);
    options.firstArrival = QDate(2026, 12, 20);
    return fixtures::ReservationAnswerText(fixtures::GeneratedReservations(options),
                                           QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
}

StoreConfig freshStore(const QTemporaryDir& dir)
{
    StoreConfig config;
    config.workDir = dir.path();
    const QString schema = dir.filePath(QStringLiteral("KESTRIN.DBT"));
    QFile::copy(QStringLiteral(":/schema/KESTRIN.DBT"), schema);
    QFile::setPermissions(schema, QFile::ReadOwner | QFile::WriteOwner);
    Session session(config);
    UpgradeSchema(session, schema);
    return config;
}

// Intake of an answer of N reservations into an empty store (arg 1 = 0) or into a store that
// already holds them (arg 1 = 1). Time per reservation is reported as a rate.
void BM_Intake(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool again = state.range(1) != 0;
    const QString answer = answerOf(count);
    std::int64_t syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const StoreConfig config = freshStore(dir);
        if (again) {
            Session session(config);
            ParseReservations(session, answer, QDate(2026, 12, 12));
        }
        state.ResumeTiming();
        const std::int64_t syncsBefore = bench::syncCount();
        Session session(config);
        const IntakeSummary summary = ParseReservations(session, answer, QDate(2026, 12, 12));
        syncs += bench::syncCount() - syncsBefore;
        if (summary.read != count)
            state.SkipWithError("not every reservation was read");
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Per answer: the store syncs once when the answer's unit of work commits.
    state.counters["syncs"] = benchmark::Counter(double(syncs), benchmark::Counter::kAvgIterations);
    state.counters["chars"] = double(answer.size());
}
BENCHMARK(BM_Intake)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Only reading the same answer with QXmlStreamReader, for the ratio.
void BM_XmlStreamReaderOnly(benchmark::State& state)
{
    const QString answer = answerOf(int(state.range(0)));
    for (auto _ : state) {
        QXmlStreamReader reader(answer);
        qint64 elements = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                ++elements;
        }
        benchmark::DoNotOptimize(elements);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XmlStreamReaderOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
