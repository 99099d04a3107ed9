#pragma once

#include "base/Money.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>

namespace kestrin {

class ReservationValues;
class Session;

// The figures of one room entry of a reservation: how many rooms, their type and its
// description, the price and the number of guests.
struct RoomStayEntry
{
    double quantity = 0;
    QString roomType; // empty while the entry is free
    QString description;
    Money price;
    double guests = 0;

    bool isFree() const { return roomType.isEmpty(); }
};

// Entries 1 to 10 (index 0 to 9); only entries 1 to 5 are stored.
using RoomStayData = std::array<RoomStayEntry, 10>;

// The booking engine's room types as the store knows them, read once per intake run.
class RoomTypeDirectory
{
public:
    explicit RoomTypeDirectory(Session& session) : m_session(session) {}

    struct RoomType
    {
        QString id;
        QString description;
    };
    // The first row of that type, any level, in table order.
    std::optional<RoomType> find(const QString& roomsId);

private:
    Session& m_session;
    QHash<QString, std::optional<RoomType>> m_known;
};

// Fills RoomStayData for room slot k (from 1) of a reservation with the room type of that slot,
// looked up in full. A count, guest number or price that cannot be taken throws
// UnreadableValue.
void ParseRoomStays(const ReservationValues& reservation, int k, const QString& roomType,
                    RoomTypeDirectory& roomTypes, RoomStayData& data);

} // namespace kestrin
