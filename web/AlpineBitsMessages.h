#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace kestrin::alpinebits {

// The longest engine room type Kestrin takes: the books' room types have six characters.
constexpr int MaxRoomTypeLength = 6;

// The actions of the standard Kestrin performs, as the "action" part of a request names them.
inline const QString HandshakeAction = QStringLiteral("OTA_Ping:Handshaking");
inline const QString ReadAction = QStringLiteral("OTA_Read:GuestRequests");
inline const QString AcknowledgeAction = QStringLiteral("OTA_NotifReport:GuestRequests");
inline const QString FreeRoomsAction = QStringLiteral("OTA_HotelInvCountNotif:FreeRooms");

// The handshake: the versions, actions and capabilities this side offers, as JSON in EchoData.
QByteArray HandshakeRequest(const QByteArray& offeredJson, const QDateTime& now);

// The guest requests of one hotel; with a start, only those made after it (even those already
// read), without, those not yet acknowledged.
QByteArray ReadRequest(const QString& hotelCode, const std::optional<QDateTime>& start,
                       const QDateTime& now);

// What the hotel says of one guest request it read: taken into its books (or stored, for a
// quote request), or refused with a reason.
struct Acknowledgement
{
    enum Kind
    {
        Reservation = 14,
        Cancellation = 15
    };
    QString id;              // the UniqueID's ID as received
    Kind kind = Reservation; // the UniqueID's Type as received
    bool taken = true;       // false: refused, with the reason below
    int code = 450;          // the refusal's code ("unable to process")
    QString reason;          // the refusal's text
};
QByteArray AcknowledgementRequest(const QList<Acknowledgement>& items, const QDateTime& now);

// Rooms free to sell of one engine room type over consecutive nights, both ends included.
struct FreeRoomsPeriod
{
    QString roomType;
    QDate first;
    QDate last;
    int count = 0;
};
// A complete set replaces all the engine holds for the hotel; otherwise only the nights named
// change.
QByteArray FreeRoomsRequest(const QString& hotelCode, bool completeSet,
                            const QList<FreeRoomsPeriod>& periods);

// A "YYYY-MM-DDTHH:MM:SS±HH:MM" time stamp: the standard's times carry their offset.
QString TimeWithOffset(const QDateTime& time);

} // namespace kestrin::alpinebits
