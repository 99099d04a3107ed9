#include "base/XmlElementReader.h"

#include <QCoreApplication>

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

XmlElements XmlElementReader::readElement()
{
    XmlElements read;
    QList<XmlElements::Element>& elements = read.m_elements;
    // Elements of one message are of much the same size: room for as many as the last had.
    elements.reserve(m_lastSize);
    qsizetype open = -1;   // the element whose end tag comes next
    bool hasChild = false; // whether open has had a child element yet
    auto start = [&] {
        XmlElements::Element element;
        element.name = shared(m_reader.name());
        element.parent = open;
        const QXmlStreamAttributes attributes = m_reader.attributes();
        element.attributes.reserve(attributes.size());
        for (const QXmlStreamAttribute& a : attributes)
            element.attributes.append({shared(a.name()), a.value().toString()});
        elements.append(std::move(element));
        open = elements.size() - 1;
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
            elements[open].end = elements.size();
            open = elements[open].parent;
            hasChild = true;
            if (open < 0) {
                m_lastSize = elements.size();
                return read;
            }
            break;
        default:
            break;
        }
    }
    // Cut short by a fault: what was read stays, so that the caller can name where it lies.
    return read;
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
