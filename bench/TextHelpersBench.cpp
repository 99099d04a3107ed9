/*
 * Measures the cost of pulling every intake field out of a large booking-engine answer.
 * largeAnswer builds an XML answer of `count` identical two-night reservations that differ only in
 * their identifiers. The benchmark encodes it to UTF-8 once. Each iteration then reads it with a
 * ReservationAnswerReader, one reservation at a time, querying the fields in intakeFields, five
 * room-type slots and the first room's nights. The look-up counter and the complexity fit show
 * throughput and how time grows over sizes from 100 to 10000 reservations.
 */
#include "base/FormatAmount.h"
#include "web/ReservationAnswerReader.h"

#include <benchmark/benchmark.h>

using namespace kestrin;

namespace {

// An answer of the booking engine with `count` reservations of two nights each.
QString largeAnswer(qsizetype count)
{
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<OTA_HotelResNotifRQ Version = \"2.001\">\n<HotelReservations>\n");
    for (qsizetype i = 0; i < count; ++i) {
        // Identifiers are distinct numbers from 4711000000 upwards (i = 99 gives 4711000099).
        // Because .arg replaces every %1, the same value also fills the UniqueID, the email and
        // the ResID_Value.
        const QString id = QString::number(4711000000 + i);
        text +=
            QStringLiteral(
                "<HotelReservation RoomStayReservation = \"true\">\n"
                " <UniqueID Type = \"14\" ID = \"%1\"/>\n <RoomStays><RoomStay>"
                "<RoomTypes><RoomType RoomTypeCode = \"DBL\" NumberOfUnit = \"1\"/></RoomTypes>"
                "<RoomRates>"
                "<RoomRate RoomTypeCode = \"DBL\" RatePlanCode = \"BB\"><Rates><Rate "
                "EffectiveDate = \"2026-12-20\"><Base AmountAfterTax = \"110.00\"/></Rate>"
                "</Rates></RoomRate>"
                "<RoomRate RoomTypeCode = \"DBL\" RatePlanCode = \"BB\"><Rates><Rate "
                "EffectiveDate = \"2026-12-21\"><Base AmountAfterTax = \"120.00\"/></Rate>"
                "</Rates></RoomRate></RoomRates>"
                "<GuestCounts><GuestCount Count = \"2\"/></GuestCounts>"
                "<TimeSpan Start = \"2026-12-20\" End = \"2026-12-22\"/></RoomStay></RoomStays>\n"
                " <ResGuests><ResGuest><Profiles><ProfileInfo><Profile><Customer>"
                "<PersonName><GivenName>Mario</GivenName><Surname>Rossi</Surname></PersonName>"
                "<Telephone PhoneNumber = \"+39 055 123456\"/><Email>m%1@example.com</Email>"
                "<Address><AddressLine>Via Roma 1</AddressLine><CityName>Firenze</CityName>"
                "<CountryName>Italia</CountryName></Address>"
                "</Customer></Profile></ProfileInfo></Profiles></ResGuest></ResGuests>\n"
                " <ResGlobalInfo><Comments>Arrivo dopo le 22</Comments>"
                "<Total AmountAfterTax = \"230.00\" CurrencyCode = \"EUR\"/>"
                "<Profiles><ProfileInfo><Profile><CompanyInfo><CompanyName CompanyShortName = "
                "\"Agenzia Sole\"/></CompanyInfo></Profile></ProfileInfo></Profiles>"
                "<HotelReservationIDs><HotelReservationID ResID_Type = \"14\" ResID_Value = "
                "\"%1\" CreateDateTime = \"2026-12-11T09:58:00\" ResStatus = \"Book\"/>"
                "</HotelReservationIDs></ResGlobalInfo>\n</HotelReservation>\n")
                .arg(id);
    }
    // The closing tags come after the loop, so even a count of 0 gives a well-formed answer with
    // no reservations.
    return text + QStringLiteral("</HotelReservations>\n</OTA_HotelResNotifRQ>\n");
}

// One look-up: the element tag and the attribute to read. attr is left empty for elements whose
// value sits as text in the generated answer, such as Email or GivenName.
struct Field
{
    QString tag;
    QString attr;
};

// The values the intake reads from every reservation.
const QList<Field>& intakeFields()
{
    // Built once on first call, so building the list stays out of the timing. Its 17 entries are
    // passed to GetReservationTag exactly as written, spaces and " =" included.
    static const QList<Field> fields{
        {QStringLiteral("HotelReservationID"), QStringLiteral("ResID_Value =")},
        {QStringLiteral("UniqueID"), QStringLiteral("ID =")},
        {QStringLiteral("Total"), QStringLiteral("AmountAfterTax")},
        {QStringLiteral("HotelReservation"), QStringLiteral("CreateDateTime")},
        {QStringLiteral("TimeSpan"), QStringLiteral("Start")},
        {QStringLiteral("TimeSpan"), QStringLiteral("End")},
        {QStringLiteral("Email"), {}},
        {QStringLiteral("GivenName"), {}},
        {QStringLiteral("Surname"), {}},
        {QStringLiteral("AddressLine"), {}},
        {QStringLiteral("CityName"), {}},
        {QStringLiteral("CountryName"), {}},
        {QStringLiteral("Telephone"), QStringLiteral("PhoneNumber")},
        {QStringLiteral("Comments"), {}},
        {QStringLiteral("CompanyName"), QStringLiteral("CompanyShortName")},
        {QStringLiteral("HotelReservation"), QStringLiteral("ResStatus")},
        {QStringLiteral("GuestCount "), QStringLiteral("Count")},
    };
    return fields;
}

// Every field of every reservation, as the intake reads them: the answer read once from its
// bytes, each reservation's elements kept while it is read, then 17 first-occurrence look-ups,
// 5 room-type slots with code and count, and the nights of the first room with date, price and
// rate plan, each amount cleaned.
void BM_ReadEveryFieldOfEveryReservation(benchmark::State& state)
{
    // The answer is built and encoded outside the timed loop, so only reading is measured.
    // state.range(0) is the number of reservations.
    const QByteArray bytes = largeAnswer(state.range(0)).toUtf8();
    qsizetype lookups = 0;
    for (auto _ : state) {
        // A fresh reader per iteration, so every pass reads the whole answer from the start.
        ReservationAnswerReader reader(bytes);
        while (const ReservationLookups* r = reader.next()) {
            for (const Field& field : intakeFields())
                benchmark::DoNotOptimize(r->GetReservationTag(field.tag, field.attr));
            // Each generated reservation has one RoomType element, so four of the five slots ask
            // for a room type that is not there.
            for (qsizetype k = 1; k <= 5; ++k) {
                benchmark::DoNotOptimize(r->GetReservationTagAt(k, QStringLiteral("RoomType "),
                                                                QStringLiteral("RoomTypeCode")));
                benchmark::DoNotOptimize(r->GetReservationTagAt(k, QStringLiteral("RoomType "),
                                                                QStringLiteral("NumberOfUnit")));
            }
            for (const NightPrice& night : r->RoomStayNights(1)) {
                benchmark::DoNotOptimize(FormatAmount(night.price, 5));
                benchmark::DoNotOptimize(FormatAmount(night.ratePlan, 0));
            }
            // Per reservation this counts 17 field look-ups, 10 room-type look-ups (5 slots times
            // two attributes) and one nights read: 28 in all.
            lookups += intakeFields().size() + 10 + 1;
        }
        // A malformed answer marks the run as an error instead of timing a broken read.
        if (!reader.finish())
            state.SkipWithError("the answer is not well-formed");
    }
    state.counters["bytes"] = double(bytes.size());
    // kIsRate divides the total gathered over all iterations by the elapsed time, giving look-ups
    // per second.
    state.counters["lookups/s"] = benchmark::Counter(double(lookups), benchmark::Counter::kIsRate);
    state.SetComplexityN(state.range(0));
}
// The multiplier gives sizes 100, 1000 and 10000, and Arg adds 3000. Complexity(oN) fits the times
// against the N set by SetComplexityN.
BENCHMARK(BM_ReadEveryFieldOfEveryReservation)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
