/*
 * Working folders for benchmarks on SQLite or on the PostgreSQL server named by KESTRIN_BENCH_PG,
 * and a console reporter comparing the two. A PostgreSQL BenchWorkDir creates a database of its
 * own through a short admin connection, points the folder's Kestrin.ini at it, and drops it when
 * destroyed; a SQLite one is the temporary folder alone. workDirFor and sharedWorkDir both skip a
 * PostgreSQL run when no server is named, and shared folders stay in a static table until
 * releaseSharedWorkDirs deletes them. The reporter records wall times as runs are reported and
 * prints the ratios in Finalize.
 */
#include "BenchBackends.h"

#include "context/StoreConfigFile.h"
#include "store/PostgresConnection.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <map>
#include <ostream>
#include <unistd.h>

namespace kestrin::bench {

namespace {

const char* const ServerVariable = "KESTRIN_BENCH_PG";

void onBenchServer(const QString& sql)
{
    // Each statement parses the variable anew and opens a named connection only for itself.
    const auto admin = PostgresConnection::parse(qEnvironmentVariable(ServerVariable));
    if (!admin)
        throw StoreError(QStringLiteral("KESTRIN_BENCH_PG cannot be read"));
    const QString name = QStringLiteral("kestrin-bench-admin");
    {
        QSqlDatabase db = admin->open(name);
        QSqlQuery query(db);
        if (!query.exec(sql))
            throw StoreError(QStringLiteral("Cannot run %1 on the bench server: %2")
                                 .arg(sql, query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

bool wantsPostgres(const benchmark::State& state)
{
    // range(0) is the pg argument set by onBothBackends: 1 is PostgreSQL, 0 SQLite.
    return state.range(0) == 1;
}

bool serverMissing(benchmark::State& state)
{
    if (wantsPostgres(state) && qEnvironmentVariableIsEmpty(ServerVariable)) {
        state.SkipWithError("KESTRIN_BENCH_PG is not set: no PostgreSQL run");
        return true;
    }
    return false;
}

QHash<QString, BenchWorkDir*>& sharedDirs()
{
    // The table owns the folders through raw pointers; only releaseSharedWorkDirs frees them.
    static QHash<QString, BenchWorkDir*> dirs;
    return dirs;
}

} // namespace

void onBothBackends(benchmark::internal::Benchmark* benchmark)
{
    // ArgName gives runs names ending in "/pg:0" and "/pg:1", which Finalize pairs by name.
    benchmark->ArgName("pg")->Arg(0)->Arg(1);
}

BenchWorkDir::BenchWorkDir(bool postgres)
{
    if (!postgres)
        return;
    // The process id and a per-process counter keep names distinct between folders of one process
    // and between processes sharing the server: process 4120 makes kestrin_bench_4120_1, then
    // kestrin_bench_4120_2.
    static int serial = 0;
    m_database =
        QStringLiteral("kestrin_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    // template0 lets the new database take UTF8 whatever the default template's encoding.
    onBenchServer(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(m_database));
    auto connection = PostgresConnection::parse(qEnvironmentVariable(ServerVariable));
    // The folder's connection is the admin one with only the database name changed.
    connection->dbname = m_database;
    QSettings ini(QDir(m_dir.path()).filePath(QStringLiteral("Kestrin.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Database/Backend"), QStringLiteral("postgresql"));
    ini.setValue(QStringLiteral("Database/Connection"), connection->toString());
    ini.sync();
    // A folder whose settings were not written would not name the database, so the failure is
    // raised.
    if (ini.status() != QSettings::NoError)
        throw StoreError(QStringLiteral("Cannot write %1").arg(ini.fileName()));
}

BenchWorkDir::~BenchWorkDir()
{
    // A SQLite folder has no database; QTemporaryDir removes the folder itself.
    if (m_database.isEmpty())
        return;
    // A failed drop is only printed, so the destructor never throws; FORCE ends connections still
    // open to the database so the drop is not refused.
    try {
        onBenchServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
}

StoreConfig BenchWorkDir::storeConfig() const
{
    return storeConfigFor(m_dir.path());
}

std::unique_ptr<BenchWorkDir> workDirFor(benchmark::State& state)
{
    if (serverMissing(state))
        return nullptr;
    return std::make_unique<BenchWorkDir>(wantsPostgres(state));
}

BenchWorkDir* sharedWorkDir(benchmark::State& state, const QString& name,
                            const std::function<void(const QString& workDir)>& fill)
{
    if (serverMissing(state))
        return nullptr;
    // The key carries the backend: name "demo" gives "demo0" and "demo1", one folder each.
    const QString key = name + QString::number(state.range(0));
    // A new key starts as a null pointer held by reference, so storing into dir fills the table.
    BenchWorkDir*& dir = sharedDirs()[key];
    if (!dir) {
        auto made = std::make_unique<BenchWorkDir>(wantsPostgres(state));
        // fill runs before the pointer is stored: if it throws, the unique_ptr deletes the folder
        // and the entry stays null, so a later run tries again.
        fill(made->path());
        dir = made.release();
    }
    return dir;
}

void releaseSharedWorkDirs()
{
    qDeleteAll(sharedDirs());
    sharedDirs().clear();
}

namespace {

class ReporterWithRatios : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that saved output stays plain text.
    ReporterWithRatios() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Names include an aggregate's suffix, so a mean is paired only with the other backend's
        // mean.
        for (const Run& run : runs)
            // Spread aggregates (stddev, cv) are no times to divide.
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean" ||
                 run.aggregate_name == "median"))
                m_wallTimes[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.time_unit};
    }

    void Finalize() override
    {
        const std::string postgres = "/pg:1";
        bool header = false;
        for (const auto& [name, pg] : m_wallTimes) {
            const auto at = name.find(postgres);
            if (at == std::string::npos)
                continue;
            std::string sqliteName = name;
            // "BM_FreeRoomSearch/pg:1/real_time" looks up "BM_FreeRoomSearch/pg:0/real_time" and
            // is shown as "BM_FreeRoomSearch/real_time"; 300 µs against 100 µs prints 3.00.
            sqliteName.replace(at, postgres.size(), "/pg:0");
            const auto sqlite = m_wallTimes.find(sqliteName);
            // Both runs of one benchmark share their time unit.
            if (sqlite == m_wallTimes.end() || sqlite->second.first <= 0 ||
                sqlite->second.second != pg.second)
                continue;
            std::ostream& out = GetOutputStream();
            if (!header) {
                out << "\nPostgreSQL over loopback / SQLite, wall time:\n";
                header = true;
            }
            std::string shown = name;
            shown.erase(at, postgres.size());
            const char* unit = benchmark::GetTimeUnitString(pg.second);
            // snprintf cuts a line longer than the buffer instead of overrunning it.
            char line[256];
            std::snprintf(line, sizeof line, "%-50s %10.3f %s / %10.3f %s = %6.2f\n", shown.c_str(),
                          pg.first, unit, sqlite->second.first, unit,
                          pg.first / sqlite->second.first);
            out << line;
        }
        // The console reporter's own finishing steps run after the ratios are printed.
        ConsoleReporter::Finalize();
    }

private:
    // Ordered by name, so the ratios print in name order.
    std::map<std::string, std::pair<double, benchmark::TimeUnit>> m_wallTimes;
};

} // namespace

std::unique_ptr<benchmark::BenchmarkReporter> newReporterWithRatios()
{
    return std::make_unique<ReporterWithRatios>();
}

} // namespace kestrin::bench
