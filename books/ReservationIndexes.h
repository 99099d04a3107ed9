#pragma once

namespace kestrin {

class Session;

// The prices of each night taken in with a web reservation, looked up by reservation, room and
// day.
void EnsureNightPriceIndex(Session& session);

// A registration reads and rewrites the rows of one reservation: its card, rooms, guests and
// charge lines, and the prices taken in with it.
void EnsureReservationIndexes(Session& session);

} // namespace kestrin
