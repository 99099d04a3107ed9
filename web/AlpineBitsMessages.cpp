/*
 * Writes the XML request documents the client sends: the handshake ping, reading guest requests,
 * acknowledging them, and free-room notifications. Each builder passes its root element, the
 * message's version and a lambda to document(). document() opens the document and the root in the
 * OTA namespace, lets the lambda add root attributes and children, then closes both.
 * TimeWithOffset formats every time stamp.
 */
#include "web/AlpineBitsMessages.h"

#include <QXmlStreamWriter>

namespace kestrin::alpinebits {

namespace {

// Declared as the default namespace, so elements are written without a prefix.
const QString Namespace = QStringLiteral("http://www.opentravel.org/OTA/2003/05");

// A document with the standard's namespace as its default, written whole by the caller's steps.
template <typename Body> QByteArray document(const QString& root, const QString& version, Body body)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(Namespace);
    xml.writeStartElement(Namespace, root);
    // The lambda runs right after this, so it may still add attributes such as TimeStamp to the
    // root; QXmlStreamWriter only accepts attributes before a child element is started.
    xml.writeAttribute(QStringLiteral("Version"), version);
    body(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString isoDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString TimeWithOffset(const QDateTime& time)
{
    // Converting to a fixed offset equal to the time's own keeps the wall-clock time and gives
    // ISODate an explicit offset to write.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QByteArray HandshakeRequest(const QByteArray& offeredJson, const QDateTime& now)
{
    return document(QStringLiteral("OTA_PingRQ"), QStringLiteral("8.000"),
                    [&](QXmlStreamWriter& xml) {
                        xml.writeAttribute(QStringLiteral("TimeStamp"), TimeWithOffset(now));
                        // The offered JSON goes in as element text; the writer escapes characters
                        // such as & and <.
                        xml.writeTextElement(Namespace, QStringLiteral("EchoData"),
                                             QString::fromUtf8(offeredJson));
                    });
}

QByteArray ReadRequest(const QString& hotelCode, const std::optional<QDateTime>& start,
                       const QDateTime& now)
{
    return document(QStringLiteral("OTA_ReadRQ"), QStringLiteral("1.001"),
                    [&](QXmlStreamWriter& xml) {
                        xml.writeAttribute(QStringLiteral("TimeStamp"), TimeWithOffset(now));
                        xml.writeStartElement(Namespace, QStringLiteral("ReadRequests"));
                        xml.writeStartElement(Namespace, QStringLiteral("HotelReadRequest"));
                        xml.writeAttribute(QStringLiteral("HotelCode"), hotelCode);
                        if (start) {
                            // writeAttribute after writeEmptyElement adds Start to that empty
                            // element.
                            xml.writeEmptyElement(Namespace, QStringLiteral("SelectionCriteria"));
                            xml.writeAttribute(QStringLiteral("Start"), TimeWithOffset(*start));
                        }
                        // Closes HotelReadRequest, then ReadRequests.
                        xml.writeEndElement();
                        xml.writeEndElement();
                    });
}

QByteArray AcknowledgementRequest(const QList<Acknowledgement>& items, const QDateTime& now)
{
    return document(
        QStringLiteral("OTA_NotifReportRQ"), QStringLiteral("1.000"), [&](QXmlStreamWriter& xml) {
            xml.writeAttribute(QStringLiteral("TimeStamp"), TimeWithOffset(now));
            // Success is always written, even when every item is refused.
            xml.writeEmptyElement(Namespace, QStringLiteral("Success"));
            // Each refused item becomes a Warning with Type 3, its code, its RecordID and the
            // reason as text.
            const auto refused = std::count_if(items.begin(), items.end(),
                                               [](const Acknowledgement& a) { return !a.taken; });
            if (refused > 0) {
                xml.writeStartElement(Namespace, QStringLiteral("Warnings"));
                for (const Acknowledgement& a : items) {
                    if (a.taken)
                        continue;
                    xml.writeStartElement(Namespace, QStringLiteral("Warning"));
                    xml.writeAttribute(QStringLiteral("Type"), QStringLiteral("3"));
                    xml.writeAttribute(QStringLiteral("Code"), QString::number(a.code));
                    xml.writeAttribute(QStringLiteral("RecordID"), a.id);
                    xml.writeCharacters(a.reason);
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            }
            // NotifDetails is left out when every item is refused, and also for an empty list,
            // since 0 equals 0. Example: three items with one refused give one Warning and two
            // HotelReservation entries.
            if (refused == items.size())
                return;
            xml.writeStartElement(Namespace, QStringLiteral("NotifDetails"));
            xml.writeStartElement(Namespace, QStringLiteral("HotelNotifReport"));
            xml.writeStartElement(Namespace, QStringLiteral("HotelReservations"));
            for (const Acknowledgement& a : items) {
                if (!a.taken)
                    continue;
                xml.writeStartElement(Namespace, QStringLiteral("HotelReservation"));
                xml.writeEmptyElement(Namespace, QStringLiteral("UniqueID"));
                // Type is the Kind's number, 14 or 15, echoing what was received.
                xml.writeAttribute(QStringLiteral("Type"), QString::number(a.kind));
                xml.writeAttribute(QStringLiteral("ID"), a.id);
                xml.writeEndElement();
            }
            // Closes HotelReservations, HotelNotifReport and NotifDetails, in that order.
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
        });
}

QByteArray FreeRoomsRequest(const QString& hotelCode, bool completeSet,
                            const QList<FreeRoomsPeriod>& periods)
{
    return document(
        QStringLiteral("OTA_HotelInvCountNotifRQ"), QStringLiteral("4"),
        [&](QXmlStreamWriter& xml) {
            // A complete set is marked by a UniqueID with Type 16 and Instance CompleteSet; a
            // delta message has no UniqueID.
            if (completeSet) {
                xml.writeEmptyElement(Namespace, QStringLiteral("UniqueID"));
                xml.writeAttribute(QStringLiteral("Type"), QStringLiteral("16"));
                xml.writeAttribute(QStringLiteral("ID"), QStringLiteral("1"));
                xml.writeAttribute(QStringLiteral("Instance"), QStringLiteral("CompleteSet"));
            }
            xml.writeStartElement(Namespace, QStringLiteral("Inventories"));
            xml.writeAttribute(QStringLiteral("HotelCode"), hotelCode);
            // A complete set of nothing is one bare Inventory: the schema wants at least one.
            if (periods.isEmpty())
                xml.writeEmptyElement(Namespace, QStringLiteral("Inventory"));
            for (const FreeRoomsPeriod& period : periods) {
                xml.writeStartElement(Namespace, QStringLiteral("Inventory"));
                // StatusApplicationControl carries the period's dates and room type, ahead of its
                // InvCounts.
                xml.writeEmptyElement(Namespace, QStringLiteral("StatusApplicationControl"));
                xml.writeAttribute(QStringLiteral("Start"), isoDate(period.first));
                xml.writeAttribute(QStringLiteral("End"), isoDate(period.last));
                xml.writeAttribute(QStringLiteral("InvTypeCode"), period.roomType);
                xml.writeStartElement(Namespace, QStringLiteral("InvCounts"));
                xml.writeEmptyElement(Namespace, QStringLiteral("InvCount"));
                xml.writeAttribute(QStringLiteral("CountType"), QStringLiteral("2"));
                // Negative counts are sent as 0; a count of -2 is written as "0".
                xml.writeAttribute(QStringLiteral("Count"), QString::number(qMax(0, period.count)));
                xml.writeEndElement();
                xml.writeEndElement();
            }
            // Closes Inventories.
            xml.writeEndElement();
        });
}

} // namespace kestrin::alpinebits
