#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrin {

class Record;
class Session;

// One line of the room-type mapping list and the row it stands for.
struct RoomsListEntry
{
    QString line;
    QString RoomsId;
    QString DesRooms;
    int RoomsLevel = 0;
    QString TamsaRooms;
};

// "   DBL-SUP Doppia superior       1    DS": identifier right-aligned in 10, description
// left-aligned in 20, level right-aligned in 2, room type right-aligned in 6, one blank
// between. Longer values are cut to their column, so the level always stands at characters
// 33-34 and the room type at 36-41; the entry keeps the whole values.
RoomsListEntry RoomsListLine(const Record& row);

// Every mapping row of the hotel, by identifier and level.
QList<RoomsListEntry> LoadRoomsList(Session& session);

// The hotel entry of the "Hotel" choice: the hotel code right-aligned in 10 and " ATTIVO".
QString HotelChoiceEntry(const QString& hotelCode);
// Whether the hotel entry names a hotel (its first 10 characters are not blank).
bool HotelChoiceNamesHotel(const QString& entry);

// The hotel's room types of classes "C" and "A" by code: the code padded to 6, one blank,
// the description.
QStringList RoomTypeEntries(Session& books);
// The last entry whose code (first 6 characters, blanks removed) is the given code; -1 when
// none is, or when the code is blank.
int LastRoomTypeEntry(const QStringList& entries, const QString& tamsaRooms);

// What the booking engine is offered of each of its room types, for the staff: one line per
// engine code with the Tamsa types mapped to it at level 1 (named with their entries of
// `roomTypeEntries` when listed there), or that it is offered no room; then one line for each
// Tamsa type at level 1 of two codes, whose rooms go under the first code in list order only.
QStringList LevelOneLines(const QList<RoomsListEntry>& entries, const QStringList& roomTypeEntries);

// The description of the first row of the identifier; empty when there is none.
QString RoomDescription(Session& session, const QString& roomsId);

// Writes the mapping of an identifier at a level: edits its row, or adds one. The room type
// is the first 6 characters of the chosen entry, trimmed.
void SaveRoomsRow(Session& session, const QString& roomsId, const QString& desRooms, int level,
                  const QString& roomTypeEntry);
// Removes the row of the identifier at the level; returns whether there was one.
bool RemoveRoomsRow(Session& session, const QString& roomsId, int level);

} // namespace kestrin
