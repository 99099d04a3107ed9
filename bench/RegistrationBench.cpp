#include "BenchBackends.h"
#include "SilentStaff.h"
#include "SyncCounter.h"
#include "books/RegisterReservation.h"
#include "books/ReviewNewReservations.h"
#include "books/RoomAssignments.h"
#include "context/KestrinContext.h"
#include "store/BooksTables.h"
#include "store/Fields.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "tools/demohotel/DemoHotel.h"

#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

// The demo hotel of 60 rooms with a year of reservations, made once per backend under `name`.
const bench::BenchWorkDir* demoHotel(benchmark::State& state, const QString& name)
{
    return bench::sharedWorkDir(state, name, [](const QString& path) {
        DemoHotelOptions options;
        options.workDir = path;
        options.today = QDate(2026, 3, 1);
        FillDemoHotel(options);
    });
}

// The program's context on that hotel, the booking engine a closed port on loopback.
KestrinContext benchContext(const bench::BenchWorkDir& dir, StaffQuestions& staff)
{
    KestrinContext context;
    context.workDir = dir.path();
    context.ini = KestrinIni::read(dir.path());
    context.ini.OtaBaseUrl = QStringLiteral("http://127.0.0.1:1");
    context.ini.TimeoutSeconds = 5;
    context.settings.DefaultArrangement = QStringLiteral("BB");
    context.settings.DefaultChargeCode = 1;
    context.settings.InteractiveMode = QStringLiteral("0");
    context.questions = &staff;
    return context;
}

// A new web reservation of 3 rooms (DBL, DBL, SGL) for 14 nights, registered into the demo
// hotel of 60 rooms with a year of reservations, each iteration a stay of its own: card, rooms, 42
// day lines, a number drawn, the planning board and day counts, commit included. The booking engine
// is a closed port on loopback, so each iteration also includes a refused exchange and its
// pending-list entry. The hotel is made once per backend; registrations of earlier runs stay in it.
// A web reservation waiting for review, as the intake leaves one.
Fields waitingReservation(const QString& NPren, const QDate& arrival, int nights)
{
    return {
        {QStringLiteral("NumeroHotel"), 1},
        {QStringLiteral("NPren"), NPren},
        {QStringLiteral("NPren1"), NPren},
        {QStringLiteral("Registrata"), 0},
        {QStringLiteral("Status"), QStringLiteral("Book")},
        {QStringLiteral("DataFrom"), arrival.toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("DataTo"), arrival.addDays(nights).toString(QStringLiteral("yyyyMMdd"))},
        {QStringLiteral("LastName"), QStringLiteral("Bianchi")}};
}

void BM_RegisterThreeRoomsFourteenNights(benchmark::State& state)
{
    const bench::BenchWorkDir* dir = demoHotel(state, QStringLiteral("registration"));
    if (!dir)
        return;

    SilentStaff staff;
    KestrinContext context = benchContext(*dir, staff);
    Session session(context.storeConfig());

    RoomAssignments rooms;
    const QList<QStringList> assigned{
        {QStringLiteral("DBL"), QStringLiteral("D1"), QStringLiteral("DBL")},
        {QStringLiteral("DBL"), QStringLiteral("D2"), QStringLiteral("DBL")},
        {QStringLiteral("SGL"), QStringLiteral("S1"), QStringLiteral("SGL")}};
    for (int r = 0; r < assigned.size(); ++r) {
        rooms.setCell(r + 1, RoomAssignments::BookingRoomType, assigned[r][0]);
        rooms.setCell(r + 1, RoomAssignments::RoomNumber, assigned[r][1]);
        rooms.setCell(r + 1, RoomAssignments::TamsaRoomType, assigned[r][2]);
        rooms.setCell(r + 1, RoomAssignments::Arrangement, QStringLiteral("BB"));
        rooms.setCell(r + 1, RoomAssignments::Persons, QStringLiteral("2"));
    }
    static qint64 serial = 0;
    std::int64_t syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each registration a stay of its own: the same rooms are never given twice.
        const QDate arrival = QDate(2026, 9, 24).addDays(15 * serial);
        const QString NPren = QStringLiteral("BENCH%1").arg(++serial);
        Fields waiting = waitingReservation(NPren, arrival, 14);
        waiting.set(QStringLiteral("Amount"), QStringLiteral("4.200,00"))
            .set(QStringLiteral("Room1_Q"), 1)
            .set(QStringLiteral("Room2_Q"), 1)
            .set(QStringLiteral("Room3_Q"), 1);
        session.insert(tables::Reservations, waiting);
        for (const QString& type : {QStringLiteral("DBL"), QStringLiteral("SGL")})
            for (int night = 0; night < 14; ++night)
                session.insert(tables::ReservationsPrice,
                               {{QStringLiteral("NumeroHotel"), 1},
                                {QStringLiteral("NPren"), NPren},
                                {QStringLiteral("Room"), type},
                                {QStringLiteral("DayDate"),
                                 arrival.addDays(night).toString(QStringLiteral("yyyyMMdd"))},
                                {QStringLiteral("Price"), QStringLiteral("100,00")},
                                {QStringLiteral("RatePlan"), QStringLiteral("BB")}});
        const Record reservation =
            *session.findFirst(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), NPren));
        state.ResumeTiming();

        const std::int64_t syncsBefore = bench::syncCount();
        const RegistrationResult result = RegisterReservation(context, session, reservation, rooms);
        syncs += bench::syncCount() - syncsBefore;
        if (result.outcome != RegistrationResult::Outcome::Registered) {
            state.SkipWithError("the registration failed");
            break;
        }
    }
    state.counters["syncs"] = benchmark::Counter(double(syncs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RegisterThreeRoomsFourteenNights)
    ->Apply(bench::onBothBackends)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The review of three new web reservations of one room each (2 nights), the staff giving each
// the first free room: claim, registration and confirmation per reservation. Reports the syncs
// to disk per reviewed reservation; the booking engine is a closed port, as above.
void BM_ReviewThreeReservations(benchmark::State& state)
{
    const bench::BenchWorkDir* dir = demoHotel(state, QStringLiteral("review"));
    if (!dir)
        return;
    FirstFreeRoomStaff staff;
    KestrinContext context = benchContext(*dir, staff);
    Session session(context.storeConfig());
    static qint64 serial = 0;
    std::int64_t syncs = 0;
    std::int64_t reviewed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QDate arrival = QDate(2026, 10, 1).addDays(serial % 300);
        for (int i = 0; i < 3; ++i) {
            const QString NPren = QStringLiteral("REVIEW%1").arg(++serial);
            Fields reservation = waitingReservation(NPren, arrival, 2);
            reservation.set(QStringLiteral("Room1"), QStringLiteral("DBL"))
                .set(QStringLiteral("Room1_QP"), 2);
            session.insert(tables::Reservations, reservation);
        }
        state.ResumeTiming();
        const std::int64_t syncsBefore = bench::syncCount();
        const ReviewSummary summary = ReviewNewReservations(context, session);
        syncs += bench::syncCount() - syncsBefore;
        reviewed += summary.reviewed;
        if (summary.registered != 3) {
            state.SkipWithError("the review did not register all three");
            break;
        }
    }
    state.counters["syncs_per_reservation"] =
        benchmark::Counter(reviewed ? double(syncs) / double(reviewed) : 0.0);
}
BENCHMARK(BM_ReviewThreeReservations)
    ->Apply(bench::onBothBackends)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
