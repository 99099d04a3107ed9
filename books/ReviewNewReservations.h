#pragma once

namespace kestrin {

class Session;
struct KestrinContext;

struct ReviewSummary
{
    int reviewed = 0;                // new reservations shown to the staff and handled
    int registered = 0;              // of those, written into the books
    int cancellations = 0;           // new cancellations carried through (withdrawals included)
    int withdrawn = 0;               // of those, reservations withdrawn before their review
    int cancellationsNotCarried = 0; // failed, or waiting for the staff's choice of card
    int leftForLater = 0;            // failed or interrupted: still waiting (Registrata 0)
    int refused = 0;                 // a stay that can never be written: kept as refused, with why
    int handledElsewhere = 0;        // being reviewed by another workstation or run: skipped
    int rewritten = 0;               // registered ones that arrived changed, carried into the books
    int changesLeft = 0;      // registered ones that arrived changed, books kept as they were
    int stillWaiting = 0;     // reservations waiting for review after the run, any workstation's
    bool interrupted = false; // the staff gave no answer (cancel or end of input)
};

// First withdraws every waiting reservation whose cancellation has arrived (it is never asked
// about nor registered); then shows every new web reservation to the staff, lets them give
// each room a free room, writes it into the books and offers to print its card; then carries
// every new cancellation through, asking only where several cards could be its booking's. A
// reservation is marked handled only when that worked; one whose registration failed, or whose
// question got no answer, is offered again next time.
ReviewSummary ReviewNewReservations(KestrinContext& context, Session& session);

// The new web reservations waiting for the review (cancellations not counted).
int CountWaitingForReview(Session& session);

} // namespace kestrin
