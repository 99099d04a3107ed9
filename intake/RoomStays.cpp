/*
 * Turns one RoomType element of a reservation into entries of RoomStayData. The room type is
 * looked up in Rooms through a per-run cache, and the first free entry among the first five is
 * chosen. The count, price and guests are read through ReservationValues before any entry is
 * written, so a throw leaves the data unchanged. A count above one is spread over consecutive
 * entries, one room each.
 */
#include "intake/RoomStays.h"

#include "intake/ReservationValues.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

#include <cmath>

namespace kestrin {

std::optional<RoomTypeDirectory::RoomType> RoomTypeDirectory::find(const QString& roomsId)
{
    // Misses are cached as well (as an empty optional), so an unknown type is queried only once
    // per directory.
    const auto known = m_known.constFind(roomsId);
    if (known != m_known.cend())
        return *known;
    std::optional<RoomType> found;
    if (const auto row =
            m_session.findFirst(tables::Rooms, Criteria().eq(fields::RoomsId, roomsId)))
        found = RoomType{row->text(fields::RoomsId), row->text(fields::DesRooms)};
    m_known.insert(roomsId, found);
    return found;
}

void ParseRoomStays(const ReservationValues& reservation, int k, const QString& roomType,
                    RoomTypeDirectory& roomTypes, RoomStayData& data)
{
    const auto type = roomTypes.find(roomType);
    // A room type unknown to the store leaves every entry as it was.
    if (!type)
        return;
    int h = -1;
    for (int i = 0; i < 5; ++i) {
        if (data[i].isFree()) {
            h = i;
            break;
        }
    }
    // When entries 1 to 5 are all taken, this room element adds nothing.
    if (h < 0)
        return;

    const double units = reservation.units(k);
    const Money price =
        Money::parse(StoredPrice(reservation.valueAt(k, QStringLiteral("RoomRates>"),
                                                     QStringLiteral("AmountAfterTax"))))
            .value_or(Money());
    const double guests = reservation.guests(k);

    auto fill = [&](RoomStayEntry& entry) {
        entry.roomType = type->id;
        entry.description = type->description;
        entry.price = price;
        entry.guests = guests;
    };
    // For a count of 1 or less this is the entry's quantity; for a larger count the loop below
    // sets it to 1.
    data[h].quantity = units;
    // Example: 3 units from entry h give more = 2, so entries h, h+1 and h+2 each get quantity 1
    // and the same type, price and guests.
    if (units > 1) {
        // units - 1 rounded half to even, as the hotel's tools always counted.
        const qint64 more = qint64(std::nearbyint(units - 1));
        // A count that runs past the last entry fills nothing beyond it.
        for (qint64 i = 0; i <= more && h + i < qint64(data.size()); ++i) {
            data[h + i].quantity = 1;
            fill(data[h + i]);
        }
    } else {
        fill(data[h]);
    }
}

} // namespace kestrin
