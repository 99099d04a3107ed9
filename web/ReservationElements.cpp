/*
 * Answers the intake's queries for values inside one reservation's element list, where element 0
 * is the reservation itself and each element's descendants run up to its end index. A query names
 * a tag and an attribute. searchOf turns it into a Search, which holds an exact or prefix name and
 * a clean attribute name. find and positions locate matching elements, and valueAt reads the
 * attribute or text, giving a single blank for anything missing or empty. The const queries fill
 * caches of matches, of the stop index and of a path scope. Fingerprint reduces the whole list to
 * a hex SHA-256 string.
 */
#include "web/ReservationElements.h"

#include "base/BlankValue.h"
#include "base/BooksDate.h"

#include <QCryptographicHash>
#include <QVarLengthArray>
#include <algorithm>

namespace kestrin {

namespace {

const QString Blank = QStringLiteral(" ");

} // namespace

ReservationElements::Search ReservationElements::searchOf(const QString& tag, const QString& attr)
{
    // The intake asks the same few dozen searches of every reservation: each is made once.
    struct Known
    {
        QString tag;
        QString attr;
        Search search;
    };
    static thread_local QList<Known> known;
    for (const Known& k : std::as_const(known)) {
        if (k.tag == tag && k.attr == attr)
            return k.search;
    }
    Search search = madeSearch(tag, attr);
    // The cache holds at most 128 searches; any further search is simply made afresh on each call.
    constexpr qsizetype KnownSearches = 128;
    if (known.size() < KnownSearches)
        known.append({tag, attr, search});
    return search;
}

ReservationElements::Search ReservationElements::madeSearch(const QString& tag, const QString& attr)
{
    Search search;
    search.name = tag;
    // A tag asked with no attribute, or one ending in a blank or '>', must match whole; otherwise
    // it is a prefix. "RoomType " matches only RoomType, while "RoomType" with an attribute also
    // matches RoomTypeX.
    search.exact = attr.isEmpty();
    if (search.name.endsWith(u' ') || search.name.endsWith(u'>')) {
        search.name.chop(1);
        search.exact = true;
    }
    // "ID =" as the engine writes it names the attribute ID.
    QStringView name = QStringView(attr).trimmed();
    if (name.endsWith(u'='))
        name = name.chopped(1).trimmed();
    search.attr = name.toString();
    return search;
}

bool ReservationElements::matches(const XmlElements::Element& element, const Search& search)
{
    // Most names differ at their first letter: compared whole only when that one agrees.
    const QString& name = element.name;
    // An empty name matches every element as a prefix, but only nameless ones when exact.
    if (search.name.isEmpty())
        return !search.exact || name.isEmpty();
    if (name.isEmpty() || name.front() != search.name.front())
        return false;
    return search.exact ? name == search.name : name.startsWith(search.name);
}

qsizetype ReservationElements::find(const Search& search, qsizetype from, qsizetype to) const
{
    for (qsizetype i = from; i < to; ++i) {
        if (matches(m_elements[i], search))
            return i;
    }
    return -1;
}

qsizetype ReservationElements::stop() const
{
    // -2 marks the stop as not yet computed. 16 is the length of "HotelReservation", a cheap test
    // before startsWith. The stop is the first such nested element, else the list size, and
    // positions counts no match from there on.
    if (m_stop == -2) {
        m_stop = m_elements.size();
        for (qsizetype i = 1; i < m_elements.size(); ++i) {
            const QString& name = m_elements[i].name;
            if (name.size() >= 16 && name.front() == u'H' && name.startsWith(u"HotelReservation")) {
                m_stop = i;
                break;
            }
        }
    }
    return m_stop;
}

const QList<qsizetype>& ReservationElements::positions(const Search& search) const
{
    // The cache is keyed by name and exactness only, since the positions do not depend on the
    // attribute; each pair is scanned once per reservation.
    for (const Found& known : std::as_const(m_found)) {
        if (known.exact == search.exact && known.name == search.name)
            return known.at;
    }
    Found found{search.name, search.exact, {}};
    const qsizetype to = stop();
    for (qsizetype i = find(search, 1, to); i >= 0; i = find(search, i + 1, to))
        found.at.append(i);
    m_found.append(std::move(found));
    return m_found.last().at;
}

qsizetype ReservationElements::findAt(const Search& search, qsizetype m) const
{
    // m counts from 1: findAt(s, 2) is the second match before the stop, and 0 or a count beyond
    // the matches gives -1.
    if (m < 1)
        return -1;
    const QList<qsizetype>& at = positions(search);
    return m <= at.size() ? at[m - 1] : -1;
}

QString ReservationElements::valueAt(qsizetype i, const QString& attr, qsizetype to) const
{
    if (i < 0)
        return Blank;
    if (attr.isEmpty())
        return BlankIfEmpty(m_elements[i].text);
    // The attribute comes from the first element from i onward, and before to, that has it. A
    // match lacking it therefore takes it from a later element in the range.
    for (qsizetype j = i; j < to; ++j) {
        if (const QString* value = m_elements.attribute(j, attr))
            return BlankIfEmpty(*value);
    }
    return Blank;
}

QString ReservationElements::GetReservationTag(const QString& tag, const QString& attr) const
{
    const Search search = searchOf(tag, attr);
    return valueAt(find(search, 1, m_elements.size()), search.attr, m_elements.size());
}

QString ReservationElements::GetReservationTagAt(qsizetype m, const QString& tag,
                                                 const QString& attr) const
{
    const Search search = searchOf(tag, attr);
    return valueAt(findAt(search, m), search.attr, m_elements.size());
}

QString ReservationElements::GetReservationTagIn(const QStringList& path, const QString& tag,
                                                 const QString& attr) const
{
    if (path.isEmpty())
        return GetReservationTag(tag, attr);
    // The intake asks for several values of one profile in a row: its place is found once.
    if (path.constData() != m_scopePath.constData() || path.size() != m_scopePath.size()) {
        m_scopePath = path;
        m_scope = 0;
        for (const QString& name : path) {
            // Each path name is looked for only inside the element found for the one before it,
            // starting from element 0. A name not found leaves -1, and the query then covers the
            // whole reservation.
            m_scope = m_elements.find(name, m_scope + 1, m_elements[m_scope].end);
            if (m_scope < 0)
                break;
        }
    }
    const qsizetype scope = m_scope;
    if (scope < 0)
        return GetReservationTag(tag, attr);
    const Search search = searchOf(tag, attr);
    const qsizetype end = m_elements[scope].end;
    return valueAt(find(search, scope + 1, end), search.attr, end);
}

QString ReservationElements::OwnAttribute(const QString& tag, const QString& attr) const
{
    // An empty tag reads an attribute of element 0 itself; the tag is matched by
    // XmlElements::find, not by a Search.
    const qsizetype i = tag.isEmpty() ? 0 : m_elements.find(tag, 1, m_elements.size());
    if (i < 0)
        return Blank;
    const QString* value = m_elements.attribute(i, attr);
    return value ? BlankIfEmpty(*value) : Blank;
}

bool ReservationElements::RoomTypeLacksUnits(qsizetype m) const
{
    static const Search roomType = searchOf(QStringLiteral("RoomType "), {});
    const qsizetype i = findAt(roomType, m);
    // False when there is no m-th RoomType; true only when it exists without a NumberOfUnit
    // attribute.
    return i >= 0 && !m_elements.attribute(i, u"NumberOfUnit");
}

QList<qsizetype> ReservationElements::UnreadableRoomStays() const
{
    QList<qsizetype> unreadable;
    qsizetype number = 0;
    // Each search resumes past the last RoomStay's descendants. Stays are numbered from 1, and a
    // stay counts as unreadable when it has no RoomType, no RoomTypeCode, or a blank one.
    for (qsizetype stay = m_elements.find(u"RoomStay", 1, m_elements.size()); stay >= 0;
         stay = m_elements.find(u"RoomStay", m_elements[stay].end, m_elements.size())) {
        ++number;
        const qsizetype type = m_elements.find(u"RoomType", stay + 1, m_elements[stay].end);
        const QString* code = type < 0 ? nullptr : m_elements.attribute(type, u"RoomTypeCode");
        if (!code || TrimBlanks(*code).isEmpty())
            unreadable.append(number);
    }
    return unreadable;
}

QList<NightPrice> ReservationElements::RoomStayNights(qsizetype m) const
{
    static const Search roomTypes = searchOf(QStringLiteral("RoomType "), {});
    const qsizetype roomType = findAt(roomTypes, m);
    if (roomType < 0)
        return {};
    // The nights belong to the RoomStay that encloses the m-th RoomType; without either the list
    // is empty.
    const qsizetype stay = m_elements.enclosing(roomType, u"RoomStay");
    if (stay < 0)
        return {};
    const qsizetype end = m_elements[stay].end;
    auto attributeIn = [&](qsizetype from, qsizetype to, const Search& search) {
        return valueAt(find(search, from, to), search.attr, to);
    };
    static const Search timeSpan = searchOf(QStringLiteral("TimeSpan"), QStringLiteral("Start"));
    const qsizetype span = find(timeSpan, stay + 1, end);
    const QString first =
        booksDateOfAnswer(span < 0 ? Blank : valueAt(span, QStringLiteral("Start"), end));
    const QString last =
        booksDateOfAnswer(span < 0 ? Blank : valueAt(span, QStringLiteral("End"), end));
    // Only when both bounds convert to eight characters do they filter the nights; otherwise every
    // rate date is accepted.
    const bool bounded = first.size() == 8 && last.size() == 8;

    static const Search rate = searchOf(QStringLiteral("Rate "), QStringLiteral("EffectiveDate"));
    static const Search base = searchOf(QStringLiteral("Base "), QStringLiteral("AmountAfterTax"));
    QList<NightPrice> nights;
    // A stay has a few nights: looked for one by one rather than hashed.
    QVarLengthArray<QString, 16> seen;
    for (qsizetype r = m_elements.find(u"RoomRate", stay + 1, end); r >= 0;
         r = m_elements.find(u"RoomRate", r + 1, end)) {
        const qsizetype rateEnd = m_elements[r].end;
        const QString day = booksDateOfAnswer(attributeIn(r + 1, rateEnd, rate));
        // Days are compared as text, from the first day up to but not including the last: Start on
        // the 1st and End on the 3rd keep the rates of the 1st and 2nd.
        const bool inStay = !bounded || (day >= first && day < last);
        // A day must be greater, as text, than "20160101", so an empty date is skipped. A day seen
        // before keeps the price and plan of its first RoomRate.
        if (day > QStringLiteral("20160101") && inStay && !seen.contains(day)) {
            seen.append(day);
            const QString* plan = m_elements.attribute(r, u"RatePlanCode");
            nights.append(
                {day, attributeIn(r + 1, rateEnd, base), plan ? BlankIfEmpty(*plan) : Blank});
        }
    }
    return nights;
}

QString ReservationElements::Fingerprint() const
{
    // Each element by its place in the tree, name, attributes (in name order, as XML does not
    // order them) and text without the blanks around it (the answer's indentation); separators
    // no text can hold.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](QStringView text) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()),
                                    text.size() * qsizetype(sizeof(char16_t))));
        // Two zero bytes end each piece, so "ab" then "c" hashes differently from "a" then "bc".
        hash.addData(QByteArrayView("\0\0", 2));
    };
    for (qsizetype i = 0; i < m_elements.size(); ++i) {
        const XmlElements::Element& element = m_elements[i];
        add(QString::number(element.parent));
        add(element.name);
        QList<XmlElements::Attribute> attributes = element.attributes;
        // Sorting a copy leaves the element's own attribute order untouched. Ties on the name are
        // broken by value, so duplicate names sort the same way each time.
        std::sort(attributes.begin(), attributes.end(), [](const auto& a, const auto& b) {
            return a.name != b.name ? a.name < b.name : a.value < b.value;
        });
        for (const XmlElements::Attribute& attribute : attributes) {
            add(attribute.name);
            add(attribute.value);
        }
        add(QStringView(element.text).trimmed());
    }
    // The 32-byte digest comes back as 64 lowercase hex characters.
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace kestrin
