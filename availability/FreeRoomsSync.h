#pragma once

#include <QString>

namespace kestrin {

class Session;
struct KestrinContext;

// What one call of the free-rooms push did.
struct FreeRoomsSyncResult
{
    enum class Outcome
    {
        Off,           // the folder does not push (Velmora, or AlpineBits with Push off)
        NothingToSend, // nothing queued, or the engine holds every figure already
        Sent,          // the engine took what differed
        NotSent,       // the engine or the way to it failed: what was queued stays queued
        HeldElsewhere, // another Kestrin is pushing for these books: the outbox waits for it
        NotAccepted,   // the server takes no free rooms; the staff were told why
    };
    Outcome outcome = Outcome::Off;
    bool completeSet = false; // what was sent was a complete set
    int periods = 0;          // runs of nights sent
    QString problem;          // for NotSent: why, as the staff were told
};

// Tells the engine the free rooms of what waits in the outbox ("FreeRoomsChanges"): the figures
// of its engine room types are computed now, from today to the last night queued (within
// AlpineBits/HorizonDays), and only the nights that differ from those last told are sent; a
// complete set instead when one is due (the first push of the process or of the day, or the
// server asked) and the server accepts complete sets, or always when it takes nothing else.
// The rows sent for are then taken out in one unit of work. A failed exchange, a crash or a
// lease held by another Kestrin leaves them for the next call. The server's warnings and
// errors go to the staff and the activity log.
// Called right after the commit of every unit of work that queues a change, before the staff
// are told anything else. Nothing at all when the folder does not push. Never throws.
FreeRoomsSyncResult SendFreeRoomsChanges(KestrinContext& context);
// The same on the caller's session, which must have no unit of work open.
FreeRoomsSyncResult SendFreeRoomsChanges(KestrinContext& context, Session& session);

// The end of every download run: every figure from today over AlpineBits/HorizonDays compared
// with those last told, which catches what Tamsa changed in the books directly; then the
// outbox, which it covers. As SendFreeRoomsChanges otherwise. Never throws.
FreeRoomsSyncResult SyncFreeRooms(KestrinContext& context);

} // namespace kestrin
