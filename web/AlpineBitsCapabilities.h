#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestrin::alpinebits {

inline const QString Version202210 = QStringLiteral("2022-10");

// Action and capability names of the handshake.
namespace names {
inline const QString Ping = QStringLiteral("action_OTA_Ping");
inline const QString Read = QStringLiteral("action_OTA_Read");
inline const QString FreeRooms = QStringLiteral("action_OTA_HotelInvCountNotif");
inline const QString AcceptCategories = QStringLiteral("OTA_HotelInvCountNotif_accept_categories");
inline const QString AcceptDeltas = QStringLiteral("OTA_HotelInvCountNotif_accept_deltas");
inline const QString AcceptCompleteSet =
    QStringLiteral("OTA_HotelInvCountNotif_accept_complete_set");
} // namespace names

// One version's actions, each with the capabilities that go with it, as the handshake's JSON
// lists them.
struct Capabilities
{
    QString version;
    QMap<QString, QStringList> actions; // action → its capabilities ("supports")

    bool has(const QString& action) const { return actions.contains(action); }
    bool supports(const QString& action, const QString& capability) const
    {
        return actions.value(action).contains(capability);
    }

    QByteArray toJson() const;
    // The entry of `version` in a handshake's JSON; nullopt when the JSON is not a handshake's
    // or does not name the version.
    static std::optional<Capabilities> fromJson(const QByteArray& json, const QString& version);
    // What both sides support: the actions both name, each with the capabilities both name.
    Capabilities intersectedWith(const Capabilities& other) const;
};

// What Kestrin offers: reading guest requests (with their acknowledgement), and the free rooms
// per room category, as deltas or complete sets.
Capabilities KestrinOffer(const QString& version = Version202210);

} // namespace kestrin::alpinebits
