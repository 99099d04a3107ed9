/*
 * Wraps the reservation read from an AlpineBits answer and answers some lookups itself where the
 * AlpineBits layout differs. It sums the reservation total over its room stays and falls back from
 * the broker's reference to the UniqueID. It takes stay dates from TimeSpan or, for quote
 * requests, from StartDateWindow and Duration. It splits a stay's total into per-night prices and
 * sums guest counts. All other lookups go to m_inner. The element list is walked by index: find
 * searches a name within a range and gives a negative value when nothing is found, an element's
 * end bounds its children, and enclosing gives the surrounding element. AlpineBitsAnswerReader
 * hands out one wrapped reservation at a time.
 */
#include "web/AlpineBitsReservation.h"

#include "base/BlankValue.h"
#include "base/BooksDate.h"
#include "base/Money.h"
#include "web/AlpineBitsMessages.h"

#include <QCoreApplication>
#include <QDate>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AlpineBitsReservation)
};

// Stands for "nothing there", and is compared against at the broker-reference fallback.
const QString Blank = QStringLiteral(" ");

QDate answerDate(const QString& text)
{
    // Only the first ten characters after trimming are parsed, so a full time stamp reads as its
    // date.
    return QDate::fromString(TrimBlanks(text).left(10).toString(), Qt::ISODate);
}

// "P7N" (or "P7D"): the nights of a quote request's stay; 0 when it says none.
int durationNights(const QString* duration)
{
    if (!duration)
        return 0;
    const QString text = duration->trimmed();
    // At least "P", one digit and the unit are needed. "P7N" takes mid(1, 1), which is "7", and
    // gives 7 nights; "P0N" or "PxN" give 0.
    if (text.size() < 3 || !text.startsWith(u'P') || !(text.endsWith(u'N') || text.endsWith(u'D')))
        return 0;
    bool ok = false;
    const int nights = text.mid(1, text.size() - 2).toInt(&ok);
    return ok && nights > 0 ? nights : 0;
}

// An amount of whole cents as the answer writes amounts: "33.33".
QString centsText(qint64 cents)
{
    // Scales whole cents into the units Money::fromUnits takes.
    return Money::fromUnits(cents * (Money::Scale / 100)).toShortString();
}

} // namespace

QList<qsizetype> AlpineBitsReservation::roomStays() const
{
    QList<qsizetype> stays;
    const XmlElements& all = elements();
    // Each search resumes at the found stay's end, so a stay is never found again inside another;
    // element 0 is never searched.
    for (qsizetype stay = all.find(u"RoomStay", 1, all.size()); stay >= 0;
         stay = all.find(u"RoomStay", all[stay].end, all.size()))
        stays.append(stay);
    return stays;
}

qsizetype AlpineBitsReservation::stayOfRoomType(qsizetype m) const
{
    // m counts from 1: the m-th RoomType in document order, mapped to the RoomStay around it, or
    // -1 when there are fewer.
    if (m < 1)
        return -1;
    const XmlElements& all = elements();
    qsizetype seen = 0;
    for (qsizetype i = all.find(u"RoomType", 1, all.size()); i >= 0;
         i = all.find(u"RoomType", i + 1, all.size())) {
        if (++seen == m)
            return all.enclosing(i, u"RoomStay");
    }
    return -1;
}

const QString* AlpineBitsReservation::inStay(qsizetype stay, QStringView name,
                                             QStringView attr) const
{
    const XmlElements& all = elements();
    // Searches only inside the stay and returns the first element of that name that has the
    // attribute, skipping those without it.
    for (qsizetype i = all.find(name, stay + 1, all[stay].end); i >= 0;
         i = all.find(name, i + 1, all[stay].end)) {
        if (const QString* value = all.attribute(i, attr))
            return value;
    }
    return nullptr;
}

QString AlpineBitsReservation::stayDate(qsizetype stay, const QString& which) const
{
    // A TimeSpan carrying the attribute wins; only without one is the stay treated as a quote
    // request.
    if (const QString* date = inStay(stay, u"TimeSpan", which))
        return BlankIfEmpty(TrimBlanks(*date).toString());
    // A quote request: the window's earliest arrival, for the Duration's nights.
    const QString* earliest = inStay(stay, u"StartDateWindow", u"EarliestDate");
    if (!earliest)
        return Blank;
    if (which == u"Start")
        return BlankIfEmpty(TrimBlanks(*earliest).toString());
    const QDate arrival = answerDate(*earliest);
    // An unreadable earliest date is returned as its text for both ends, for the reader to refuse.
    if (!arrival.isValid())
        return BlankIfEmpty(TrimBlanks(*earliest).toString());
    const int nights = durationNights(inStay(stay, u"TimeSpan", u"Duration"));
    // The end is arrival plus Duration's nights, at least one: "P7N" gives arrival + 7 days, and
    // no Duration gives arrival + 1.
    return arrival.addDays(nights > 0 ? nights : 1).toString(Qt::ISODate);
}

QString AlpineBitsReservation::GetReservationTag(const QString& tag, const QString& attr) const
{
    if (tag == u"Total" && attr == u"AmountAfterTax") {
        // The reservation's total is its rooms' totals together.
        Money sum;
        bool any = false;
        // Stays without a total are skipped; when none has one, the result is Blank.
        for (const qsizetype stay : roomStays()) {
            const QString* amount = inStay(stay, u"Total", u"AmountAfterTax");
            if (!amount || TrimBlanks(*amount).isEmpty())
                continue;
            const auto money = Money::parse(TrimBlanks(*amount).toString());
            if (!money)
                return TrimBlanks(*amount).toString(); // read as it is: refused as unreadable
            sum += *money;
            any = true;
        }
        return any ? sum.toShortString() : Blank;
    }
    if (tag == u"HotelReservationID") {
        // Without the broker's own reference the booking is known by its UniqueID.
        const QString reference = m_inner.GetReservationTag(tag, attr);
        // Blank from the inner lookup means no broker reference.
        return reference != Blank
                   ? reference
                   : m_inner.GetReservationTag(QStringLiteral("UniqueID"), QStringLiteral("ID"));
    }
    if (tag == u"TimeSpan" && (attr == u"Start" || attr == u"End")) {
        const QList<qsizetype> stays = roomStays();
        // The first stay's dates stand for the whole reservation.
        return stays.isEmpty() ? Blank : stayDate(stays.first(), attr);
    }
    return m_inner.GetReservationTag(tag, attr);
}

QString AlpineBitsReservation::GetReservationTagAt(qsizetype m, const QString& tag,
                                                   const QString& attr) const
{
    if (tag == u"RoomRates>" && attr == u"AmountAfterTax") {
        // The room's price is its first night's.
        const QList<NightPrice> nights = RoomStayNights(m);
        return nights.isEmpty() ? Blank : nights.first().price;
    }
    return m_inner.GetReservationTagAt(m, tag, attr);
}

QList<NightPrice> AlpineBitsReservation::RoomStayNights(qsizetype m) const
{
    const qsizetype stay = stayOfRoomType(m);
    if (stay < 0)
        return {};
    const QDate arrival = answerDate(stayDate(stay, QStringLiteral("Start")));
    const QDate departure = answerDate(stayDate(stay, QStringLiteral("End")));
    // Invalid dates, or a departure not after arrival, give no nights and so no prices.
    const qint64 nights = arrival.isValid() && departure.isValid() ? arrival.daysTo(departure) : 0;
    if (nights <= 0)
        return {};
    const QString* plan = inStay(stay, u"RatePlan", u"RatePlanCode");
    const QString ratePlan = plan ? BlankIfEmpty(TrimBlanks(*plan).toString()) : Blank;

    // Whole cents per night, what is left over on the last one.
    const QString* total = inStay(stay, u"Total", u"AmountAfterTax");
    const QString totalText = total ? TrimBlanks(*total).toString() : QString();
    const std::optional<Money> amount =
        totalText.isEmpty() ? std::nullopt : Money::parse(totalText);
    QString each = Blank;
    QString last = Blank;
    if (amount) {
        // Rounds the amount to whole cents, half away from zero. Example: a total of 100.00 over 3
        // nights is 10000 cents; each night gets 3333 ("33.33") and the last gets 10000 − 3333×2 =
        // 3334 ("33.34"), so the nights add up to the total.
        const qint64 cents = (amount->units() + (amount->units() < 0 ? -50 : 50)) / 100;
        each = centsText(cents / nights);
        last = centsText(cents - (cents / nights) * (nights - 1));
    } else if (!totalText.isEmpty()) {
        each = last = totalText; // not an amount: refused when its price is read
    }

    QList<NightPrice> prices;
    const QString oldest = QStringLiteral("20160101");
    for (qint64 n = 0; n < nights; ++n) {
        const QString day = arrival.addDays(n).toString(QStringLiteral("yyyyMMdd"));
        // yyyyMMdd strings sort like dates, so nights on or before the fixed oldest day are
        // dropped. The last night still gets the remainder, since n counts every night.
        if (day > oldest)
            prices.append({day, n + 1 == nights ? last : each, ratePlan});
    }
    return prices;
}

QList<qsizetype> AlpineBitsReservation::UnreadableRoomStays() const
{
    // A quote request may leave the room type to the hotel.
    if (m_inner.OwnAttribute({}, QStringLiteral("ResStatus")) == u"Requested")
        return {};
    return m_inner.UnreadableRoomStays();
}

QString AlpineBitsReservation::RoomGuests(qsizetype m) const
{
    // Without an m-th room type, the first stay's guests are counted.
    qsizetype stay = stayOfRoomType(m);
    if (stay < 0) {
        const QList<qsizetype> stays = roomStays();
        if (stays.isEmpty())
            return Blank;
        stay = stays.first();
    }
    // Adults and children alike: each GuestCount counts people of one age.
    const XmlElements& all = elements();
    qint64 guests = 0;
    bool any = false;
    for (qsizetype i = all.find(u"GuestCount", stay + 1, all[stay].end); i >= 0;
         i = all.find(u"GuestCount", i + 1, all[stay].end)) {
        const QString* count = all.attribute(i, u"Count");
        if (!count)
            continue;
        bool ok = false;
        const qint64 value = TrimBlanks(*count).toLongLong(&ok);
        // Counts outside 0 to 1000, or not numbers, stop the sum.
        if (!ok || value < 0 || value > 1000)
            return TrimBlanks(*count).toString(); // read as it is: refused as unreadable
        guests += value;
        any = true;
    }
    return any ? QString::number(guests) : Blank;
}

QString AlpineBitsReservation::RefusalReason() const
{
    const XmlElements& all = elements();
    for (qsizetype i = all.find(u"RoomType", 1, all.size()); i >= 0;
         i = all.find(u"RoomType", i + 1, all.size())) {
        const QString* code = all.attribute(i, u"RoomTypeCode");
        // Only the first code that is too long after trimming is reported, and the message shows
        // at most 40 of its characters.
        if (code && TrimBlanks(*code).size() > alpinebits::MaxRoomTypeLength)
            return Texts::tr("il codice del tipo di camera \"%1\" ha più di %2 caratteri, e i tipi "
                             "di camera dei libri ne hanno al massimo %2")
                .arg(TrimBlanks(*code).left(40).toString())
                .arg(alpinebits::MaxRoomTypeLength);
    }
    // Empty means nothing in the reservation is refused here.
    return {};
}

const ReservationLookups* AlpineBitsAnswerReader::next()
{
    // The previous reservation is destroyed first, so the pointer from the last call is no longer
    // valid; the new one lasts until the next call.
    m_current.reset();
    const ReservationElements* elements = m_reader.nextReservation();
    if (!elements)
        return nullptr;
    return &m_current.emplace(*elements);
}

} // namespace kestrin
