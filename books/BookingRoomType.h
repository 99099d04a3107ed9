#pragma once

#include "store/Criteria.h"

#include <QString>

namespace kestrin {

// A reservation keeps its booking-engine room types cut to the width of its room fields, while
// the room list keeps them whole (RoomsId). A type as wide as that field may have been cut, so
// it stands for every identifier it begins; a shorter one only for itself. Without regard to
// case, as the books' engine compared.
inline constexpr qsizetype ReservationRoomTypeWidth = 20;

bool IsBookingRoomType(const QString& reservationType, const QString& roomsId);
// The same, as a criterion on the room list's RoomsId.
Criteria BookingRoomTypeCriteria(const QString& reservationType);

} // namespace kestrin
