#pragma once

#include <QtGlobal>

namespace kestrin {

class Session;

// Draws the next reservation number of hotel 1 from the books' counter and records it as
// issued. The counter row stays locked from the read to the end of the unit of work, so two
// workstations never draw the same number; inside the caller's unit of work the draw is a
// nested step, and undoing that unit gives the number back. With no counter row for hotel 1
// the number is 1 and nothing is written.
qint64 NextReservationNumber(Session& session);

} // namespace kestrin
