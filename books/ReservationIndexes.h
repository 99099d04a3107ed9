#pragma once

namespace kestrin {

class Session;

// The web reservations taken in, looked up by their booking-engine number.
void EnsureWebReservationIndex(Session& session);

// The prices of each night taken in with a web reservation, looked up by reservation, room and
// day.
void EnsureNightPriceIndex(Session& session);

// A registration reads and rewrites the rows of one reservation: its card, rooms, guests and
// charge lines, and the web reservation and prices taken in with it.
void EnsureReservationIndexes(Session& session);

} // namespace kestrin
