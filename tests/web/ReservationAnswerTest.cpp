#include "web/ReservationAnswer.h"

#include "base/CountOccurrences.h"

#include <gtest/gtest.h>

using namespace kestrin;

namespace {

struct Guest
{
    const char* id;
    const char* surname;
    const char* email; // nullptr: the reservation has no Email element
    const char* status;
};

// One reservation in the layout the booking engine writes (one blank each side of "=",
// ResGlobalInfo last, its HotelReservationID carrying creation time and status).
QString reservation(const Guest& g, const QString& roomStays = {}, const QString& comments = {})
{
    QString text = QStringLiteral("<HotelReservation RoomStayReservation = \"true\">\n"
                                  " <UniqueID Type = \"14\" ID = \"%1\"/>\n")
                       .arg(QString::fromUtf8(g.id));
    text += QStringLiteral(" <RoomStays>") + roomStays + QStringLiteral("</RoomStays>\n");
    text += QStringLiteral(" <ResGuests><ResGuest><Profiles><ProfileInfo><Profile><Customer>\n"
                           "  <PersonName><GivenName> Anna </GivenName><Surname>%1</Surname>"
                           "</PersonName>\n")
                .arg(QString::fromUtf8(g.surname));
    if (g.email)
        text += QStringLiteral("  <Email>%1</Email>\n").arg(QString::fromUtf8(g.email));
    text +=
        QStringLiteral(" </Customer></Profile></ProfileInfo></Profiles></ResGuest></ResGuests>\n"
                       " <ResGlobalInfo>\n  <Comments>%1</Comments>\n"
                       "  <Total AmountAfterTax = \"230.00\" CurrencyCode = \"EUR\"/>\n"
                       "  <HotelReservationIDs><HotelReservationID ResID_Type = \"14\" "
                       "ResID_Value = \"%2\" CreateDateTime = \"2026-12-11T09:58:00\" "
                       "ResStatus = \"%3\"/></HotelReservationIDs>\n"
                       " </ResGlobalInfo>\n</HotelReservation>\n")
            .arg(comments, QString::fromUtf8(g.id), QString::fromUtf8(g.status));
    return text;
}

QString answer(const QStringList& reservations)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<OTA_HotelResNotifRQ TimeStamp = \"2026-12-11T10:15:00\">\n"
                          "<HotelReservations>\n") +
           reservations.join(QString()) +
           QStringLiteral("</HotelReservations>\n</OTA_HotelResNotifRQ>\n");
}

QString roomStay(const char* type, int units, const QStringList& nights)
{
    QString rates;
    for (const QString& night : nights)
        rates += QStringLiteral("<RoomRate RoomTypeCode = \"%1\" RatePlanCode = \"BB\"><Rates>"
                                "<Rate EffectiveDate = \"%2\"><Base AmountAfterTax = \"100.00\"/>"
                                "</Rate></Rates></RoomRate>")
                     .arg(QString::fromUtf8(type), night);
    return QStringLiteral("<RoomStay><RoomTypes><RoomType RoomTypeCode = \"%1\" NumberOfUnit = "
                          "\"%2\"/></RoomTypes><RoomRates>%3</RoomRates>"
                          "<GuestCounts><GuestCount Count = \"2\"/></GuestCounts></RoomStay>")
        .arg(QString::fromUtf8(type))
        .arg(units)
        .arg(rates);
}

struct Lookup
{
    qsizetype n;
    qsizetype m; // 0: GetReservationTag, else GetReservationTagAt with this occurrence
    const char* tag;
    const char* attr;
    const char* expected;
};

void expectLookups(const QString& text, std::initializer_list<Lookup> lookups)
{
    const ReservationAnswer parsed(text);
    for (const Lookup& l : lookups) {
        const QString tag = QString::fromUtf8(l.tag);
        const QString attr = QString::fromUtf8(l.attr);
        const QString got = l.m == 0 ? parsed.GetReservationTag(l.n, tag, attr)
                                     : parsed.GetReservationTagAt(l.n, l.m, tag, attr);
        EXPECT_EQ(got, QString::fromUtf8(l.expected))
            << "n=" << l.n << " m=" << l.m << " tag=" << l.tag << " attr=" << l.attr;
    }
}

} // namespace

TEST(ReservationAnswer, ReadsEachValueFromItsOwnReservationOnly)
{
    // The first guest left no e-mail and booked one room; the second gave one and booked two
    // types, the second stay with three nights.
    const QString text = answer(
        {reservation({"R1", "Rossi", nullptr, "Book"},
                     roomStay("DBL", 2, {QStringLiteral("2026-12-20")})),
         reservation({"R2", "Bianchi", "b@example.com", "Cancelled"},
                     roomStay("SGL", 1, {QStringLiteral("2026-12-21")}) +
                         roomStay("TRP", 1,
                                  {QStringLiteral("2026-12-22"), QStringLiteral("2026-12-23"),
                                   QStringLiteral("2026-12-24")}))});
    expectLookups(text,
                  {
                      {1, 0, "UniqueID", "ID =", "R1"},
                      {2, 0, "UniqueID", "ID =", "R2"},
                      {1, 0, "Email", "", " "}, // never the next guest's address
                      {2, 0, "Email", "", "b@example.com"},
                      {1, 0, "GivenName", "", "Anna"}, // trimmed
                      {1, 0, "HotelReservation", "CreateDateTime", "2026-12-11T09:58:00"},
                      {1, 0, "HotelReservation", "ResStatus", "Book"},
                      {2, 0, "HotelReservation", "ResStatus", "Cancelled"},
                      {1, 0, "HotelReservationID", "ResID_Value =", "R1"},
                      {1, 0, "Comments", "", " "}, // empty element
                      {2, 0, "TimeSpan ", "Start", " "},
                      {3, 0, "UniqueID", "ID =", " "}, // past the last reservation
                      {0, 0, "UniqueID", "ID =", " "},
                      {1, 1, "RoomType ", "RoomTypeCode", "DBL"},
                      {1, 1, "RoomType ", "NumberOfUnit", "2"},
                      {1, 2, "RoomType ", "RoomTypeCode", " "}, // the next one is reservation 2's
                      {2, 2, "RoomType ", "RoomTypeCode", "TRP"},
                      {2, 3, "Rate ", "EffectiveDate", "2026-12-23"},
                      {2, 5, "Rate ", "EffectiveDate", " "},
                      {2, 2, "RoomRates>", "AmountAfterTax", "100.00"},
                      {1, 0, "GuestCount ", "Count", "2"},
                      {2, 0, "Total", "AmountAfterTax", "230.00"},
                      {2, 0, "Email", "nothing", " "}, // element without the attribute
                  });
    EXPECT_EQ(ReservationAnswer(text).reservationCount(), 2);
    EXPECT_EQ(CountOccurrences(text, QStringLiteral("HotelReservation ")), 2);
    // The free functions give the same answers.
    EXPECT_EQ(GetReservationTag(2, text, QStringLiteral("Email"), {}),
              QStringLiteral("b@example.com"));
    EXPECT_EQ(
        GetReservationTagAt(2, text, 3, QStringLiteral("Rate "), QStringLiteral("EffectiveDate")),
        QStringLiteral("2026-12-23"));
}

TEST(ReservationAnswer, OccurrenceSearchEndsAtTheNextHotelReservationText)
{
    // An element after HotelReservationID is found by the first-occurrence look-up but not by
    // the counted one, which stops at any "HotelReservation" text. The "<" just before that
    // text still counts for the tag "HotelReservation" itself.
    const QString text =
        answer({QStringLiteral("<HotelReservation A = \"1\"><X V = \"a\"/><HotelReservationID "
                               "CreateDateTime = \"2026-01-02\"/><X V = \"b\"/><Y V = \"c\"/>"
                               "</HotelReservation>"),
                QStringLiteral("<HotelReservation A = \"2\"><Y V = \"d\"/></HotelReservation>")});
    expectLookups(text, {
                            {1, 0, "Y", "V", "c"},
                            {1, 1, "Y", "V", " "},
                            {1, 1, "X", "V", "a"},
                            {1, 2, "X", "V", " "},
                            {1, 1, "HotelReservation", "CreateDateTime", "2026-01-02"},
                            {2, 1, "Y", "V", "d"},
                            {1, 0, "ResStatus", "", " "},
                        });
}

TEST(ReservationAnswer, EdgesOfTheTextAndOfValues)
{
    struct Case
    {
        const char* text;
        qsizetype reservations;
        Lookup lookup;
    };
    const Case cases[] = {
        // Element text with its own start tag; the first after the reservation's start.
        {"<HotelReservation ><ResStatus>Book</ResStatus><ResStatus>X</ResStatus>\n"
         "<HotelReservation ><ResStatus> Modify </ResStatus></HotelReservation>..",
         2,
         {2, 0, "ResStatus", "", "Modify"}},
        // A value without its closing quote ends with the text.
        {"<HotelReservation ><Total AmountAfterTax = \"12.50",
         1,
         {1, 0, "Total", "AmountAfterTax", "12.50"}},
        // An attribute with blanks only, and one without any quote after it.
        {"<HotelReservation ><Total AmountAfterTax = \"   \"/>..",
         1,
         {1, 0, "Total", "AmountAfterTax", " "}},
        {"<HotelReservation ><Total AmountAfterTax = 12/>..",
         1,
         {1, 0, "Total", "AmountAfterTax", " "}},
        // A reservation text counts only when at least two characters follow it.
        {"HotelReservation ab", 1, {1, 0, "a", "", " "}},
        {"xHotelReservation a", 0, {1, 0, "a", "", " "}},
        // The tag must start more than len(tag) + len(attr) + 1 characters before the end.
        {"HotelReservation <E>v.", 1, {1, 0, "E", "", "v."}},
        {"HotelReservation <E>v", 1, {1, 0, "E", "", " "}},
        // The attribute, too, must start that far before the end.
        {"HotelReservation <Ta\"vw..", 1, {1, 0, "T", "a", "vw.."}},
        {"HotelReservation <Ta\"v", 1, {1, 0, "T", "a", " "}},
        // "HotelReservations" and closing tags do not start a reservation.
        {"<HotelReservations><HotelReservation><E>v</E></HotelReservation></HotelReservations>",
         0,
         {1, 0, "E", "", " "}},
        // Comparisons are exact and case-sensitive.
        {"<HotelReservation ><email>a@b</email>..", 1, {1, 0, "Email", "", " "}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ReservationAnswer(text).reservationCount(), c.reservations) << c.text;
        expectLookups(text, {c.lookup});
    }
}

TEST(ReservationAnswer, FindsValuesNearTheEndOfALargeAnswer)
{
    // A busy hotel: far more than 32,767 characters, with a long comment before the value.
    QStringList reservations;
    for (int i = 1; i <= 400; ++i) {
        const QByteArray id = QByteArray::number(4711000000 + i);
        reservations.append(reservation({id.constData(), "Rossi", "r@example.com", "Book"},
                                        roomStay("DBL", 1, {QStringLiteral("2026-12-20")})));
    }
    reservations.append(
        reservation({"LAST", "Verdi", "v@example.com", "Book"}, {}, QString(70000, u'x')));
    const QString text = answer(reservations);
    ASSERT_GT(text.size(), 100000);
    expectLookups(text, {
                            {401, 0, "Email", "", "v@example.com"},
                            {401, 0, "HotelReservation", "ResStatus", "Book"},
                            {401, 0, "HotelReservationID", "ResID_Value =", "LAST"},
                            {400, 0, "UniqueID", "ID =", "4711000400"},
                            {400, 1, "Rate ", "EffectiveDate", "2026-12-20"},
                        });
    EXPECT_EQ(CountOccurrences(text, QStringLiteral("HotelReservation ")), 401);
}
