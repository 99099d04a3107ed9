/*
 * Splits a reservation answer into reservations by the positions of their "HotelReservation "
 * texts, and answers tag and attribute look-ups by plain text search inside one reservation's
 * span. The constructor records every start once, and findReservation turns a number into a span
 * that each look-up stays within. For tag searches, the "<" positions of the reservation last
 * asked about are bucketed by the two characters that follow them. The stop text of the last
 * reservation asked about is kept too. Repeated look-ups on one reservation reuse both caches,
 * while a look-up on another reservation rebuilds them.
 */
#include "support/TextScannerAnswer.h"

#include "base/BlankValue.h"

#include <QVarLengthArray>
#include <algorithm>

namespace kestrin::test {

namespace {

const QString ReservationText = QStringLiteral("HotelReservation ");
const QString StopText = QStringLiteral("HotelReservation");

// Index of needle in text[from, to), or -1; a match must lie wholly inside the range.
qsizetype indexIn(const QString& text, QStringView needle, qsizetype from, qsizetype to)
{
    // A negative start, or a range too short to hold the needle, gives -1. Slicing to [from, to)
    // then keeps a match from running past to.
    if (from < 0 || to - from < needle.size())
        return -1;
    const qsizetype at = QStringView(text).sliced(from, to - from).indexOf(needle);
    return at < 0 ? -1 : from + at;
}

} // namespace

TextScannerAnswer::TextScannerAnswer(QString answer) : m_text(std::move(answer))
{
    // As the download always has, a reservation text counts only when at least two more
    // characters follow it.
    const qsizetype lastStart = m_text.size() - ReservationText.size() - 2;
    // Example: "HotelReservation " has 17 characters, so in a 20-character text lastStart is 20 -
    // 17 - 2 = 1 and a start at 1 counts, while in a 19-character text it would not. Each search
    // resumes one past the last hit.
    for (qsizetype at = m_text.indexOf(ReservationText); at >= 0 && at <= lastStart;
         at = m_text.indexOf(ReservationText, at + 1))
        m_starts.append(at);
}

bool TextScannerAnswer::findReservation(qsizetype n, Span& span) const
{
    if (n < 1 || n > m_starts.size())
        return false;
    // Reservations count from 1, so n indexes m_starts at n - 1. from skips the "H", so a search
    // from it never finds the reservation's own text again.
    span.from = m_starts[n - 1] + 1;
    span.end = n < m_starts.size() ? m_starts[n] : m_text.size();
    return true;
}

QStringView TextScannerAnswer::reservationText(qsizetype n) const
{
    Span span;
    if (!findReservation(n, span))
        return {};
    // Steps back over the "H" that span.from skipped, so the view begins at the reservation's own
    // text.
    const qsizetype start = span.from - 1;
    return QStringView(m_text).mid(start, span.end - start);
}

// A match must start no later than the returned value. Callers pass it plus the search length as
// the end of the range, so the whole search text still fits there.
qsizetype TextScannerAnswer::lastSearchStart(qsizetype searchLength, qsizetype attrLength,
                                             const Span& span) const
{
    // The answer-wide bound the tag search has always had, and the end of the reservation.
    return std::min(m_text.size() - (searchLength + attrLength) - 2, span.end - searchLength);
}

QString TextScannerAnswer::GetReservationTag(qsizetype n, const QString& tag,
                                             const QString& attr) const
{
    Span span;
    if (!findReservation(n, span))
        return QStringLiteral(" ");
    // Without an attribute the start tag must close at once ("<Name>"). With one, only "<Name" is
    // matched, so attributes may follow it.
    const QString search = attr.isEmpty() ? u'<' + tag + u'>' : u'<' + tag;
    const qsizetype last = lastSearchStart(search.size(), attr.size(), span);
    // Example: for tag "Name" without attr, the search is "<Name>" of six characters, so the range
    // ends at last + 6 and a match may start at last at most.
    const qsizetype found = findTag(n, span, search, span.from, last + search.size());
    if (found < 0)
        return QStringLiteral(" ");
    return valueAfter(found, search.size(), attr, span);
}

QString TextScannerAnswer::GetReservationTagAt(qsizetype n, qsizetype m, const QString& tag,
                                               const QString& attr) const
{
    Span span;
    if (m < 1 || !findReservation(n, span))
        return QStringLiteral(" ");
    const QString search = attr.isEmpty() ? u'<' + tag + u'>' : u'<' + tag;
    const qsizetype last = lastSearchStart(search.size(), attr.size(), span);
    const qsizetype stop = stopOf(n, span);
    // An occurrence counts when it starts before the stop text, even if it runs into it.
    const qsizetype lastCounted = std::min(last, stop < 0 ? span.end : stop - 1);
    // Starting one before span.from makes the first pass search from span.from. Each later pass
    // searches one past the previous hit, so the m-th hit is the one kept.
    qsizetype found = span.from - 1;
    for (qsizetype seen = 0; seen < m; ++seen) {
        found = findTag(n, span, search, found + 1, lastCounted + search.size());
        if (found < 0)
            return QStringLiteral(" ");
    }
    return valueAfter(found, search.size(), attr, span);
}

// Counting sort of the span's "<" positions by tagGroup: start[g + 1] first counts group g, and
// the prefix sums make start[g] the index where group g begins. The last loop then places
// positions in text order, so each group stays sorted for findTag's binary search.
void TextScannerAnswer::groupTagStarts(qsizetype n, const Span& span) const
{
    const QChar* text = m_text.constData();
    // A "<" needs two characters after it to begin a tag looked for.
    const qsizetype last = std::min(span.end, m_text.size()) - 2;
    QVarLengthArray<qsizetype, 1024> places;
    for (qsizetype at = span.from; at < last; ++at) {
        if (text[at] == u'<')
            places.append(at);
    }
    auto groupOf = [text](qsizetype at) { return tagGroup(text[at + 1], text[at + 2]); };
    std::array<qsizetype, TagGroups + 1> start{};
    for (const qsizetype at : places)
        ++start[groupOf(at) + 1];
    for (int g = 1; g <= TagGroups; ++g)
        start[g] += start[g - 1];
    // This copy is taken before the placing loop, which advances start[g] past each group it
    // fills, so the copy still holds the group starts.
    m_tagGroupStart = start;
    m_tagStarts.resize(places.size());
    for (const qsizetype at : places)
        m_tagStarts[start[groupOf(at)]++] = at;
    m_taggedReservation = n;
}

qsizetype TextScannerAnswer::findTag(qsizetype n, const Span& span, QStringView search,
                                     qsizetype from, qsizetype to) const
{
    // Searches that cannot use the grouping fall back to a plain text search: those shorter than
    // "<" plus two characters, those that are not a tag, or those reaching outside the span.
    if (search.size() < 3 || search.front() != u'<' || from < span.from || to > span.end)
        return indexIn(m_text, search, from, to);
    if (from < 0 || to - from < search.size())
        return -1;
    // The grouping belongs to one reservation at a time, and asking about another one rebuilds it.
    if (m_taggedReservation != n)
        groupTagStarts(n, span);
    const qsizetype last = to - search.size();
    const int group = tagGroup(search[1], search[2]);
    const auto groupEnd = m_tagStarts.cbegin() + m_tagGroupStart[group + 1];
    const QStringView text(m_text);
    // Different tags can share a group, so each candidate is compared in full. lower_bound skips
    // positions before from, and candidates past last cannot fit before to.
    for (auto at = std::lower_bound(m_tagStarts.cbegin() + m_tagGroupStart[group], groupEnd, from);
         at != groupEnd && *at <= last; ++at) {
        if (text.sliced(*at, search.size()) == search)
            return *at;
    }
    return -1;
}

qsizetype TextScannerAnswer::stopOf(qsizetype n, const Span& span) const
{
    // Reservation numbers start at 1, so the initial 0 never matches and the first call always
    // searches. Searching from span.from skips the reservation's own text, so m_stop is the next
    // "HotelReservation" inside the span, or -1.
    if (m_stopReservation != n) {
        m_stop = indexIn(m_text, StopText, span.from, span.end);
        m_stopReservation = n;
    }
    return m_stop;
}

QString TextScannerAnswer::valueAfter(qsizetype found, qsizetype searchLength, const QString& attr,
                                      const Span& span) const
{
    qsizetype begin = found + searchLength;
    qsizetype end = span.end;
    if (attr.isEmpty()) {
        // Without an attribute, the value runs from the end of the start tag to the next "<", or
        // to the span's end when none follows.
        const qsizetype close = indexIn(m_text, u"<", begin, span.end);
        if (close >= 0)
            end = close;
    } else {
        const qsizetype lastAttr =
            std::min(m_text.size() - (searchLength + attr.size()) - 2, span.end - attr.size());
        // The attribute must begin where it still fits, under the same bounds as the tag search.
        // The value lies between the next pair of double quotes, and a missing opening quote gives
        // " ".
        const qsizetype at = indexIn(m_text, attr, begin, lastAttr + attr.size());
        const qsizetype open = at < 0 ? -1 : indexIn(m_text, u"\"", at + attr.size(), span.end);
        if (open < 0)
            return QStringLiteral(" ");
        begin = open + 1;
        const qsizetype close = indexIn(m_text, u"\"", begin, span.end);
        if (close >= 0)
            end = close;
    }
    // An unclosed value runs to the span's end.
    return BlankIfEmpty(QStringView(m_text).sliced(begin, end - begin));
}

// Each call builds a fresh TextScannerAnswer, so its caches last only for that one call.
QString GetReservationTag(qsizetype n, const QString& text, const QString& tag, const QString& attr)
{
    return TextScannerAnswer(text).GetReservationTag(n, tag, attr);
}

QString GetReservationTagAt(qsizetype n, const QString& text, qsizetype m, const QString& tag,
                            const QString& attr)
{
    return TextScannerAnswer(text).GetReservationTagAt(n, m, tag, attr);
}

} // namespace kestrin::test
