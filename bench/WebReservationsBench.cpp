#include "BenchBackends.h"
#include "books/WebReservation.h"
#include "context/StoreConfigFile.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"
#include "tools/demohotel/DemoHotel.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

// The demo hotel of 60 rooms with a year of reservations, and a web reservation in Kestrin's
// store for each of its cards that came from the web, registered under that card's voucher.
const bench::BenchWorkDir* demoHotel(benchmark::State& state)
{
    return bench::sharedWorkDir(state, QStringLiteral("web-reservations"), [](const QString& path) {
        DemoHotelOptions options;
        options.workDir = path;
        options.today = QDate(2026, 12, 12);
        FillDemoHotel(options);
        Session session(storeConfigFor(path));
        Transaction unit(session);
        for (const Record& card :
             session.findAll(tables::SchedaPrenotazione,
                             Criteria().eq(QStringLiteral("TipoCliente"), QStringLiteral("WEB"))))
            session.insert(tables::Reservations,
                           {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                            {QStringLiteral("NPren"), card.text(QStringLiteral("NVoucher"))},
                            {QStringLiteral("NPren1"), card.text(QStringLiteral("NVoucher"))},
                            {QStringLiteral("Registrata"), 1},
                            {QStringLiteral("Status"), QStringLiteral("Book")},
                            {QStringLiteral("DataFrom"), QStringLiteral("20270110")},
                            {QStringLiteral("DataTo"), QStringLiteral("20270113")},
                            {QStringLiteral("LastName"), card.text(QStringLiteral("NomeCliente"))},
                            {QStringLiteral("Amount"), QStringLiteral("270,00")}});
        unit.commit();
    });
}

// The whole list as the reservations window reads it: every web reservation with its card,
// rooms, pending confirmation and the day counts of its stay for the overbooking mark.
void BM_ReadWebReservations(benchmark::State& state)
{
    const bench::BenchWorkDir* hotel = demoHotel(state);
    if (!hotel)
        return;
    Session session(hotel->storeConfig());
    qsizetype listed = 0;
    for (auto _ : state) {
        const QList<WebReservation> list = ReadWebReservations(session);
        listed = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["reservations"] = benchmark::Counter(double(listed));
}
BENCHMARK(BM_ReadWebReservations)->Apply(bench::onBothBackends)->Unit(benchmark::kMillisecond);

} // namespace
