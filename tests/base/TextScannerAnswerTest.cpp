/*
 * Checks TextScannerAnswer, which reads values out of the n-th reservation of a booking engine's
 * answer. The reservation, roomStay and answer helpers assemble text in the engine's layout.
 * expectLookups runs a list of look-ups in order on one scanner object, so later look-ups run on
 * the same object as earlier ones. Fixed cases pin down the edges: blank results, bounds near the
 * end of the text and of a reservation, and large texts. A randomized comparison then checks every
 * look-up against plainLookup, the same search written out step by step with plain index searches.
 */
#include "support/TextScannerAnswer.h"

#include "base/BlankValue.h"
#include "base/CountOccurrences.h"

#include <gtest/gtest.h>
#include <random>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// One guest's reservation: id fills both UniqueID and the HotelReservationID's ResID_Value, and
// status fills its ResStatus.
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
    // roomStays goes inside RoomStays as given; the default leaves the element empty.
    text += QStringLiteral(" <RoomStays>") + roomStays + QStringLiteral("</RoomStays>\n");
    // GivenName carries a blank on each side, which the look-ups trim away.
    text += QStringLiteral(" <ResGuests><ResGuest><Profiles><ProfileInfo><Profile><Customer>\n"
                           "  <PersonName><GivenName> Anna </GivenName><Surname>%1</Surname>"
                           "</PersonName>\n")
                .arg(QString::fromUtf8(g.surname));
    // Without an e-mail the element is left out, so an Email look-up in this reservation must not
    // run on into the next one's.
    if (g.email)
        text += QStringLiteral("  <Email>%1</Email>\n").arg(QString::fromUtf8(g.email));
    // ResGlobalInfo closes the reservation, so HotelReservationID, whose name begins with
    // HotelReservation, comes after every other element of it.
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
    // The reservations are joined with nothing between them. "<HotelReservations>" has no blank
    // after the name, so it is not taken for a reservation.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<OTA_HotelResNotifRQ TimeStamp = \"2026-12-11T10:15:00\">\n"
                          "<HotelReservations>\n") +
           reservations.join(QString()) +
           QStringLiteral("</HotelReservations>\n</OTA_HotelResNotifRQ>\n");
}

QString roomStay(const char* type, int units, const QStringList& nights)
{
    // One RoomRate holding one Rate is written per night in nights, all at the same amount, after
    // a single RoomType carrying the unit count.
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

// n counts reservations from 1. An expected value of " " means no value, which the look-ups return
// as a single blank.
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
    const TextScannerAnswer parsed(text);
    for (const Lookup& l : lookups) {
        const QString tag = QString::fromUtf8(l.tag);
        const QString attr = QString::fromUtf8(l.attr);
        // m == 0 asks for the first occurrence within the reservation; any other m asks for the
        // m-th counted one.
        const QString got = l.m == 0 ? parsed.GetReservationTag(l.n, tag, attr)
                                     : parsed.GetReservationTagAt(l.n, l.m, tag, attr);
        EXPECT_EQ(got, QString::fromUtf8(l.expected))
            << "n=" << l.n << " m=" << l.m << " tag=" << l.tag << " attr=" << l.attr;
    }
}

} // namespace

TEST(TextScannerAnswer, ReadsEachValueFromItsOwnReservationOnly)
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
    // The trailing blank in "Rate " and "GuestCount " keeps "<Rates>" and "<GuestCounts>" from
    // matching. The blank in "RoomType " does the same for "<RoomTypes>". The tag
    // "HotelReservation" finds HotelReservationID because the search starts one past the
    // reservation's own name. Reservation 2 has one SGL night, then three TRP nights, so its third
    // Rate is the TRP stay's second night and a fifth does not exist.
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
    // Both counts see two "HotelReservation " texts; the closing tags and "HotelReservationID"
    // lack the blank after the name.
    EXPECT_EQ(TextScannerAnswer(text).reservationCount(), 2);
    EXPECT_EQ(CountOccurrences(text, QStringLiteral("HotelReservation ")), 2);
    // The free functions give the same answers.
    EXPECT_EQ(GetReservationTag(2, text, QStringLiteral("Email"), {}),
              QStringLiteral("b@example.com"));
    // The free function takes the text second and the occurrence right after it.
    EXPECT_EQ(
        GetReservationTagAt(2, text, 3, QStringLiteral("Rate "), QStringLiteral("EffectiveDate")),
        QStringLiteral("2026-12-23"));
}

TEST(TextScannerAnswer, OccurrenceSearchEndsAtTheNextHotelReservationText)
{
    // An element after HotelReservationID is found by the first-occurrence look-up but not by
    // the counted one, which stops at any "HotelReservation" text. The "<" just before that
    // text still counts for the tag "HotelReservation" itself.
    const QString text =
        answer({QStringLiteral("<HotelReservation A = \"1\"><X V = \"a\"/><HotelReservationID "
                               "CreateDateTime = \"2026-01-02\"/><X V = \"b\"/><Y V = \"c\"/>"
                               "</HotelReservation>"),
                QStringLiteral("<HotelReservation A = \"2\"><Y V = \"d\"/></HotelReservation>")});
    // In reservation 1 the counted search ends at the HotelReservationID text. So only the first X
    // counts and the counted search never reaches Y, while m == 0 still finds Y before the
    // reservation ends.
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

TEST(TextScannerAnswer, EdgesOfTheTextAndOfValues)
{
    struct Case
    {
        const char* text;
        qsizetype reservations;
        Lookup lookup;
    };
    // Worked bound: in "HotelReservation ab" the name starts at 0 in 19 characters, and 0 <= 19 -
    // 17 - 2, so it counts. In "xHotelReservation a" it starts at 1 against the same limit of 0.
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
    // For "HotelReservation <E>v." (22 characters), "<E>" sits at 17 and the limit is 22 - 3 - 2 =
    // 17, so it is found. Dropping the final "." lowers the limit to 16, and the look-up gives the
    // blank.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The count and the look-up each use a scanner of their own, built from the same text.
        EXPECT_EQ(TextScannerAnswer(text).reservationCount(), c.reservations) << c.text;
        expectLookups(text, {c.lookup});
    }
}

TEST(TextScannerAnswer, FindsValuesNearTheEndOfALargeAnswer)
{
    // A busy hotel: far more than 32,767 characters, with a long comment before the value.
    QStringList reservations;
    // Four hundred ordinary reservations come before the last one, whose long comment lies between
    // its start and its later elements.
    for (int i = 1; i <= 400; ++i) {
        const QByteArray id = QByteArray::number(4711000000 + i);
        reservations.append(reservation({id.constData(), "Rossi", "r@example.com", "Book"},
                                        roomStay("DBL", 1, {QStringLiteral("2026-12-20")})));
    }
    // The 70000-character comment puts ResStatus and ResID_Value of reservation 401 that far past
    // its start.
    reservations.append(
        reservation({"LAST", "Verdi", "v@example.com", "Book"}, {}, QString(70000, u'x')));
    const QString text = answer(reservations);
    ASSERT_GT(text.size(), 100000);
    // Reservation 400 is looked up after 401, so the scanner must also go back to an earlier
    // reservation in a large text.
    expectLookups(text, {
                            {401, 0, "Email", "", "v@example.com"},
                            {401, 0, "HotelReservation", "ResStatus", "Book"},
                            {401, 0, "HotelReservationID", "ResID_Value =", "LAST"},
                            {400, 0, "UniqueID", "ID =", "4711000400"},
                            {400, 1, "Rate ", "EffectiveDate", "2026-12-20"},
                        });
    EXPECT_EQ(CountOccurrences(text, QStringLiteral("HotelReservation ")), 401);
}

namespace {

// Index of needle in text[from, to), or -1: the plain search the look-ups are defined by.
qsizetype plainIndex(const QString& text, const QString& needle, qsizetype from, qsizetype to)
{
    // A negative start or a range shorter than the needle gives -1 at once. Otherwise the index
    // found in the slice is shifted back by from to index the whole text.
    if (from < 0 || to - from < needle.size())
        return -1;
    const qsizetype at = text.mid(from, to - from).indexOf(needle);
    return at < 0 ? -1 : from + at;
}

// The look-ups as documented, each search a plain search of the text.
QString plainLookup(const QString& text, qsizetype n, qsizetype m, const QString& tag,
                    const QString& attr)
{
    // Reservation starts follow the same rule as CountOccurrences: the 17-character name must
    // start at most at size - 17 - 2.
    const QString own = QStringLiteral("HotelReservation ");
    QList<qsizetype> starts;
    for (qsizetype at = text.indexOf(own); at >= 0 && at <= text.size() - own.size() - 2;
         at = text.indexOf(own, at + 1))
        starts.append(at);
    // n counts from 1. Zero, a number past the last reservation or a negative m give the blank.
    if (n < 1 || n > starts.size() || m < 0)
        return QStringLiteral(" ");
    // The search starts one past the name, so the reservation's own "<HotelReservation", one
    // before the name, is never found. It ends where the next reservation's name starts, or at the
    // end of the text.
    const qsizetype from = starts[n - 1] + 1;
    const qsizetype end = n < starts.size() ? starts[n] : text.size();
    // Without an attribute the tag must be followed by ">" so that text follows it. With one,
    // "<tag" alone is searched and the attribute is looked for after it.
    const QString search = attr.isEmpty() ? u'<' + tag + u'>' : u'<' + tag;
    // last is the latest index a match may start at. Search plus attribute plus two characters
    // must fit in the text, and the match must lie wholly before end. For example, "<E>" without
    // an attribute in 22 characters gives 22 - 3 - 0 - 2 = 17.
    const qsizetype last =
        std::min(text.size() - (search.size() + attr.size()) - 2, end - search.size());
    qsizetype found = -1;
    if (m == 0) {
        found = plainIndex(text, search, from, last + search.size());
    } else {
        // A counted search also stops at the first "HotelReservation" text inside the reservation,
        // but a match may still start one before it, at its "<".
        const qsizetype stop = plainIndex(text, QStringLiteral("HotelReservation"), from, end);
        const qsizetype lastCounted = std::min(last, stop < 0 ? end : stop - 1);
        // found starts one before from, so the first pass searches from from itself. Each later
        // pass starts one past the previous match, so overlapping matches count.
        found = from - 1;
        for (qsizetype seen = 0; seen < m; ++seen) {
            found = plainIndex(text, search, found + 1, lastCounted + search.size());
            if (found < 0)
                return QStringLiteral(" ");
        }
    }
    if (found < 0)
        return QStringLiteral(" ");
    // The value starts right after the matched tag and runs at most to the reservation's end.
    qsizetype begin = found + search.size();
    qsizetype stopAt = end;
    if (attr.isEmpty()) {
        // Element text ends at the next "<" before the reservation's end, or at that end.
        if (const qsizetype close = plainIndex(text, QStringLiteral("<"), begin, end); close >= 0)
            stopAt = close;
    } else {
        // The attribute is bounded like the tag but measured against its own length, and it is
        // searched only after the tag. With no opening quote after it, there is no value.
        const qsizetype lastAttr =
            std::min(text.size() - (search.size() + attr.size()) - 2, end - attr.size());
        const qsizetype at = plainIndex(text, attr, begin, lastAttr + attr.size());
        const qsizetype open =
            at < 0 ? -1 : plainIndex(text, QStringLiteral("\""), at + attr.size(), end);
        if (open < 0)
            return QStringLiteral(" ");
        begin = open + 1;
        // A value without a closing quote runs on to the reservation's end.
        if (const qsizetype close = plainIndex(text, QStringLiteral("\""), begin, end); close >= 0)
            stopAt = close;
    }
    // An empty value comes back as the single blank the fixed cases expect.
    return BlankIfEmpty(QStringView(text).sliced(begin, stopAt - begin));
}

} // namespace

// Random texts of answer-like pieces (tags that begin alike, tags inside comments, reservations
// that end early, values cut off) give the same value for every look-up as plain searches do.
TEST(TextScannerAnswer, LookUpsAgreeWithPlainSearchesOnRandomTexts)
{
    // The pieces produce near misses: names that only begin alike, a tag inside a comment, bare
    // "<", ">" and quotes, and HotelReservation text with and without a blank.
    const QStringList pieces{u"<HotelReservation "_qs,
                             u"HotelReservation"_qs,
                             u"<HotelReservationID ResStatus = \""_qs,
                             u"<Surname>"_qs,
                             u"<Surname2>"_qs,
                             u"</Surname>"_qs,
                             u"<Sur"_qs,
                             u"<!-- <Surname>x -->"_qs,
                             u"<RoomType RoomTypeCode = \""_qs,
                             u"<RoomTypes>"_qs,
                             u"ID = \""_qs,
                             u"\""_qs,
                             u"<"_qs,
                             u">"_qs,
                             u" "_qs,
                             u"Rossi"_qs,
                             u"<Email>"_qs,
                             u"a@b"_qs,
                             u"\"/>"_qs,
                             u"<<"_qs,
                             u"DBL"_qs};
    // The tags include the empty one and "<" itself, which make "<>" and "<<" the searched texts.
    const QStringList tags{u"Surname"_qs, u"Sur"_qs, u"RoomType"_qs, u"HotelReservation"_qs,
                           u"Email"_qs,   u""_qs,    u"<"_qs};
    const QStringList attrs{u""_qs, u"RoomTypeCode"_qs, u"ID ="_qs, u"ResStatus"_qs};
    // A fixed seed makes every run build the same 300 texts.
    std::mt19937 random(2026);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        QString text;
        // Each text has between 1 and 120 pieces.
        const int length = 1 + int(random() % 120);
        for (int i = 0; i < length; ++i)
            text += pieces[qsizetype(random() % pieces.size())];
        const TextScannerAnswer parsed(text);
        // Reservations in an order that leaves the kept one behind and comes back to it.
        for (qsizetype n : {1, 2, 1, 3, 0, 4}) {
            for (const QString& tag : tags) {
                for (const QString& attr : attrs) {
                    for (qsizetype m = 0; m <= 3; ++m) {
                        const QString got = m == 0 ? parsed.GetReservationTag(n, tag, attr)
                                                   : parsed.GetReservationTagAt(n, m, tag, attr);
                        // ASSERT ends the test at the first disagreement and prints the one text
                        // that caused it.
                        ASSERT_EQ(got, plainLookup(text, n, m, tag, attr))
                            << "n=" << n << " m=" << m << " tag=" << tag.toStdString()
                            << " attr=" << attr.toStdString() << "\n"
                            << text.toStdString();
                        ++compared;
                    }
                }
            }
        }
    }
    // 300 rounds of 6 reservation numbers, 7 tags, 4 attributes and m from 0 to 3 make 201600
    // look-ups.
    EXPECT_EQ(compared, 300 * 6 * 7 * 4 * 4);
}
