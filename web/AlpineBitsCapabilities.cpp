/*
 * Reads and writes the actions and capabilities of one protocol version as the handshake's JSON
 * carries them, and narrows two sides' lists to what both name. toJson writes a single entry under
 * "versions". fromJson picks the entry whose version matches the one asked for. intersectedWith
 * keeps the actions both sides have, each with only the capabilities both list. KestrinOffer
 * builds this side's list, which the handshake sends and then intersects with the server's answer.
 */
#include "web/AlpineBitsCapabilities.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kestrin::alpinebits {

QByteArray Capabilities::toJson() const
{
    QJsonArray actionList;
    // QMap iterates in key order, so the actions come out sorted by name. An action with no
    // capabilities gets no "supports" key at all.
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        QJsonObject action{{QStringLiteral("action"), it.key()}};
        if (!it.value().isEmpty())
            action.insert(QStringLiteral("supports"), QJsonArray::fromStringList(it.value()));
        actionList.append(action);
    }
    // Only the object's own version is written, as the single element of "versions".
    const QJsonObject entry{{QStringLiteral("version"), version},
                            {QStringLiteral("actions"), actionList}};
    return QJsonDocument(QJsonObject{{QStringLiteral("versions"), QJsonArray{entry}}})
        .toJson(QJsonDocument::Compact);
}

std::optional<Capabilities> Capabilities::fromJson(const QByteArray& json, const QString& version)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error or a top level that is not an object yields nullopt, never a partial result.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue versions = document.object().value(QStringLiteral("versions"));
    if (!versions.isArray())
        return std::nullopt;
    // The first entry naming the version wins; later entries with the same version are not read.
    for (const QJsonValue& entry : versions.toArray()) {
        const QJsonObject object = entry.toObject();
        if (object.value(QStringLiteral("version")).toString() != version)
            continue;
        Capabilities found;
        found.version = version;
        for (const QJsonValue& action : object.value(QStringLiteral("actions")).toArray()) {
            const QString name = action.toObject().value(QStringLiteral("action")).toString();
            // Actions without a name are dropped. A repeated name replaces the earlier one's
            // capabilities, because QMap::insert overwrites.
            if (name.isEmpty())
                continue;
            QStringList supports;
            for (const QJsonValue& s :
                 action.toObject().value(QStringLiteral("supports")).toArray())
                supports.append(s.toString());
            found.actions.insert(name, supports);
        }
        return found;
    }
    return std::nullopt;
}

Capabilities Capabilities::intersectedWith(const Capabilities& other) const
{
    Capabilities both;
    both.version = version;
    // When the versions differ, nothing is shared: the result keeps this version but has no
    // actions.
    if (other.version != version)
        return both;
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        // Example: this side has FreeRooms with {categories, deltas, complete_set} and the other
        // has FreeRooms with {categories, deltas}; the result is FreeRooms with {categories,
        // deltas}. An action both name is kept even when they share no capability.
        if (!other.has(it.key()))
            continue;
        QStringList supports;
        for (const QString& capability : it.value()) {
            if (other.supports(it.key(), capability))
                supports.append(capability);
        }
        both.actions.insert(it.key(), supports);
    }
    return both;
}

Capabilities KestrinOffer(const QString& version)
{
    Capabilities offer;
    offer.version = version;
    // Ping and Read carry no capabilities, so toJson writes them without "supports".
    offer.actions.insert(names::Ping, {});
    offer.actions.insert(names::Read, {});
    offer.actions.insert(names::FreeRooms,
                         {names::AcceptCategories, names::AcceptDeltas, names::AcceptCompleteSet});
    return offer;
}

} // namespace kestrin::alpinebits
