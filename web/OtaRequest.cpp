/*
 * Builds the OTA requests to the booking engine: the room list, the reservation download and the
 * confirmation. All share one envelope whose root element names the operation and which carries
 * the time stamp, the account name, the password and the hotel code. build calls envelope twice,
 * so each request comes as the text to send and the same text with MaskedPassword in place of the
 * password. OtaServiceUrl joins the engine's base address to a service path.
 */
#include "web/OtaRequest.h"

#include "base/XmlAttribute.h"

namespace kestrin {

namespace {

// One line, no line breaks; the blanks inside the pieces are what the booking engine expects.
QString envelope(const QString& root, const QDateTime& now, const OtaAccount& account,
                 const QString& password, const QString& filterTail)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + u'<' + root +
           QStringLiteral(" TimeStamp=") + XmlAttribute(RequestTimeStamp(now)) +
           QStringLiteral(" Version=\"2.001\" Target=\"Production\">") +
           QStringLiteral("  <TPA_Extensions>") + QStringLiteral("    <provider Name=") +
           XmlAttribute(account.accountName) + QStringLiteral(" Pwd=") + XmlAttribute(password) +
           QStringLiteral("/>") + QStringLiteral("    <Filter HotelCode=") +
           XmlAttribute(account.hotelCode) + filterTail + QStringLiteral("  </TPA_Extensions>") +
           QStringLiteral("</") + root + u'>';
}

OtaRequest build(const QString& root, const QDateTime& now, const OtaAccount& account,
                 const QString& filterTail)
{
    // Both texts are made from the same now, so the shown request carries the same TimeStamp as
    // the one sent.
    return {envelope(root, now, account, account.accountPassword, filterTail),
            envelope(root, now, account, MaskedPassword, filterTail)};
}

QString isoDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString RequestTimeStamp(const QDateTime& now)
{
    // QDateTime::toString prints no zone or milliseconds with this format, and the literal T
    // stands between the date and the time.
    return now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

OtaRequest BuildRoomListRequest(const OtaAccount& account, const QDateTime& now)
{
    return build(QStringLiteral("OTA_HotelRoomListRQ"), now, account, QStringLiteral(" />"));
}

OtaRequest BuildReservationDownloadRequest(const OtaAccount& account, const QDateTime& now,
                                           const QDate& start, const QDate& end)
{
    return build(QStringLiteral("OTA_HotelResNotifRQ"), now, account,
                 QStringLiteral(" Start=") + XmlAttribute(isoDate(start)) +
                     QStringLiteral(" End=") + XmlAttribute(isoDate(end)) +
                     QStringLiteral(" FilterType=\"ALL\"/>"));
}

OtaRequest BuildConfirmationRequest(const OtaAccount& account, const QDateTime& now,
                                    const QString& reservationId)
{
    // One blank before "=" and none after it, as the booking engine reads it.
    return build(QStringLiteral("OTA_RailConfirmBookingRQ"), now, account,
                 QStringLiteral(" ReservationId =") + XmlAttribute(reservationId) +
                     QStringLiteral(" />"));
}

QString OtaServiceUrl(const QString& baseUrl, const QString& path)
{
    QString base = baseUrl;
    // Every trailing slash is dropped, since the path brings its own: a base ending in "//" and
    // the path "/getRooms.php" still join with a single slash.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + path;
}

} // namespace kestrin
