/*
 * Replays an answer's reservations through the ReservationLookups interface, using text search in
 * place of XML reading. The constructor passes the answer through WithAllowedControlsOnly and
 * checks once that the result is one well-formed XML document. next() then hands out one
 * Reservation per counted "HotelReservation " start, numbered from 1, each reading the shared
 * TextScannerAnswer. Night prices come from searching around a reservation's m-th "<RoomType ":
 * inside its RoomStay, and before the next "HotelReservation".
 */
#include "support/TextScannerSource.h"

#include "base/BlankValue.h"
#include "base/BooksDate.h"
#include "base/XmlText.h"
#include "web/AllowedControls.h"

#include <QCryptographicHash>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>

namespace kestrin::test {

namespace {

// Index of needle in text[from, to), or -1. Only that part is searched: the reservation's text
// goes on past the room stay.
qsizetype indexIn(QStringView text, QStringView needle, qsizetype from, qsizetype to)
{
    // Cutting the view at to means a match must end by to. Clamping makes a limit past the text's
    // end, or below zero, harmless.
    return text.first(std::clamp<qsizetype>(to, 0, text.size())).indexOf(needle, from);
}

// The double-quoted value of attr after the first search text in [from, to), unescaped; " "
// when absent or empty.
QString attributeIn(QStringView text, qsizetype from, qsizetype to, QStringView search,
                    QStringView attr)
{
    const qsizetype tag = indexIn(text, search, from, to);
    if (tag < 0)
        return QStringLiteral(" ");
    const qsizetype name = indexIn(text, attr, tag + search.size(), to);
    if (name < 0)
        return QStringLiteral(" ");
    const qsizetype open = indexIn(text, u"\"", name + attr.size(), to);
    if (open < 0)
        return QStringLiteral(" ");
    // The closing quote is looked for up to the text's end, not only up to to. Without one, the
    // value runs to the end.
    qsizetype close = text.indexOf(u'"', open + 1);
    if (close < 0)
        close = text.size();
    return BlankIfEmpty(UnescapeXml(text.sliced(open + 1, close - open - 1)));
}

bool isStartTagOf(QStringView text, qsizetype at, QStringView name)
{
    const qsizetype after = at + 1 + name.size();
    // The character after the name must be ">", "/" or a blank, so "<RoomStays" is not taken for
    // "<RoomStay". A name that reaches the text's end also fails.
    if (after >= text.size() || text[at] != u'<' || text.sliced(at + 1, name.size()) != name)
        return false;
    const QChar next = text[after];
    return next == u'>' || next == u'/' || next.isSpace();
}

struct Span
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// The RoomStay element around position p, or just [p, p) when p lies in none.
Span roomStayAround(QStringView text, qsizetype p, qsizetype limit)
{
    // Walks back through earlier "<RoomStay" texts from p, and the nearest real start tag decides.
    // The at == 0 check ends the walk, since a negative start would make lastIndexOf count from
    // the end and search again.
    for (qsizetype at = text.lastIndexOf(u"<RoomStay", p); at >= 0;
         at = at == 0 ? -1 : text.lastIndexOf(u"<RoomStay", at - 1)) {
        if (!isStartTagOf(text, at, u"RoomStay"))
            continue;
        // A stay without a closing tag before limit is taken to run up to limit.
        qsizetype end = indexIn(text, u"</RoomStay>", at, limit);
        if (end >= 0 && end < p)
            break; // that stay closed before p
        return {at, end < 0 ? limit : end};
    }
    return {p, p};
}

} // namespace

namespace {

QString unescaped(const QString& raw)
{
    // Texts without "&" are returned unchanged. Only those with one are unescaped, and blanked if
    // they end up empty.
    return raw.contains(u'&') ? BlankIfEmpty(UnescapeXml(raw)) : raw;
}

// Why a text is not one complete, well-formed XML document; empty when it is one.
QString documentProblem(const QString& text)
{
    // The reader runs to the end so that a fault anywhere is found. A text with no element at all,
    // the empty text included, is refused too.
    QXmlStreamReader reader(text);
    bool hasElement = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            hasElement = true;
    }
    if (reader.hasError())
        return reader.errorString();
    return hasElement ? QString() : QStringLiteral("no element");
}

// Where the m-th "<RoomType " of a reservation's text lies, or -1; as the other look-ups of a
// room, nothing after the reservation's next "HotelReservation" counts. limit: that place.
qsizetype roomTypeAt(QStringView text, qsizetype m, qsizetype& limit)
{
    // Searching from 1 skips the reservation's own "HotelReservation" at position 0 of its text.
    limit = text.indexOf(u"HotelReservation", 1);
    if (limit < 0)
        limit = text.size();
    qsizetype roomType = -1;
    // An m below 1 gives -1, since the loop never runs.
    for (qsizetype seen = 0; seen < m; ++seen) {
        roomType = indexIn(text, u"<RoomType ", roomType + 1, limit);
        if (roomType < 0)
            return -1;
    }
    return roomType;
}

QList<NightPrice> RoomStayNights(const TextScannerAnswer& answer, qsizetype n, qsizetype m)
{
    const QStringView text = answer.reservationText(n);
    qsizetype limit = 0;
    const qsizetype roomType = roomTypeAt(text, m, limit);
    if (roomType < 0)
        return {};
    const Span stay = roomStayAround(text, roomType, limit);
    const QString first =
        booksDateOfAnswer(attributeIn(text, stay.from, stay.to, u"<TimeSpan", u"Start"));
    const QString last =
        booksDateOfAnswer(attributeIn(text, stay.from, stay.to, u"<TimeSpan", u"End"));
    // Nights are filtered by the stay only when both ends convert to eight characters; otherwise
    // every rate date is taken.
    const bool bounded = first.size() == 8 && last.size() == 8;

    QList<NightPrice> nights;
    QSet<QString> seen;
    // Each RoomRate's part runs to the next RoomRate, or to the stay's end, and stops early at
    // "</RoomRates>", so a rate's look-ups never read a later rate.
    for (qsizetype rate = indexIn(text, u"<RoomRate ", stay.from, stay.to); rate >= 0;) {
        const qsizetype next = indexIn(text, u"<RoomRate ", rate + 1, stay.to);
        qsizetype end = next < 0 ? stay.to : next;
        if (const qsizetype block = indexIn(text, u"</RoomRates>", rate, end); block >= 0)
            end = block;
        const QString day =
            booksDateOfAnswer(attributeIn(text, rate, end, u"<Rate ", u"EffectiveDate"));
        const bool inStay = !bounded || (day >= first && day < last);
        // Dates are compared as strings, so a night counts from the stay's start up to the day
        // before its end. A date not above the fixed threshold is dropped, and for a date met
        // again only its first rate is kept.
        if (day > QStringLiteral("20160101") && inStay && !seen.contains(day)) {
            seen.insert(day);
            // The plan code is read from the RoomRate start tag alone, so a RatePlanCode on a
            // nested element is not taken.
            qsizetype startTagEnd = indexIn(text, u">", rate, end);
            nights.append({day, attributeIn(text, rate, end, u"<Base ", u"AmountAfterTax"),
                           attributeIn(text, rate, startTagEnd < 0 ? end : startTagEnd,
                                       u"<RoomRate ", u"RatePlanCode")});
        }
        rate = next;
    }
    return nights;
}

} // namespace

class TextScannerSource::Reservation : public ReservationLookups
{
public:
    // Holds a reference, so the TextScannerAnswer must outlive it; the TextScannerSource owns
    // both.
    Reservation(const TextScannerAnswer& answer, qsizetype n) : m_answer(answer), m_n(n) {}

    // The scanner's raw results are XML text, so they are unescaped here.
    QString GetReservationTag(const QString& tag, const QString& attr) const override
    {
        return unescaped(m_answer.GetReservationTag(m_n, tag, attr));
    }
    QString GetReservationTagAt(qsizetype m, const QString& tag, const QString& attr) const override
    {
        return unescaped(m_answer.GetReservationTagAt(m_n, m, tag, attr));
    }
    // The path is ignored, and the tag is looked up anywhere in the reservation.
    QString GetReservationTagIn(const QStringList&, const QString& tag,
                                const QString& attr) const override
    {
        return GetReservationTag(tag, attr);
    }
    QString OwnAttribute(const QString&, const QString&) const override
    {
        return QStringLiteral(" ");
    }
    bool RoomTypeLacksUnits(qsizetype m) const override
    {
        const QStringView text = m_answer.reservationText(m_n);
        qsizetype limit = 0;
        const qsizetype at = roomTypeAt(text, m, limit);
        if (at < 0)
            return false;
        // Only the RoomType start tag up to its first ">" is checked. Without an m-th room type
        // the result is false.
        const qsizetype end = text.indexOf(u'>', at);
        return !text.sliced(at, (end < 0 ? text.size() : end) - at).contains(u"NumberOfUnit");
    }
    QList<qsizetype> UnreadableRoomStays() const override { return {}; }
    QList<NightPrice> RoomStayNights(qsizetype m) const override
    {
        return test::RoomStayNights(m_answer, m_n, m);
    }
    QString Fingerprint() const override
    {
        // The hash covers the reservation's whole text up to the next reservation, so any change
        // within it changes the fingerprint.
        return QString::fromLatin1(QCryptographicHash::hash(m_answer.reservationText(m_n).toUtf8(),
                                                            QCryptographicHash::Sha256)
                                       .toHex());
    }

private:
    const TextScannerAnswer& m_answer;
    qsizetype m_n;
};

TextScannerSource::TextScannerSource(const QString& answer)
    : m_answer(WithAllowedControlsOnly(answer))
{
    // Checked once here; next() and finish() rely on this result.
    m_problem = documentProblem(m_answer.text());
}

const ReservationLookups* TextScannerSource::next()
{
    // A malformed answer gives no reservations at all.
    if (!m_problem.isEmpty() || m_n >= m_answer.reservationCount())
        return nullptr;
    // m_n is raised before use, so numbering starts at 1. Replacing m_current releases the
    // previous Reservation, so each returned pointer lasts until the next call.
    m_current = std::make_shared<Reservation>(m_answer, ++m_n);
    return m_current.get();
}

} // namespace kestrin::test
