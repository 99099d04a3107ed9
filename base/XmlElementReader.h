#pragma once

#include "base/XmlElements.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace kestrin {

// Reads an XML document once, front to back, and hands out the elements a caller asks for,
// whole, as it meets them; the document is checked for well-formedness in the same pass. A
// message format reads its own elements with it (the reservation answer its HotelReservation
// elements) without keeping the whole document in memory.
class XmlElementReader
{
public:
    // The bytes are decoded as their XML declaration or byte-order mark says (UTF-8 otherwise);
    // they are shared, not copied.
    explicit XmlElementReader(const QByteArray& document);
    explicit XmlElementReader(const QString& document);

    // Reads on to the next start tag, at any depth, of an element with one of these local
    // names; false at the end of the document or at an error.
    bool nextElement(const QStringList& names);
    // The local name of the element nextElement stopped at.
    QString name() const { return m_reader.name().toString(); }
    // The element nextElement stopped at, whole; the reader goes on after its end tag. At a
    // fault inside it (problem() says), what was read up to the fault.
    XmlElements readElement();
    // The same, into `read`, whose elements are overwritten in place: a message of many
    // elements alike (an answer's reservations) is read without making each element anew.
    void readElement(XmlElements& read);
    // Reads the rest of the document; false when it is not one whole, well-formed document
    // with a root element.
    bool finish();
    // Why the document is not well-formed, with its line and column; empty while it is.
    QString problem() const;
    // The line the reader has reached (from 1).
    qint64 lineNumber() const { return m_reader.lineNumber(); }

private:
    // One string per distinct name: an answer repeats a few dozen names on every reservation.
    const QString& shared(QStringView name);

    // Bytes are read through a buffer, a block at a time: given the whole array at once the
    // stream reader would decode all of it into one more copy first.
    QBuffer m_buffer;
    QXmlStreamReader m_reader;
    bool m_sawElement = false;
    QList<QString> m_names;
    qsizetype m_lastName = -1;    // the name shared() found last
    QList<qsizetype> m_successor; // of each name, the one found after it the last time
    qsizetype m_lastSize = 0;     // the number of elements readElement() read last
};

} // namespace kestrin
