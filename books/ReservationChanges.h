#pragma once

#include <QString>

namespace kestrin {

class Record;

// Where a registered reservation stands with a later version from the booking engine
// (Reservations.ChangeState).
enum class ChangeState
{
    None = 0,
    Waiting = 1, // arrived changed; the staff have not decided yet
    Carried = 2, // the books were rewritten with the new stay
    Left = 3,    // the staff kept the books as they were
};

// What differs between two versions of a reservation row in dates, room types, rooms, guests
// or total, one line per difference ("Arrivo: 10/01/2030 → 11/01/2030"); empty when nothing
// that the books hold has changed.
QString ReservationChanges(const Record& before, const Record& after);

} // namespace kestrin
