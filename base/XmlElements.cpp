/*
 * Lookups over the element list of one read element: the attributes of one element, the first
 * element of a name within an index range, and the nearest ancestor of a name, found by following
 * parent indices.
 */
#include "base/XmlElements.h"

namespace kestrin {

const QString* XmlElements::attribute(qsizetype i, QStringView name) const
{
    for (const Attribute& a : m_elements[i].attributes) {
        // Comparing lengths first skips the character comparison for names of another size.
        if (a.name.size() == name.size() && QStringView(a.name) == name)
            return &a.value;
    }
    return nullptr;
}

qsizetype XmlElements::find(QStringView name, qsizetype from, qsizetype to) const
{
    // The bound on size() clips a range whose end lies past the list.
    for (qsizetype i = from; i < to && i < size(); ++i) {
        const QString& candidate = m_elements[i].name;
        if (candidate.size() == name.size() && QStringView(candidate) == name)
            return i;
    }
    return -1;
}

qsizetype XmlElements::enclosing(qsizetype i, QStringView name) const
{
    // The walk climbs parent indices until one is -1, as the first element's parent is.
    for (qsizetype at = m_elements[i].parent; at >= 0; at = m_elements[at].parent) {
        if (m_elements[at].name == name)
            return at;
    }
    return -1;
}

} // namespace kestrin
