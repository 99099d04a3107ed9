/*
 * Measures how long the intake takes to turn a generated reservation answer into stored
 * reservations, and splits that time into a reading share and a storing share. Each benchmark
 * builds the same answer bytes with answerOf, and the ones that write get an empty store from
 * freshStore inside a temporary folder. BM_Intake times ParseReservations as a whole.
 * BM_XmlStreamReaderOnly and BM_IntakeReadingOnly time only the reading, and ReadBefore with
 * BM_IntakeStoreOnly times only the storing of reservations read in advance. Folder and store
 * setup always runs with the clock paused, so only the intake itself is timed.
 */
#include "SyncCounter.h"
#include "ThreadTimes.h"
#include "intake/ParseReservations.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "tools/answers/ReservationFixtures.h"
#include "web/ReservationAnswerReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

// Builds the answer text for `count` generated reservations using fixed dates, so every benchmark
// and every run works on the same bytes for a given count.
QByteArray answerOf(int count)
{
    fixtures::GeneratorOptions options;
    options.count = count;
    options.createdFrom = QDate(2026, 12, 11);
    options.firstArrival = QDate(2026, 12, 20);
    return fixtures::ReservationAnswerText(fixtures::GeneratedReservations(options),
                                           QDateTime(QDate(2026, 12, 12), QTime(10, 0)))
        .toUtf8();
}

// The caller must keep `dir` alive for as long as it uses the returned config. The schema is
// copied out of the resources and made writable by its owner, since files copied from Qt resources
// keep read-only permissions. The session is closed when this returns, after UpgradeSchema has
// built the tables.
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
    // With a second argument of 1, the store is filled beforehand with the same answer, so the
    // timed intake meets reservations it already holds.
    const bool again = state.range(1) != 0;
    const QByteArray answer = answerOf(count);
    std::int64_t syncs = 0;
    bench::ThreadTimes times;
    for (auto _ : state) {
        // Creating the folder, building the schema and any prefill all stay outside the measured
        // time.
        state.PauseTiming();
        QTemporaryDir dir;
        const StoreConfig config = freshStore(dir);
        if (again) {
            Session session(config);
            ParseReservations(session, answer, QDate(2026, 12, 12));
        }
        state.ResumeTiming();
        // Sync counts and thread times are sampled only around the timed intake, so prefill syncs
        // are not counted.
        const std::int64_t syncsBefore = bench::syncCount();
        const bench::ThreadTimes before = bench::ThreadTimes::now();
        Session session(config);
        const IntakeSummary summary = ParseReservations(session, answer, QDate(2026, 12, 12));
        times += bench::ThreadTimes::now() - before;
        syncs += bench::syncCount() - syncsBefore;
        // A short read would make the rate meaningless, so the run is marked as failed.
        if (summary.read != count)
            state.SkipWithError("not every reservation was read");
    }
    // Items are reservations, so the rate is reservations per second. For example, 10000
    // reservations taking 2 s gives 5000/s. With Iterations(1), each of the 3 repetitions runs one
    // intake.
    state.SetItemsProcessed(state.iterations() * count);
    // Per answer: the store syncs once when the answer's unit of work commits.
    state.counters["syncs"] = benchmark::Counter(double(syncs), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = double(answer.size());
    // Hands the thread times, summed over the timed parts only, to the state.
    times.report(state);
}
// Three answer sizes times empty or prefilled store gives six cases.
BENCHMARK(BM_Intake)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Only reading the same answer, from its bytes, with a bare QXmlStreamReader pass: the floor
// the intake's reading is measured against.
void BM_XmlStreamReaderOnly(benchmark::State& state)
{
    const QByteArray answer = answerOf(int(state.range(0)));
    for (auto _ : state) {
        QXmlStreamReader reader(answer);
        qint64 elements = 0;
        // Counting start elements gives the loop a result, so the pass cannot be dropped.
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                ++elements;
        }
        benchmark::DoNotOptimize(elements);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XmlStreamReaderOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The reading's share of the intake: the answer read as the intake reads it (one pass over its
// bytes, each reservation's elements kept while it is read) with every look-up the intake makes,
// and nothing stored.
void BM_IntakeReadingOnly(benchmark::State& state)
{
    const QByteArray answer = answerOf(int(state.range(0)));
    // `tags` and `attrs` are parallel lists: index i pairs a tag with its attribute. TimeSpan
    // appears twice, once for Start and once for End.
    const QStringList tags{QStringLiteral("UniqueID"), QStringLiteral("HotelReservationID"),
                           QStringLiteral("Total"),    QStringLiteral("HotelReservation"),
                           QStringLiteral("TimeSpan"), QStringLiteral("TimeSpan")};
    const QStringList attrs{QStringLiteral("ID ="),           QStringLiteral("ResID_Value ="),
                            QStringLiteral("AmountAfterTax"), QStringLiteral("CreateDateTime"),
                            QStringLiteral("Start"),          QStringLiteral("End")};
    const QStringList guest{QStringLiteral("ResGuest"), QStringLiteral("Customer")};
    for (auto _ : state) {
        ReservationAnswerReader reader(answer);
        while (const ReservationLookups* r = reader.next()) {
            for (qsizetype i = 0; i < tags.size(); ++i)
                benchmark::DoNotOptimize(r->GetReservationTag(tags[i], attrs[i]));
            for (const char* tag :
                 {"Email", "GivenName", "Surname", "AddressLine", "CityName", "CountryName"})
                benchmark::DoNotOptimize(
                    r->GetReservationTagIn(guest, QString::fromLatin1(tag), QString()));
            // Looks up room stays 1 to 5 for every reservation, whatever number it actually holds.
            for (qsizetype k = 1; k <= 5; ++k) {
                benchmark::DoNotOptimize(r->GetReservationTagAt(k, QStringLiteral("RoomType "),
                                                                QStringLiteral("RoomTypeCode")));
                benchmark::DoNotOptimize(r->RoomStayNights(k));
            }
            benchmark::DoNotOptimize(r->UnreadableRoomStays());
        }
        // A reader that fails at the end marks the run as failed rather than reporting a rate.
        if (!reader.finish())
            state.SkipWithError("the answer is not well-formed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IntakeReadingOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reservations read before the clock starts, handed to the intake one after another.
class ReadBefore : public ReservationSource
{
public:
    // Reads every reservation once and keeps a copy of each, so the list outlives the reader.
    explicit ReadBefore(const QByteArray& answer)
    {
        ReservationAnswerReader reader(answer);
        while (const ReservationLookups* r = reader.next())
            m_read.append(*static_cast<const ReservationElements*>(r));
    }
    // Must be called before each iteration so that the same list is handed out again from the
    // start.
    void rewind() { m_next = 0; }
    const ReservationLookups* next() override
    {
        // Returns pointers into m_read in order, then null once the list is exhausted.
        return m_next < m_read.size() ? &m_read[m_next++] : nullptr;
    }
    // Reading is already done, so there is nothing left to fail: finish is always true and the
    // error texts are empty.
    bool finish() override { return true; }
    QString problem() const override { return QString(); }
    QString engineError() const override { return QString(); }

private:
    QList<ReservationElements> m_read;
    qsizetype m_next = 0;
};

// The store's share of the intake: the same reservations, read beforehand, stored into an
// empty store.
void BM_IntakeStoreOnly(benchmark::State& state)
{
    const int count = int(state.range(0));
    // The reading happens here, outside the loop and the clock.
    ReadBefore source(answerOf(count));
    bench::ThreadTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const StoreConfig config = freshStore(dir);
        source.rewind();
        state.ResumeTiming();
        const bench::ThreadTimes before = bench::ThreadTimes::now();
        Session session(config);
        // Only the storing is timed here; the source hands out the pre-read reservations.
        const IntakeSummary summary = StoreReservations(session, source, QDate(2026, 12, 12));
        times += bench::ThreadTimes::now() - before;
        if (summary.read != count)
            state.SkipWithError("not every reservation was stored");
    }
    state.SetItemsProcessed(state.iterations() * count);
    times.report(state);
}
BENCHMARK(BM_IntakeStoreOnly)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

} // namespace
