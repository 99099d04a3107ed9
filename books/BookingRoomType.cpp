/*
 * Matches a reservation's room type against room identifiers, both as a direct test and as a store
 * criterion. A type at least ReservationRoomTypeWidth long is matched as a prefix, and a shorter
 * one by exact equality; for example, a 20-character type matches every longer identifier
 * beginning with it.
 */
#include "books/BookingRoomType.h"

#include "store/FieldNames.h"

namespace kestrin {

namespace {
bool mayBeCut(const QString& reservationType)
{
    return reservationType.size() >= ReservationRoomTypeWidth;
}
} // namespace

bool IsBookingRoomType(const QString& reservationType, const QString& roomsId)
{
    if (mayBeCut(reservationType))
        return roomsId.startsWith(reservationType, Qt::CaseInsensitive);
    return roomsId.compare(reservationType, Qt::CaseInsensitive) == 0;
}

Criteria BookingRoomTypeCriteria(const QString& reservationType)
{
    const QString& field = fields::RoomsId;
    return mayBeCut(reservationType) ? Criteria().startsWith(field, reservationType)
                                     : Criteria().eq(field, reservationType);
}

} // namespace kestrin
