#pragma once

#include "store/FieldNames.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kestrin {

class Record;
class Session;

// Where a web reservation stands between the booking engine and the books.
enum class WebReservationState
{
    Waiting,    // not handled yet: waits for the review (or, a cancellation, to be carried)
    Registered, // written into the books, card and rooms
    Declined,   // reviewed, every room declined: no card
    Cancelled,  // its card was cancelled, or it is a cancellation carried through
    Changed,    // registered, then received changed: the staff have not carried the change
    Refused,    // a stay that can never be written, kept with its reason
    NotRead,    // arrived, but could not be read whole: kept with its reason
    Requested,  // a guest's request for a quote: never reviewed, registered or counted
};

// One web reservation of Kestrin's store as the staff see it in the list.
struct WebReservation
{
    QString NPren;
    QString NPren1; // the booking engine's second identifier
    WebReservationState state = WebReservationState::Waiting;
    QString stateText;     // the staff's words for the state, marks included
    QString keptStateText; // the same in the program's own words, for the activity log
    QDate arrival;
    QDate departure;
    QString guest;
    QString total;         // as stored ("1.234,50")
    qint64 cardNumber = 0; // the books' reservation number; 0 without a card
    QStringList rooms;     // room numbers of the card, or the type where none was given
    QString problem;       // why it was refused, or why its last registration failed
    QString changes;       // what arrived changed, one line per difference
    bool confirmationPending = false;
    QString overbooking; // room types and days below zero now ("DBL: 10/01/2030"); empty if none

    bool overbooked() const { return !overbooking.isEmpty(); }
    // Only a reservation without a card that the staff or the checks turned away can go back.
    bool canBeOfferedAgain() const
    {
        return state == WebReservationState::Declined || state == WebReservationState::Refused;
    }
};

// The staff's word for a state.
QString WebReservationStateLabel(WebReservationState state);

// Every web reservation of hotel 1 in the order they were stored, with its state read from
// Kestrin's store and the books as they stand (the overbooking mark from today's day counts).
QList<WebReservation> ReadWebReservations(Session& session);

// One reservation's row of Reservations, as ReadWebReservations reads it.
WebReservation ReadWebReservation(Session& session, const Record& row);

} // namespace kestrin
