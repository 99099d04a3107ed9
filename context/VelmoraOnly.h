#pragma once

#include "context/KestrinIni.h"

#include <QString>
#include <optional>

namespace kestrin {

// The requests that only Velmora's form offers. AlpineBits HotelData has no room list to
// download (the staff type the engine's codes in the room-type window) and no inventory to read
// or change (the free rooms are pushed to the engine instead).
enum class VelmoraOnlyRequest
{
    RoomList, // kestrin rooms, "getRooms"
    Inventory // kestrin view-inventory and modify-inventory, "view/modify Inventory"
};

// Under AlpineBits, why the request is not made, in the staff's words; nothing under Velmora.
std::optional<QString> NotOfferedOverAlpineBits(const KestrinIni& ini, VelmoraOnlyRequest request);

// The title of the message that says so.
QString VelmoraOnlyTitle();

} // namespace kestrin
