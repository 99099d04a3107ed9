#pragma once

#include "store/Fields.h"

#include <QString>
#include <QStringList>

namespace kestrin {

struct KestrinContext;

struct RoomListSummary
{
    bool stored = false;   // false when the store could not be used (the staff were told)
    int listed = 0;        // room elements in the answer
    int added = 0;         // room types new to the store
    QStringList problems;  // rooms that could not be stored, named; the others were
    QString exchangeError; // the "Error: ..." text of a failed exchange
};

// Asks the booking engine for the hotel's room types, keeps the answer in "Prenotazioni.xml"
// and adds every room type the store does not know yet for this hotel, unmapped (TamsaRooms
// " "). Values are cut to their fields' widths. Rows already there are never changed. A room
// that cannot be stored is named to the staff and skipped; the others are stored.
RoomListSummary DownloadRoomList(KestrinContext& context);

// The level-1 row of an engine room type as the room list adds it for the hotel: each value cut
// to its field's width. `tamsaRooms` " " leaves it unmapped.
Fields EngineRoomTypeRow(const QString& hotelCode, const QString& roomsId,
                         const QString& description, const QString& tamsaRooms);

} // namespace kestrin
