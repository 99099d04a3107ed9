#pragma once

#include <QString>
#include <optional>

namespace kestrin {

class Session;

// An engine room type the staff type in the room-type window: AlpineBits has no room list to
// download, so the engine's codes are written by hand.
struct TypedRoomType
{
    QString hotelCode;     // of the settings, as the room list stores it
    QString code;          // as typed; blanks around it are dropped
    QString description;   // empty: the code itself
    QString roomTypeEntry; // the chosen "Tamsa type of room" entry; empty: none yet
};

// Why a code cannot name an engine room type: empty, longer than six characters, or holding
// anything but printable ASCII (no blanks). Nothing when it can.
std::optional<QString> TypedRoomTypeProblem(const QString& code);

// Adds the typed engine room type at level 1 in the shape the room list gives a downloaded one,
// mapped at once to the chosen Tamsa type. Refused, with the staff's reason and nothing written,
// when the code cannot name a room type or the table holds it already (the store compares codes
// without regard to case, so "dbl" is "DBL"). Throws StoreError when the store fails.
std::optional<QString> AddTypedRoomType(Session& session, const TypedRoomType& typed);

// The code as the table holds it (whatever the case typed, blanks around it dropped); nothing
// when the table does not hold it.
std::optional<QString> StoredRoomType(Session& session, const QString& code);

} // namespace kestrin
