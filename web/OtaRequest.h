#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kestrin {

// What every OTA request carries about the hotel's account at the booking engine.
struct OtaAccount
{
    QString accountName;
    QString accountPassword;
    QString hotelCode;
};

// A request as sent, and as it may be shown on screen (the password masked).
struct OtaRequest
{
    QString text;
    QString shown;
};

// "YYYY-MM-DDTHH:MM:SS" in local time, no zone, no fraction.
QString RequestTimeStamp(const QDateTime& now);

OtaRequest BuildRoomListRequest(const OtaAccount& account, const QDateTime& now);
OtaRequest BuildReservationDownloadRequest(const OtaAccount& account, const QDateTime& now,
                                           const QDate& start, const QDate& end);
OtaRequest BuildConfirmationRequest(const OtaAccount& account, const QDateTime& now,
                                    const QString& reservationId);

// The address of one of the booking engine's services: its base address (trailing "/" left
// out) followed by the service's path, e.g. "/otaserver/getRooms.php".
QString OtaServiceUrl(const QString& baseUrl, const QString& path);

// The text put in place of the password wherever a request is shown.
inline const QString MaskedPassword = QStringLiteral("********");

} // namespace kestrin
