#include "books/BooksTables.h"
#include "books/FreeRoomNumbers.h"
#include "books/FreeRoomSearch.h"
#include "books/RoomAssignments.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreConfigFile.h"
#include "tools/demohotel/DemoHotel.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

// A demo hotel of 500 rooms with 50,000 reserved rooms over three years, made once.
const QString& demoHotel()
{
    static QTemporaryDir dir;
    static const bool filled = [] {
        DemoHotelOptions options;
        options.workDir = dir.path();
        options.rooms = 500;
        options.years = 3;
        options.reservations = 50000;
        options.today = QDate(2026, 12, 12);
        options.firstDay = QDate(2026, 11, 12);
        FillDemoHotel(options);
        return true;
    }();
    Q_UNUSED(filled);
    static const QString path = dir.path();
    return path;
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

void BM_ListFreeRooms(benchmark::State& state)
{
    const StoreConfig config = storeConfigFor(demoHotel());
    Session session(config);
    RoomAssignments assignments;
    FreeRoomNumbers numbers;
    qint64 i = 0;
    qint64 listed = 0;
    for (auto _ : state) {
        const auto [arrival, departure] = stay(i++);
        const QString list =
            ListFreeRooms(session, BookingType, arrival, departure, assignments, numbers);
        benchmark::DoNotOptimize(list);
        listed += numbers.text().count(u',') - 1;
    }
    state.counters[QStringLiteral("free rooms").toStdString()] =
        benchmark::Counter(double(listed) / double(std::max<qint64>(i, 1)));
}
BENCHMARK(BM_ListFreeRooms)->Unit(benchmark::kMillisecond);

// The same, with the session (and its connections) opened for each search.
void BM_ListFreeRoomsOwnSession(benchmark::State& state)
{
    const StoreConfig config = storeConfigFor(demoHotel());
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
BENCHMARK(BM_ListFreeRoomsOwnSession)->Unit(benchmark::kMillisecond);

// The search as first designed: the mapping and the room register read as above, then for each
// candidate room the three databases of the occupancy checks opened anew.
void BM_ListFreeRoomsOpeningPerRoom(benchmark::State& state)
{
    const StoreConfig config = storeConfigFor(demoHotel());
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
BENCHMARK(BM_ListFreeRoomsOpeningPerRoom)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
