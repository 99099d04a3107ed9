#include "base/XmlElementReader.h"

#include <QCoreApplication>
#include <algorithm>

namespace kestrin {

XmlElementReader::XmlElementReader(const QByteArray& document)
{
    m_buffer.setData(document);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
}

XmlElementReader::XmlElementReader(const QString& document) : m_reader(document)
{}

const QString& XmlElementReader::shared(QStringView name)
{
    // Names come in much the same order in every reservation, repeated parts included: the
    // name that followed the last one found the last time is nearly always the one asked for.
    const QList<QString>& names = m_names;
    auto is = [&](qsizetype i) {
        return names[i].size() == name.size() && QStringView(names[i]) == name;
    };
    qsizetype found = m_lastName >= 0 ? m_successor[m_lastName] : -1;
    if (found < 0 || !is(found)) {
        found = -1;
        for (qsizetype i = 0; i < names.size() && found < 0; ++i)
            found = is(i) ? i : -1;
    }
    if (found < 0) {
        m_names.append(name.toString());
        m_successor.append(-1);
        found = m_names.size() - 1;
    }
    if (m_lastName >= 0)
        m_successor[m_lastName] = found;
    m_lastName = found;
    return names[found];
}

bool XmlElementReader::nextElement(const QStringList& names)
{
    while (!m_reader.atEnd()) {
        if (m_reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        m_sawElement = true;
        if (names.contains(m_reader.name()))
            return true;
    }
    return false;
}

namespace {

// `to` made equal to `from`, in the room it has already where it is its own.
void assign(QString& to, QStringView from)
{
    if (from.isEmpty()) {
        to = from.toString();
        return;
    }
    to.resize(from.size());
    std::copy(from.begin(), from.end(), to.data());
}

// Element texts are null where the element has no character data, as if made afresh.
void settle(XmlElements::Element& element)
{
    if (element.text.isEmpty() && !element.text.isNull())
        element.text = QString();
}

} // namespace

XmlElements XmlElementReader::readElement()
{
    XmlElements read;
    // Elements of one message are of much the same size: room for as many as the last had.
    read.m_elements.reserve(m_lastSize);
    readElement(read);
    return read;
}

void XmlElementReader::readElement(XmlElements& read)
{
    // The elements, attributes and texts of the last element read are overwritten in place,
    // each in the room it has: a message's elements are much alike, and most of their values
    // fit where the last one's were.
    QList<XmlElements::Element>& elements = read.m_elements;
    qsizetype used = 0;
    qsizetype open = -1;   // the element whose end tag comes next
    bool hasChild = false; // whether open has had a child element yet
    auto start = [&] {
        if (used == elements.size())
            elements.emplace_back();
        XmlElements::Element& element = elements[used];
        const QString& name = shared(m_reader.name());
        if (element.name.constData() != name.constData())
            element.name = name;
        element.parent = open;
        element.end = 0;
        const QXmlStreamAttributes attributes = m_reader.attributes();
        element.attributes.resize(attributes.size());
        for (qsizetype i = 0; i < attributes.size(); ++i) {
            XmlElements::Attribute& attribute = element.attributes[i];
            const QString& attributeName = shared(attributes[i].name());
            if (attribute.name.constData() != attributeName.constData())
                attribute.name = attributeName;
            assign(attribute.value, attributes[i].value());
        }
        if (!element.text.isNull())
            element.text.truncate(0);
        open = used++;
        hasChild = false;
    };
    start();
    while (!m_reader.atEnd()) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::StartElement:
            start();
            break;
        case QXmlStreamReader::Characters:
            if (!hasChild)
                elements[open].text += m_reader.text();
            break;
        case QXmlStreamReader::EndElement:
            settle(elements[open]);
            elements[open].end = used;
            open = elements[open].parent;
            hasChild = true;
            if (open < 0) {
                elements.resize(used);
                m_lastSize = used;
                return;
            }
            break;
        default:
            break;
        }
    }
    // Cut short by a fault: what was read stays, so that the caller can name where it lies.
    elements.resize(used);
    for (XmlElements::Element& element : elements)
        settle(element);
}

bool XmlElementReader::finish()
{
    while (!m_reader.atEnd()) {
        if (m_reader.readNext() == QXmlStreamReader::StartElement)
            m_sawElement = true;
    }
    return !m_reader.hasError() && m_sawElement;
}

QString XmlElementReader::problem() const
{
    if (m_reader.hasError())
        return QCoreApplication::translate("XmlElementReader", "riga %1, colonna %2: %3")
            .arg(m_reader.lineNumber())
            .arg(m_reader.columnNumber())
            .arg(m_reader.errorString());
    if (m_reader.atEnd() && !m_sawElement)
        return QCoreApplication::translate("XmlElementReader", "nessun elemento XML");
    return QString();
}

} // namespace kestrin
