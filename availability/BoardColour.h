#pragma once

#include <QString>

namespace kestrin {

class Record;
class Session;

struct BoardColour
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Neutral grey for a board without any colour row for the reservation's class.
inline constexpr BoardColour NoColourRow{192, 192, 192};

// The colour of a reservation class ("CONFE", "OPZIO", "ALLOT") for the card's customer: a
// category between stars in the comment, else the company, else the class's default row.
BoardColour LookUpBoardColour(Session& session, const QString& colourClass, const Record& card);

// A colour component as three digits, held to 0..255 so it never outgrows its slot.
QString colourComponent(int value);

} // namespace kestrin
