#pragma once

#include <QString>

namespace kestrin {

class Record;
class RoomAssignments;
class Session;
struct KestrinContext;

struct RegistrationResult
{
    enum class Outcome
    {
        Registered,              // card, rooms, charge lines and counts written under N
        Cancelled,               // the card of N and its rooms are now cancelled ("A")
        CancellationWithoutCard, // no card of its booking exists; the staff were told
        CancellationWaiting,     // several cards could be its booking's and the staff chose
                                 // none: nothing written, the engine not told, it waits
        Failed,                  // nothing was written; the staff were told why
        HandledElsewhere,        // another workstation or run has handled it meanwhile: nothing
                                 // was written, nothing told, as nothing is wrong
    };

    Outcome outcome = Outcome::Failed;
    qint64 reservationNumber = 0; // N, for Registered and Cancelled
    bool confirmed = false;       // the booking engine took the confirmation
    QString message;              // for Failed: what went wrong
    QString overbooking;          // for Registered: room types and days left below zero free rooms
};

// Writes one web reservation of Kestrin's store (a Reservations row) with the rooms the staff
// gave it into the hotel books, or carries out its cancellation when its Status is
// "Cancelled":
// - a new reservation gets a card with a new number N, its rooms and one charge line per room
//   and night, and is counted on the planning board and in the day counts;
// - a reservation whose card exists already (NVoucher = first 20 characters of NPren) keeps N;
//   its card is taken out of the counts as it stood, rewritten with its rooms and charge lines
//   (old "*" lines deleted first), and counted again;
// - a cancellation cancels the card of its own booking (FindCancellationTarget), and every
//   room of it, after taking it out of the counts; its charge lines stay. Where several cards
//   could be its booking's the staff choose one; without a choice it stays waiting, untold to
//   the booking engine, with the candidates as its problem.
// All of that is one unit of work on `session`, which must not have one open: on any failure
// the books, the counter and the counts stay exactly as they were. Only after the commit is the
// booking engine confirmed (NPren), the staff told, and the signal files written.
// A cancellation whose booking certainly has no card writes nothing; it is confirmed all the
// same, since the booking engine's message has been dealt with.
RegistrationResult RegisterReservation(KestrinContext& context, Session& session,
                                       const Record& reservation,
                                       const RoomAssignments& assignments);

} // namespace kestrin
