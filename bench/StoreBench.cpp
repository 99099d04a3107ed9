/*
 * Measures three store operations: building the books schema in a fresh folder, a find-first on
 * three equal criteria over 100,000 price rows without and with an index, and case-blind look-ups
 * on both backends through a folded index. copySchema places a schema file from the resources into
 * a folder before UpgradeSchema reads it. The last benchmark labels its result with the backend's
 * query plan.
 */
#include "BenchBackends.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

QString copySchema(const QString& dir, const QString& name)
{
    const QString target = dir + u'/' + name;
    // The old file is removed first because QFile::copy does not overwrite an existing target.
    QFile::remove(target);
    QFile::copy(QStringLiteral(":/schema/") + name, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

// Upgrade of the whole books schema in a fresh folder.
void BM_UpgradeBooksSchema(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString schema = copySchema(dir.path(), QStringLiteral("BOOKS.DBT"));
        StoreConfig config;
        config.workDir = dir.path();
        state.ResumeTiming();
        Session session(config);
        UpgradeSchema(session, schema);
    }
}
BENCHMARK(BM_UpgradeBooksSchema)->Unit(benchmark::kMillisecond);

// Find-first by criterion over a table of 100,000 rows, without an index and with one.
void BM_FindFirstByCriterion(benchmark::State& state)
{
    QTemporaryDir dir;
    StoreConfig config;
    config.workDir = dir.path();
    Session session(config);
    UpgradeSchema(session, copySchema(dir.path(), QStringLiteral("KESTRIN.DBT")));
    const TableRef prices{QStringLiteral("Kestrin"), QStringLiteral("ReservationsPrice")};
    const int rows = 100000;
    {
        // All 100,000 inserts go into one unit of work, committed once at the end.
        Transaction unit(session);
        // Every NPren gets four rows on consecutive days. For example, i = 10 gives NPren "2" and
        // DayDate 20260103, so each of the 25,000 codes has a 20260103 row.
        for (int i = 0; i < rows; ++i)
            session.insert(prices,
                           Fields{{QStringLiteral("NumeroHotel"), 1},
                                  {QStringLiteral("NPren"), QString::number(i / 4)},
                                  {QStringLiteral("Room"), QStringLiteral("DBL")},
                                  {QStringLiteral("DayDate"), QString::number(20260101 + i % 4)},
                                  {QStringLiteral("Price"), QStringLiteral("100,00")}});
        unit.commit();
    }
    // An argument of 1 builds an index on exactly the three criteria columns; an argument of 0
    // leaves the table unindexed.
    if (state.range(0))
        session.ensureIndex(
            prices, QStringLiteral("ReservationsPrice_NPren"),
            {QStringLiteral("NPren"), QStringLiteral("Room"), QStringLiteral("DayDate")});
    int i = 0;
    for (auto _ : state) {
        // Stepping by 7919 modulo 25,000 spreads the look-ups over the table. For example, i = 4
        // gives 31676 % 25000 = 6676.
        const QString npren = QString::number((i++ * 7919) % (rows / 4));
        auto row = session.findFirst(
            prices, Criteria()
                        .eq(QStringLiteral("NPren"), npren)
                        .eq(QStringLiteral("Room"), QStringLiteral("DBL"))
                        .eq(QStringLiteral("DayDate"), QStringLiteral("20260103")));
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_FindFirstByCriterion)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Case-blind look-ups over 100,000 rows: codes stored in capitals ("ÈRES0001234") are found by
// their lower-case spelling through the folded index. The label is the backend's plan.
void BM_CaseBlindLookup(benchmark::State& state)
{
    // A null directory means this backend gives no run, so the benchmark returns without
    // iterating.
    const auto dir = bench::workDirFor(state);
    if (!dir)
        return;
    Session session(dir->storeConfig());
    UpgradeSchema(session, copySchema(dir->path(), QStringLiteral("KESTRIN.DBT")));
    const TableRef prices{QStringLiteral("Kestrin"), QStringLiteral("ReservationsPrice")};
    const int rows = 100000;
    const auto code = [](int i) {
        // Zero-pads i/4 to seven digits, so i = 10 becomes "ÈRES0000002".
        return QStringLiteral("ÈRES%1").arg(i / 4, 7, 10, QLatin1Char('0'));
    };
    {
        Transaction unit(session);
        for (int i = 0; i < rows; ++i)
            session.insert(prices,
                           Fields{{QStringLiteral("NumeroHotel"), 1},
                                  {QStringLiteral("NPren"), code(i)},
                                  {QStringLiteral("Room"), QStringLiteral("DBL")},
                                  {QStringLiteral("DayDate"), QString::number(20260101 + i % 4)},
                                  {QStringLiteral("Price"), QStringLiteral("100,00")}});
        unit.commit();
    }
    session.ensureIndex(
        prices, QStringLiteral("ReservationsPrice_Night"),
        {QStringLiteral("NPren"), QStringLiteral("Room"), QStringLiteral("DayDate")});
    // Looks up row i by its code and room in lower case and by its own night, so a hit depends
    // only on case-blind matching.
    const auto criteria = [&](int i) {
        return Criteria()
            .eq(QStringLiteral("NPren"), code(i).toLower())
            .eq(QStringLiteral("Room"), QStringLiteral("dbl"))
            .eq(QStringLiteral("DayDate"), QString::number(20260101 + i % 4));
    };
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        // Row indices span all 100,000 rows. "found" is the share of look-ups that hit, which is 1
        // when every lower-case spelling is matched.
        const int row = (i++ * 7919) % rows;
        found += session.findFirst(prices, criteria(row)) ? 1 : 0;
    }
    state.counters["found"] = benchmark::Counter(double(found) / double(std::max(i, 1)));
    // The label is the first 160 characters of the plan for one fixed row, joined on one line.
    state.SetLabel(session.queryPlan(prices, criteria(4242))
                       .join(QStringLiteral(" | "))
                       .simplified()
                       .left(160)
                       .toStdString());
}
// A fixed count, so both backends perform the same 2000 look-ups.
BENCHMARK(BM_CaseBlindLookup)
    ->Apply(bench::onBothBackends)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

} // namespace
