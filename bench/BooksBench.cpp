#include "BenchBackends.h"
#include "books/FreeRoomNumbers.h"
#include "books/FreeRoomSearch.h"
#include "books/RoomAssignments.h"
#include "books/RoomOccupancy.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "tools/demohotel/DemoHotel.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

// A demo hotel of 500 rooms with 50,000 reserved rooms over three years, made once per backend.
const bench::BenchWorkDir* demoHotel(benchmark::State& state)
{
    return bench::sharedWorkDir(state, QStringLiteral("books"), [](const QString& path) {
        DemoHotelOptions options;
        options.workDir = path;
        options.rooms = 500;
        options.years = 3;
        options.reservations = 50000;
        options.today = QDate(2026, 12, 12);
        options.firstDay = QDate(2026, 11, 12);
        FillDemoHotel(options);
    });
}

// Stays spread over the three years, each three nights.
std::pair<QString, QString> stay(qint64 i)
{
    const QDate arrival = QDate(2026, 12, 1).addDays((i * 37) % 1000);
    const QString form = QStringLiteral("dd/MM/yyyy");
    return {arrival.toString(form), arrival.addDays(3).toString(form)};
}

// "DBL" of the booking engine is mapped to three room types of the books (255 rooms).
const QString BookingType = QStringLiteral("DBL");

// One search per iteration, each for the next stay; counts the free rooms found on average.
void searchStays(benchmark::State& state, Session& session,
                 std::pair<QString, QString> (*stayOf)(qint64))
{
    RoomAssignments assignments;
    FreeRoomNumbers numbers;
    qint64 i = 0;
    qint64 listed = 0;
    for (auto _ : state) {
        const auto [arrival, departure] = stayOf(i++);
        const QString list =
            ListFreeRooms(session, BookingType, arrival, departure, assignments, numbers);
        benchmark::DoNotOptimize(list);
        listed += numbers.text().count(u',') - 1;
    }
    state.counters[QStringLiteral("free rooms").toStdString()] =
        benchmark::Counter(double(listed) / double(std::max<qint64>(i, 1)));
}

void BM_ListFreeRooms(benchmark::State& state)
{
    const bench::BenchWorkDir* hotel = demoHotel(state);
    if (!hotel)
        return;
    Session session(hotel->storeConfig());
    searchStays(state, session, &stay);
}
// A fixed count, so that both backends search the same stays and their free rooms compare.
BENCHMARK(BM_ListFreeRooms)
    ->Apply(bench::onBothBackends)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The same, with the session (and its connections) opened for each search.
void BM_ListFreeRoomsOwnSession(benchmark::State& state)
{
    const bench::BenchWorkDir* hotel = demoHotel(state);
    if (!hotel)
        return;
    const StoreConfig config = hotel->storeConfig();
    RoomAssignments assignments;
    FreeRoomNumbers numbers;
    qint64 i = 0;
    for (auto _ : state) {
        Session session(config);
        const auto [arrival, departure] = stay(i++);
        benchmark::DoNotOptimize(
            ListFreeRooms(session, BookingType, arrival, departure, assignments, numbers));
    }
}
BENCHMARK(BM_ListFreeRoomsOwnSession)
    ->Apply(bench::onBothBackends)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The search as first designed: the mapping and the room register read as above, then for each
// candidate room the three databases of the occupancy checks opened anew.
void BM_ListFreeRoomsOpeningPerRoom(benchmark::State& state)
{
    const bench::BenchWorkDir* hotel = demoHotel(state);
    if (!hotel)
        return;
    const StoreConfig config = hotel->storeConfig();
    qint64 i = 0;
    for (auto _ : state) {
        Session session(config);
        const auto [arrival, departure] = stay(i++);
        QString result = QStringLiteral("\r\n");
        for (int level = 1;; ++level) {
            const auto mapping =
                session.findFirst(tables::Rooms, Criteria()
                                                     .eq(QStringLiteral("RoomsId"), BookingType)
                                                     .eq(QStringLiteral("RoomsLevel"), level));
            if (!mapping)
                break;
            for (const Record& room :
                 session.findAll(tables::NumeriCamere,
                                 Criteria().eq(QStringLiteral("TipoCamera"),
                                               mapping->text(QStringLiteral("TamsaRooms"))))) {
                Session perRoom(config);
                const QString number = room.text(QStringLiteral("NumeroCamera"));
                if (IsRoomFree(perRoom, number, arrival, departure))
                    result += number + QStringLiteral("\r\n");
            }
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ListFreeRoomsOpeningPerRoom)
    ->Apply(bench::onBothBackends)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The books' history grows while what lies ahead stays the same: 25,000 reserved rooms a year
// up to a year after today, over 2 years (50,000) or over 20 (500,000).
const bench::BenchWorkDir* hotelWithHistory(benchmark::State& state)
{
    const int reserved = int(state.range(1));
    return bench::sharedWorkDir(state, QStringLiteral("history%1-").arg(reserved),
                                [reserved](const QString& path) {
                                    DemoHotelOptions options;
                                    options.workDir = path;
                                    options.rooms = 500;
                                    options.years = reserved / 25000;
                                    options.reservations = reserved;
                                    options.today = QDate(2026, 12, 12);
                                    options.firstDay = options.today.addYears(1 - options.years);
                                    FillDemoHotel(options);
                                });
}

// Stays of three nights spread over the year ahead, the same for every history.
std::pair<QString, QString> comingStay(qint64 i)
{
    const QDate arrival = QDate(2026, 12, 13).addDays((i * 37) % 340);
    const QString form = QStringLiteral("dd/MM/yyyy");
    return {arrival.toString(form), arrival.addDays(3).toString(form)};
}

// The free-room search reads what can overlap the stay: its cost follows the bookings ahead,
// not the years behind. The label is the backend's plan for the reserved rooms' criteria.
void BM_ListFreeRoomsWithHistory(benchmark::State& state)
{
    const bench::BenchWorkDir* hotel = hotelWithHistory(state);
    if (!hotel)
        return;
    Session session(hotel->storeConfig());
    searchStays(state, session, &comingStay);
    state.counters["reserved rooms"] =
        double(session.count(tables::CamerePrenotazione, Criteria()));
    const QStringList plan = session.queryPlan(
        tables::CamerePrenotazione,
        RoomOccupancy::reservationCriteria(QStringLiteral("20270301"), QStringLiteral("20270304")));
    state.SetLabel(plan.join(QStringLiteral(" | ")).simplified().left(160).toStdString());
}
BENCHMARK(BM_ListFreeRoomsWithHistory)
    ->ArgNames({"pg", "reserved"})
    ->ArgsProduct({{0, 1}, {50000, 500000}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

} // namespace
