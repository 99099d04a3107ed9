#pragma once

#include <QString>

namespace kestrin {

struct KestrinContext;

struct RoomListSummary
{
    bool stored = false; // false when the store could not be used (the staff were told)
    int listed = 0;      // room elements in the answer
    int added = 0;       // room types new to the store
};

// Asks the booking engine for the hotel's room types, keeps the answer in "Prenotazioni.xml"
// and adds every room type the store does not know yet for this hotel, unmapped (TamsaRooms
// " "). Rows already there are never changed.
RoomListSummary DownloadRoomList(KestrinContext& context);

} // namespace kestrin
