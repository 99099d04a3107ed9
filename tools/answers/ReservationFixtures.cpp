/*
 * Builds reservation answers as XML text from FixtureReservation values, either hand-made through
 * SampleReservation or drawn from a seeded random generator in GeneratedReservations.
 * ReservationBlock writes one HotelReservation element, using roomStay per room and totalOf for
 * the total. ReservationAnswerText wraps several blocks in one OTA_HotelResNotifRQ document. Every
 * text and attribute value goes through escaped, and every attribute goes through attr, so the
 * layout stays uniform. Output depends only on the fields given and, for generated lists, on the
 * seed and the order of random draws.
 */
#include "tools/answers/ReservationFixtures.h"

#include <QRandomGenerator>
#include <algorithm>

namespace kestrin::fixtures {

namespace {

// '&' is replaced first; if it came later, the '&' of "&lt;" and the other entities just added
// would be escaped again. Apostrophes are left as they are, which works because attr always quotes
// values with '"'.
QString escaped(const QString& text)
{
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    return out;
}

// Attributes are written with one blank on each side of "=", as the booking engine does.
QString attr(const char* name, const QString& value)
{
    // For example, attr("Count", "2") gives ` Count = "2"`, with the leading blank that separates
    // it from the tag name or the attribute before it.
    return u' ' + QString::fromLatin1(name) + QStringLiteral(" = \"") + escaped(value) + u'"';
}

QString element(const char* name, const QString& text)
{
    const QString tag = QString::fromLatin1(name);
    return u'<' + tag + u'>' + escaped(text) + QStringLiteral("</") + tag + u'>';
}

QString isoDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// NumberOfUnit is written only for units above 0. Each night becomes its own RoomRate, carrying
// the room's type code again. The TimeSpan falls back to the reservation's dates when the room's
// own date is invalid.
QString roomStay(const FixtureReservation& reservation, const FixtureRoom& room)
{
    QString out = QStringLiteral("  <RoomStay>\n   <RoomTypes><RoomType") +
                  attr("RoomTypeCode", room.roomType) +
                  (room.units > 0 ? attr("NumberOfUnit", QString::number(room.units)) : QString()) +
                  QStringLiteral("/></RoomTypes>\n   <RoomRates>\n");
    for (const FixtureNight& night : room.nights) {
        out += QStringLiteral("    <RoomRate") + attr("RoomTypeCode", room.roomType) +
               attr("RatePlanCode", night.ratePlan) + QStringLiteral("><Rates><Rate") +
               attr("EffectiveDate", isoDate(night.date)) + QStringLiteral("><Base") +
               attr("AmountAfterTax", night.price) +
               QStringLiteral("/></Rate></Rates></RoomRate>\n");
    }
    out += QStringLiteral("   </RoomRates>\n   <GuestCounts><GuestCount") +
           attr("Count", QString::number(room.guests)) +
           QStringLiteral("/></GuestCounts>\n   <TimeSpan") +
           attr("Start", isoDate(room.arrival.isValid() ? room.arrival : reservation.arrival)) +
           attr("End", isoDate(room.departure.isValid() ? room.departure : reservation.departure)) +
           QStringLiteral("/>\n  </RoomStay>\n");
    return out;
}

// An explicit total wins. Otherwise each night's price is multiplied by max(units, 1), so a room
// whose NumberOfUnit is left out (0) counts once. For example, nights of "100.00" and "101.00" in
// a room of 2 units give "402.00".
QString totalOf(const FixtureReservation& reservation)
{
    if (!reservation.total.isEmpty())
        return reservation.total;
    double sum = 0;
    for (const FixtureRoom& room : reservation.rooms) {
        for (const FixtureNight& night : room.nights)
            sum += night.price.toDouble() * std::max(room.units, 1);
    }
    return QString::number(sum, 'f', 2);
}

// Texts holding what XML must escape, and comments over several lines, each now and then.
void giveEveryShape(FixtureReservation& r, QRandomGenerator& random)
{
    static const QStringList marked{
        QStringLiteral("D'Angelo & Figli"), QStringLiteral("Anna \"Nina\" <Bi>"),
        QStringLiteral("a < b > c & d"),    QStringLiteral("'single' \"double\""),
        QStringLiteral("&amp; as typed"),   QStringLiteral("Forl\u00EC & Cesena")};
    auto maybeMarked = [&](QString& text) {
        // Each text has a one-in-three chance of being swapped for one of the marked samples.
        if (random.bounded(3) == 0)
            text = marked[int(random.bounded(marked.size()))];
    };
    for (QString* text : {&r.givenName, &r.surname, &r.phone, &r.street, &r.city, &r.country,
                          &r.comments, &r.agency, &r.email})
        maybeMarked(*text);
    // The clearing runs after the marking, so an e-mail or agency that was just marked can still
    // end up empty, which leaves its element out.
    if (random.bounded(5) == 0)
        r.email.clear();
    if (random.bounded(5) == 0)
        r.agency.clear();
    if (random.bounded(3) == 0)
        r.xmlComment = QStringLiteral(" written by the engine & checked:\n   rooms > 0,\n"
                                      "   \"quotes\" and 'apostrophes' ");
    // Per room, one draw in eight each gives 0 (left out), 2 or 3 units; the other five leave the
    // units unchanged.
    for (FixtureRoom& room : r.rooms) {
        switch (random.bounded(8)) {
        case 0:
            room.units = 0; // NumberOfUnit left out
            break;
        case 1:
            room.units = 2;
            break;
        case 2:
            room.units = 3;
            break;
        default:
            break;
        }
    }
}

} // namespace

FixtureReservation SampleReservation(const QString& id, const QDate& arrival, int nights,
                                     const QStringList& roomTypes)
{
    FixtureReservation r;
    r.id = id;
    r.resIdValue = id;
    // The reservation is created the day before arrival at 10:00. The id also serves as
    // ResID_Value.
    r.created = QDateTime(arrival.addDays(-1), QTime(10, 0));
    r.arrival = arrival;
    r.departure = arrival.addDays(nights);
    r.givenName = QStringLiteral("Mario");
    r.surname = QStringLiteral("Rossi");
    r.phone = QStringLiteral("+39 055 123456");
    r.email = QStringLiteral("mario.rossi@example.com");
    r.street = QStringLiteral("Via Roma 1");
    r.city = QStringLiteral("Firenze");
    r.country = QStringLiteral("Italia");
    r.comments = QStringLiteral("Arrivo dopo le 22");
    r.agency = QStringLiteral("Agenzia Sole");
    for (int k = 0; k < roomTypes.size(); ++k) {
        FixtureRoom room;
        room.roomType = roomTypes[k];
        // The price is 100 + 10·k + i, so room k=1 on night i=2 costs "112.00": each later room
        // adds 10.00 and each later night adds 1.00.
        for (int i = 0; i < nights; ++i)
            room.nights.append({arrival.addDays(i), QString::number(100 + 10 * k + i, 'f', 2),
                                QStringLiteral("BB")});
        r.rooms.append(room);
    }
    return r;
}

QString ReservationBlock(const FixtureReservation& r)
{
    // The comment is written once after UniqueID and again before each room stay except the first,
    // so it lands between room stays. With a single room it appears only once.
    const QString comment = r.xmlComment.isEmpty()
                                ? QString()
                                : QStringLiteral(" <!--") + r.xmlComment + QStringLiteral("-->\n");
    QString out = QStringLiteral("<HotelReservation RoomStayReservation = \"true\">\n <UniqueID") +
                  attr("Type", QStringLiteral("14")) + attr("ID", r.id) + QStringLiteral("/>\n") +
                  comment + QStringLiteral(" <RoomStays>\n");
    for (const FixtureRoom& room : r.rooms) {
        // The element's address, not its value, is compared with front(), so only the first room
        // is skipped even when two rooms are equal.
        if (&room != &r.rooms.front())
            out += comment;
        out += roomStay(r, room);
    }
    out += QStringLiteral(" </RoomStays>\n <ResGuests><ResGuest><Profiles><ProfileInfo><Profile>"
                          "<Customer>\n  <PersonName>") +
           element("GivenName", r.givenName) + element("Surname", r.surname) +
           QStringLiteral("</PersonName>\n  <Telephone") + attr("PhoneNumber", r.phone) +
           QStringLiteral("/>\n");
    if (!r.email.isEmpty())
        out += QStringLiteral("  ") + element("Email", r.email) + u'\n';
    out += QStringLiteral("  <Address>") + element("AddressLine", r.street) +
           element("CityName", r.city) + element("CountryName", r.country) +
           QStringLiteral("</Address>\n </Customer></Profile></ProfileInfo></Profiles></ResGuest>"
                          "</ResGuests>\n <ResGlobalInfo>\n  ") +
           element("Comments", r.comments) + QStringLiteral("\n  <Total") +
           attr("AmountAfterTax", totalOf(r)) + attr("CurrencyCode", QStringLiteral("EUR")) +
           QStringLiteral("/>\n");
    if (!r.agency.isEmpty())
        out += QStringLiteral("  <Profiles><ProfileInfo><Profile><CompanyInfo><CompanyName") +
               attr("CompanyShortName", r.agency) +
               QStringLiteral("/></CompanyInfo></Profile></ProfileInfo></Profiles>\n");
    out += QStringLiteral("  <HotelReservationIDs><HotelReservationID") +
           attr("ResID_Type", QStringLiteral("14")) + attr("ResID_Value", r.resIdValue);
    // An invalid created time leaves CreateDateTime out entirely, not empty.
    if (r.created.isValid())
        out += attr("CreateDateTime", r.created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    out += attr("ResStatus", r.status) +
           QStringLiteral("/></HotelReservationIDs>\n </ResGlobalInfo>\n</HotelReservation>\n");
    return out;
}

QString ReservationAnswerText(const QList<FixtureReservation>& reservations,
                              const QDateTime& timeStamp)
{
    // The TimeStamp has no time zone, matching the CreateDateTime format in ReservationBlock.
    QString out =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OTA_HotelResNotifRQ") +
        attr("TimeStamp", timeStamp.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))) +
        attr("Version", QStringLiteral("2.001")) + QStringLiteral(">\n<HotelReservations>\n");
    for (const FixtureReservation& r : reservations)
        out += ReservationBlock(r);
    out += QStringLiteral("</HotelReservations>\n</OTA_HotelResNotifRQ>\n");
    return out;
}

QList<FixtureReservation> GeneratedReservations(const GeneratorOptions& options)
{
    static const QStringList givenNames{QStringLiteral("Mario"),  QStringLiteral("Zoë"),
                                        QStringLiteral("Jürgen"), QStringLiteral("François"),
                                        QStringLiteral("Åsa"),    QStringLiteral("Anna"),
                                        QStringLiteral("Łukasz"), QStringLiteral("Seán")};
    static const QStringList surnames{QStringLiteral("Rossi"),  QStringLiteral("D'Angelo"),
                                      QStringLiteral("Müller"), QStringLiteral("O'Brien"),
                                      QStringLiteral("Dvořák"), QStringLiteral("Bianchi"),
                                      QStringLiteral("Ørsted"), QStringLiteral("Lefèvre")};
    static const QStringList plans{QStringLiteral("BB"), QStringLiteral("HB"), QStringLiteral("RO"),
                                   QStringLiteral("NON-REF'S")};
    QRandomGenerator random(options.seed);
    QList<FixtureReservation> list;
    list.reserve(options.count);
    for (int i = 0; i < options.count; ++i) {
        // Index 0 never cancels, and with cancellationEvery 10 the entries at 10, 20, … do. Each
        // iteration appends exactly one entry, so bounded(i) picks any earlier entry, which may
        // itself be a cancellation.
        const bool cancels =
            options.cancellationEvery > 0 && i > 0 && i % options.cancellationEvery == 0;
        if (cancels) {
            FixtureReservation cancellation = list[int(random.bounded(i))];
            // The new id keeps the first nine characters and adds "C" and the index. For example,
            // "4710000003" cancelled at i=20 becomes "471000000C20", and copying that again still
            // keeps "471000000".
            cancellation.id = cancellation.id.left(9) + QStringLiteral("C%1").arg(i);
            cancellation.resIdValue = cancellation.id;
            cancellation.status = QStringLiteral("Cancelled");
            cancellation.created = QDateTime(options.createdFrom.addDays(i % 2), QTime(12, 0));
            list.append(cancellation);
            continue;
        }
        // Arrival falls 0 to 299 days after firstArrival, the stay lasts 1 to 7 nights, and there
        // are 1 to 3 rooms, or 1 to 7 with everyShape. Room types may repeat.
        const QDate arrival = options.firstArrival.addDays(random.bounded(300));
        const int nights = 1 + int(random.bounded(7));
        QStringList types;
        const int rooms = 1 + int(random.bounded(options.everyShape ? 7 : 3));
        for (int k = 0; k < rooms; ++k)
            types.append(options.roomTypes[int(random.bounded(options.roomTypes.size()))]);
        FixtureReservation r =
            SampleReservation(QStringLiteral("47%1").arg(10000000 + i, 8, 10, QLatin1Char('0')),
                              arrival, nights, types);
        // Creation alternates between createdFrom (even i) and the next day (odd i), at a random
        // hour and minute.
        r.created = QDateTime(options.createdFrom.addDays(i % 2),
                              QTime(int(random.bounded(24)), int(random.bounded(60))));
        r.givenName = givenNames[int(random.bounded(givenNames.size()))];
        r.surname = surnames[int(random.bounded(surnames.size()))];
        r.email = r.givenName.toLower() + QStringLiteral("@example.com");
        // A single rate plan is drawn per reservation and applied to every night of every room.
        const QString& plan = plans[int(random.bounded(plans.size()))];
        for (FixtureRoom& room : r.rooms) {
            room.guests = 1 + int(random.bounded(3));
            for (FixtureNight& night : room.nights)
                night.ratePlan = plan;
        }
        if (options.everyShape)
            giveEveryShape(r, random);
        list.append(r);
    }
    return list;
}

} // namespace kestrin::fixtures
