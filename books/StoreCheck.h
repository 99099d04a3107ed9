#pragma once

#include <QStringList>

namespace kestrin {

class Session;

// The store's integrity and the rules Kestrin can judge, read in one snapshot so that desks
// writing meanwhile cause no false faults. Each line names one thing that is wrong; none when
// everything holds:
// - the backend's own check (SQLite's integrity_check; on a server, every table reachable);
// - every registered web reservation has its card, its rooms, and its nightly charges inside
//   its stay, and its room-nights are on the planning board and in the day counts;
// - no room is on two bookings on one night, over all the books;
// - reservation numbers and web reservation numbers are unique;
// - no confirmation waits in the outbox for a reservation that is not registered;
// - no claim is held by a process of this machine that is gone.
// The rules on the books are left out where the store holds no books.
QStringList CheckStore(Session& session);

} // namespace kestrin
