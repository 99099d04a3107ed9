// The shapes of the two busiest store uses, on SQLite (pg:0) beside PostgreSQL over loopback
// (pg:1): a registration-like unit of work (counter drawn under a row lock, a card, a room,
// three charge lines, one commit) and a free-room-like search over 2,000 reserved rooms.
// The PostgreSQL runs need KESTRIN_BENCH_PG, an admin connection allowed to create databases:
// the bench makes a database of its own there and drops it at the end.
#include "BenchBackends.h"
#include "store/BooksTables.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kestrin;

namespace {

// A books store with a counter and 2,000 reserved rooms, on the backend of the run.
class BenchStore
{
public:
    // The session is opened with the folder's own store settings, so it works on the backend the
    // folder was made for.
    explicit BenchStore(std::unique_ptr<bench::BenchWorkDir> dir) : m_dir(std::move(dir))
    {
        const QString schema = QDir(m_dir->path()).filePath(QStringLiteral("BOOKS.DBT"));
        // The schema is copied out of the resources so UpgradeSchema can read it from a file in
        // the folder.
        QFile::copy(QStringLiteral(":/schema/BOOKS.DBT"), schema);
        session = std::make_unique<Session>(m_dir->storeConfig());
        UpgradeSchema(*session, schema);
        Transaction unit(*session);
        // One counter row starting at 0, which the registration benchmark raises by one per
        // iteration.
        session->insert(tables::Contatori, Fields{{QStringLiteral("NumeroHotel"), 1},
                                                  {QStringLiteral("PrenotazioniHotel"), 0}});
        for (int i = 0; i < 2000; ++i) {
            // Multiples of 7 modulo 28 give only four arrival days: i = 0, 1, 2, 3 arrive on days
            // 1, 8, 15, 22, and i = 4 starts over at day 1; each stay is three nights.
            const int arrival = 20260101 + (i * 7) % 28;
            session->insert(
                tables::CamerePrenotazione,
                Fields{{QStringLiteral("NumeroHotel"), 1},
                       {QStringLiteral("NumeroPrenotazione"), i},
                       {QStringLiteral("TipoPrenotazione"), QString(QChar(i % 9 ? u'C' : u'A'))},
                       {QStringLiteral("DataArrivo"), QString::number(arrival)},
                       {QStringLiteral("DataPartenza"), QString::number(arrival + 3)},
                       {QStringLiteral("TipoCamera"), QStringLiteral("DBL")},
                       {QStringLiteral("NumeroCamera"), QString::number(100 + i % 60)},
                       {QStringLiteral("NumeroPersone"), 2},
                       {QStringLiteral("Prezzo"), QStringLiteral("120.50")}});
        }
        unit.commit();
    }
    // The session goes before the database it is connected to.
    ~BenchStore() { session.reset(); }

    std::unique_ptr<Session> session;

private:
    // Declared after session, so it is destroyed first; the destructor resets the session
    // beforehand so the folder, and a PostgreSQL database, outlive it.
    std::unique_ptr<bench::BenchWorkDir> m_dir;
};

// Null when the run has been marked skipped; the benchmarks then return at once.
std::unique_ptr<BenchStore> storeFor(benchmark::State& state)
{
    auto dir = bench::workDirFor(state);
    if (!dir)
        return nullptr;
    return std::make_unique<BenchStore>(std::move(dir));
}

void BM_RegistrationUnitOfWork(benchmark::State& state)
{
    const auto store = storeFor(state);
    if (!store)
        return;
    Session& session = *store->session;
    for (auto _ : state) {
        // Each iteration is one unit of work: the counter row is read under a row lock, raised,
        // and its new value keys the card, the room and the charge lines.
        Transaction unit(session);
        const auto counter = session.findFirstForUpdate(
            tables::Contatori, Criteria().eq(QStringLiteral("NumeroHotel"), 1));
        // The first iteration reads 0 and writes 1, so reservation numbers run 1, 2, 3 over the
        // iterations.
        const qint64 number = counter->integer(QStringLiteral("PrenotazioniHotel")) + 1;
        session.update(tables::Contatori, counter->rowKey(),
                       Fields{{QStringLiteral("PrenotazioniHotel"), number}});
        session.insert(tables::SchedaPrenotazione,
                       Fields{{QStringLiteral("NumeroHotel"), 1},
                              {QStringLiteral("NumeroPrenotazione"), number},
                              {QStringLiteral("NomeCliente"), QStringLiteral("Rossi Mario")},
                              {QStringLiteral("Località"), QStringLiteral("Forlì")},
                              {QStringLiteral("Prezzo"), QStringLiteral("230.00")},
                              {QStringLiteral("TipoPrenotazione"), QStringLiteral("C")}});
        session.insert(tables::CamerePrenotazione,
                       Fields{{QStringLiteral("NumeroHotel"), 1},
                              {QStringLiteral("NumeroPrenotazione"), number},
                              {QStringLiteral("DataArrivo"), QStringLiteral("20261220")},
                              {QStringLiteral("DataPartenza"), QStringLiteral("20261223")},
                              {QStringLiteral("NumeroCamera"), QStringLiteral("101")},
                              {QStringLiteral("Prezzo"), QStringLiteral("230.00")}});
        // Days 20, 21 and 22 give one charge line per night of the stay that departs on the 23rd;
        // 76.6667 is 230.00 split over three nights.
        for (int day = 20; day < 23; ++day)
            session.insert(
                tables::Arrangiamento,
                Fields{{QStringLiteral("NumeroHotel"), 1},
                       {QStringLiteral("CodiceCliente"), number},
                       {QStringLiteral("NumeroCamera"), QStringLiteral("*101")},
                       {QStringLiteral("DataInizio"), QStringLiteral("202612%1").arg(day)},
                       {QStringLiteral("ImportoUnitario"), QStringLiteral("76.6667")}});
        unit.commit();
    }
}
BENCHMARK(BM_RegistrationUnitOfWork)
    ->Apply(bench::onBothBackends)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_FreeRoomSearch(benchmark::State& state)
{
    const auto store = storeFor(state);
    if (!store)
        return;
    Session& session = *store->session;
    int i = 0;
    for (auto _ : state) {
        // Arrivals cycle over days 1 to 25 of January: i = 7 searches arrival 20260108, departure
        // 20260110.
        const QString arrival = QString::number(20260101 + i++ % 25);
        const QString departure = QString::number(arrival.toInt() + 2);
        // A stay is taken when it arrives before the departure and leaves after the arrival: the
        // search for days 8 to 10 matches the stay of days 8 to 11 but not the one of days 1 to 4.
        const auto taken = session.findAll(
            tables::CamerePrenotazione, Criteria()
                                            .eq(QStringLiteral("TipoCamera"), QStringLiteral("DBL"))
                                            .lt(QStringLiteral("DataArrivo"), departure)
                                            .gt(QStringLiteral("DataPartenza"), arrival)
                                            .gt(QStringLiteral("NumeroPersone"), 0)
                                            .in(QStringLiteral("TipoPrenotazione"),
                                                {QStringLiteral("C"), QStringLiteral("D"),
                                                 QStringLiteral("O"), QStringLiteral("R")}));
        // Keeps the result from being optimised away, so the query is really run.
        benchmark::DoNotOptimize(taken);
    }
}
// Apply registers the pg:0 and pg:1 runs.
BENCHMARK(BM_FreeRoomSearch)
    ->Apply(bench::onBothBackends)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
