#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace kestrin {

// One element of an XML document with everything inside it, as a list in document order: index
// 0 is the element itself. Names are local names (any prefix, any namespace); attribute values
// and texts are what XML makes of them (references and CDATA resolved, blanks in attribute
// values normalised); comments and processing instructions are not kept.
class XmlElements
{
public:
    struct Attribute
    {
        QString name;
        QString value;
    };
    struct Element
    {
        QString name;
        qsizetype parent = -1;
        qsizetype end = 0; // one past its last descendant
        QList<Attribute> attributes;
        QString text; // the character data inside it before its first child element
    };

    qsizetype size() const { return m_elements.size(); }
    const Element& operator[](qsizetype i) const { return m_elements[i]; }
    // The value of element i's own attribute, or null when it has none of that name.
    const QString* attribute(qsizetype i, QStringView name) const;
    // The first element in [from, to) named name, or -1.
    qsizetype find(QStringView name, qsizetype from, qsizetype to) const;
    // The nearest element around i (i itself excluded) named name, or -1.
    qsizetype enclosing(qsizetype i, QStringView name) const;

private:
    friend class XmlElementReader;
    QList<Element> m_elements;
};

} // namespace kestrin
