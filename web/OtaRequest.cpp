#include "web/OtaRequest.h"

namespace kestrin {

namespace {

// Attribute values are escaped so that a password or code holding "&", "<", ">" or a double
// quote cannot break the request; other values give exactly the bytes the server expects.
QString attribute(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size() + 2);
    escaped += u'"';
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    escaped += u'"';
    return escaped;
}

// One line, no line breaks; the blanks inside the pieces are what the booking engine expects.
QString envelope(const QString& root, const QDateTime& now, const OtaAccount& account,
                 const QString& password, const QString& filterTail)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + u'<' + root +
           QStringLiteral(" TimeStamp=") + attribute(RequestTimeStamp(now)) +
           QStringLiteral(" Version=\"2.001\" Target=\"Production\">") +
           QStringLiteral("  <TPA_Extensions>") + QStringLiteral("    <provider Name=") +
           attribute(account.accountName) + QStringLiteral(" Pwd=") + attribute(password) +
           QStringLiteral("/>") + QStringLiteral("    <Filter HotelCode=") +
           attribute(account.hotelCode) + filterTail + QStringLiteral("  </TPA_Extensions>") +
           QStringLiteral("</") + root + u'>';
}

OtaRequest build(const QString& root, const QDateTime& now, const OtaAccount& account,
                 const QString& filterTail)
{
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
                 QStringLiteral(" Start=") + attribute(isoDate(start)) + QStringLiteral(" End=") +
                     attribute(isoDate(end)) + QStringLiteral(" FilterType=\"ALL\"/>"));
}

OtaRequest BuildConfirmationRequest(const OtaAccount& account, const QDateTime& now,
                                    const QString& reservationId)
{
    // One blank before "=" and none after it, as the booking engine reads it.
    return build(QStringLiteral("OTA_RailConfirmBookingRQ"), now, account,
                 QStringLiteral(" ReservationId =") + attribute(reservationId) +
                     QStringLiteral(" />"));
}

} // namespace kestrin
