#pragma once

#include <QString>

namespace kestrin {

class DaysInMonth;
class Session;
class StaffQuestions;

enum class AvailabilityDirection
{
    TakeAway = 0, // a registered reservation is cancelled
    Add = 1,      // a new reservation has been written
};

enum class AvailabilityResult
{
    Updated,      // board and day counts carry the change
    NoCard,       // no reservation card with that number; nothing changed
    BadStay,      // a room's dates are wrong; the staff were told, nothing changed
    CountTooWide, // a day count would not fit its slot; the staff were told, nothing changed
};

// Carries one reservation into the planning board and the day counts per room type, or takes
// it out again. All or nothing: it runs as a unit of work of its own, or as a step of the
// caller's open one, and keeps none of its changes unless it ends with Updated.
// `kind` says what the number refers to; reservations ("P") are the only kind there is.
// A store failure throws StoreError, also leaving everything as it was.
AvailabilityResult UpdateAvailability(Session& session, StaffQuestions& staff,
                                      DaysInMonth& daysInMonth, const QString& kind,
                                      qint32 reservationNumber, AvailabilityDirection direction);

} // namespace kestrin
