#pragma once

#include <QDateTime>
#include <QString>

namespace kestrin {

class Session;

// One Kestrin at a time tells the engine the free rooms of shared books: each push holds the
// lease row ("FreeRoomsPushLease") of the store while it computes, sends and keeps what was
// sent, so two workstations never interleave their figures or their record of what was sent.
// A lease ends when its holder releases it, when it expires, or when its process is known to
// be gone (a process of this machine).
struct FreeRoomsLease
{
    bool held = false; // ours now
    QString holder;    // when not: who holds it
};

// Claims the lease for `owner` until `now` + `seconds`, in a unit of work of its own. The
// caller's session must not have one open.
FreeRoomsLease ClaimFreeRoomsLease(Session& session, const QString& owner, const QDateTime& now,
                                   int seconds);
// Gives the lease up when `owner` holds it.
void ReleaseFreeRoomsLease(Session& session, const QString& owner);

} // namespace kestrin
