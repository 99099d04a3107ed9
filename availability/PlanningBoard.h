#pragma once

#include <QString>

namespace kestrin {

class MonthRows;
struct AvailabilityCall;

// Whether a reservation type appears on the planning board at all.
bool IsOnPlanningBoard(const QString& reservationType);

struct BoardPassResult
{
    bool badStay = false;       // a room failed the stay check; nothing is to be kept
    bool numberTooWide = false; // the reservation number did not fit its slots
};

// Marks every night of every room of the reservation on the planning board (adding), or
// blanks those nights again (taking away). Changes only the rows held by `board`.
BoardPassResult MarkPlanningBoard(const AvailabilityCall& call, MonthRows& board);

// The rows of the planning board, one per hotel, month and room.
MonthRows planningBoardRows(const AvailabilityCall& call);

} // namespace kestrin
