/*
 * Measures UpdateAvailability adding and then taking away one reservation's rooms, on a store made
 * fresh in a temporary folder from the bundled schema. fillBooks first writes every row the update
 * reads, in one committed unit of work: three room types of 20 rooms, a colour row, a year of
 * per-type day counts and per-room board rows, and the reservation's card, rooms and guests. Each
 * iteration pairs the add with the take-away of the same reservation, and the benchmark is
 * registered twice, with and without a unit of work held open around all iterations.
 */
#include "SilentStaff.h"
#include "availability/UpdateAvailability.h"
#include "base/Calendar.h"
#include "store/BooksTables.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

// Books of a 60-room hotel with a year of board rows and day counts, and one reservation of
// 3 rooms for 14 nights from 25 March to 8 April.
void fillBooks(Session& session)
{
    // All rows are written in this one unit of work, committed at the end.
    Transaction unit(session);
    const QStringList types{QStringLiteral("DBL"), QStringLiteral("SGL"), QStringLiteral("TRP")};
    for (const QString& type : types)
        session.insert(tables::TipiCamere, {{QStringLiteral("NumeroHotel"), 1},
                                            {QStringLiteral("Sigla"), type},
                                            {QStringLiteral("Quantita"), 20}});
    session.insert(tables::Colori, {{QStringLiteral("Tipo"), QStringLiteral("CONFE")},
                                    {QStringLiteral("Utente"), QStringLiteral(" ")},
                                    {QStringLiteral("Codice"), 0},
                                    {QStringLiteral("Rosso"), 10},
                                    {QStringLiteral("Verde"), 20},
                                    {QStringLiteral("Blu"), 30}});
    for (int month = 1; month <= 12; ++month) {
        // The key is year and two-digit month, e.g. month 3 gives "202603"; day-count rows are
        // keyed by it plus the type ("202603DBL"), board rows plus the room number ("202603101").
        const QString key = QStringLiteral("2026%1").arg(month, 2, 10, QLatin1Char('0'));
        // Each day-count field holds 31 five-character cells, one per day, starting with 20 free
        // rooms of the type, as Quantita says, and 0 in every other count.
        for (const QString& type : types)
            session.insert(tables::DisponibilitaTipi,
                           {{QStringLiteral("NumeroHotel"), 1},
                            {QStringLiteral("AMT"), key + type},
                            {QStringLiteral("Libere"), QStringLiteral("   20").repeated(31)},
                            {QStringLiteral("Occupate"), QStringLiteral("    0").repeated(31)},
                            {QStringLiteral("Confermate"), QStringLiteral("    0").repeated(31)},
                            {QStringLiteral("Opzionate"), QStringLiteral("    0").repeated(31)},
                            {QStringLiteral("Allotment"), QStringLiteral("    0").repeated(31)}});
        // Rooms 101 to 160 make the 60 rooms; the blank fields are sized per day: 31 for Uso, 155
        // (31 × 5) for Codice and 93 (31 × 3) for the others.
        for (int room = 101; room <= 160; ++room)
            session.insert(tables::Monitor, {{QStringLiteral("NumeroHotel"), 1},
                                             {QStringLiteral("AMC"), key + QString::number(room)},
                                             {QStringLiteral("Uso"), QString(31, u' ')},
                                             {QStringLiteral("Codice"), QString(155, u' ')},
                                             {QStringLiteral("Cliente"), QString(93, u' ')},
                                             {QStringLiteral("Red"), QString(93, u' ')},
                                             {QStringLiteral("Green"), QString(93, u' ')},
                                             {QStringLiteral("Blue"), QString(93, u' ')}});
    }
    // Reservation 4711 is the one both calls in the benchmark look up by number.
    session.insert(tables::SchedaPrenotazione,
                   {{QStringLiteral("NumeroHotel"), 1},
                    {QStringLiteral("NumeroPrenotazione"), 4711},
                    {QStringLiteral("TipoPrenotazione"), QStringLiteral("C")},
                    {QStringLiteral("NomeCliente"), QStringLiteral("Rossi Mario")},
                    {QStringLiteral("Commento"), QStringLiteral(" ")}});
    for (const auto& [room, type] :
         QList<std::pair<QString, QString>>{{QStringLiteral("101"), QStringLiteral("DBL")},
                                            {QStringLiteral("102"), QStringLiteral("DBL")},
                                            {QStringLiteral("140"), QStringLiteral("SGL")}}) {
        // The stay starts near the end of one month and ends early in the next, so the update
        // works through two months of day-count and board rows.
        session.insert(tables::CamerePrenotazione,
                       {{QStringLiteral("NumeroHotel"), 1},
                        {QStringLiteral("NumeroPrenotazione"), 4711},
                        {QStringLiteral("DataArrivo"), QStringLiteral("20260325")},
                        {QStringLiteral("DataPartenza"), QStringLiteral("20260408")},
                        {QStringLiteral("TipoCamera"), type},
                        {QStringLiteral("NumeroCamera"), room},
                        {QStringLiteral("QuantitàCamere"), 1},
                        {QStringLiteral("NumeroPersone"), 2}});
        session.insert(tables::ListaClientiPrenotazione,
                       {{QStringLiteral("NumeroHotel"), 1},
                        {QStringLiteral("NumeroPrenotazione"), 4711},
                        {QStringLiteral("NumeroCamera"), room},
                        {QStringLiteral("NomeCliente"), QStringLiteral("Bianchi Anna")}});
    }
    // The books are committed before the timed loop, so the setup is never inside a measured unit
    // of work.
    unit.commit();
}

// Adding and taking away the reservation; range(0) = 1 runs both inside the caller's open
// unit of work, as the registration does, 0 makes each call a unit of work of its own.
void BM_AddAndTakeAwayFourteenNightsThreeRooms(benchmark::State& state)
{
    // QTemporaryDir removes the folder, with the store in it, when the benchmark returns.
    QTemporaryDir dir;
    const QString schema = dir.filePath(QStringLiteral("BOOKS.DBT"));
    // The schema is copied out of the resources into the folder so UpgradeSchema can read it from
    // a file path.
    QFile::copy(QStringLiteral(":/schema/BOOKS.DBT"), schema);
    StoreConfig config;
    config.workDir = dir.path();
    Session session(config);
    UpgradeSchema(session, schema);
    fillBooks(session);
    SilentStaff staff;
    DaysInMonth days;
    // With range(0) set, one unit of work is opened before the loop, stays open across every
    // iteration and is committed after it; with 0, none is open when UpdateAvailability is called.
    std::optional<Transaction> callersWork;
    if (state.range(0))
        callersWork.emplace(session);
    for (auto _ : state) {
        const auto added = UpdateAvailability(session, staff, days, QStringLiteral("P"), 4711,
                                              AvailabilityDirection::Add);
        const auto takenAway = UpdateAvailability(session, staff, days, QStringLiteral("P"), 4711,
                                                  AvailabilityDirection::TakeAway);
        // Any other result ends the run marked as failed, so a refused update is not timed as a
        // quick one.
        if (added != AvailabilityResult::Updated || takenAway != AvailabilityResult::Updated) {
            state.SkipWithError("the update was refused");
            break;
        }
    }
    if (callersWork)
        callersWork->commit();
    // Wall time of one call (two calls per iteration).
    state.counters["per_call"] = benchmark::Counter(
        2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Arguments 0 and 1 register the two runs described above.
BENCHMARK(BM_AddAndTakeAwayFourteenNightsThreeRooms)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
