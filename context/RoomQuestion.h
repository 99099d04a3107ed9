#pragma once

#include "context/FreeRoom.h"

#include <QList>
#include <QString>

namespace kestrin {

// The question of which free room to give one room of a new web reservation, with what the
// staff need to choose: the reservation's summary, the room being asked, its guests, board and
// price, and the free rooms. Every answer is one of the listed rooms or "-" (no room).
struct RoomQuestion
{
    QString summary;           // the reservation summary, as the review builds it
    QList<FreeRoom> freeRooms; // in the order of the search
    int room = 1;              // the room of the reservation asked (1 based)
    int roomCount = 1;         // rooms of the reservation
    QString roomType;          // its description (or booking-engine type when unmapped)
    QString guests;            // persons in the room, as text
    QString board;             // the rate plan of the room's nights
    QString price;             // price of the room, decimal comma
    QString previousAnswer;    // the answer refused last time, offered again
    QString refusal;           // why it was refused, with the rooms that are free

    // "camera 2 di 3, Doppia"
    QString roomLine() const;
    // The room line with its guests, board and price, one fact a line.
    QString facts() const;
    // The question as one text: why the last answer was refused (if it was), summary, the free
    // rooms, the closing line.
    QString prompt() const;
};

// Texts of the room question, in one place, in the staff's language.
namespace roomquestion {
QString Title();
QString Closing();
inline const QString Decline = QStringLiteral("-"); // the answer, the same in every language
QString NoRoomChoice();
QString HowToDecline();
} // namespace roomquestion

} // namespace kestrin
