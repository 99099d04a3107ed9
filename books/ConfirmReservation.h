#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace kestrin {

class Session;
struct KestrinContext;

// Tells the booking engine that a reservation (or its cancellation) has been dealt with in the
// books: posts the confirmation request to BookingEngine/OtaBaseUrl +
// "/otaserver/confirmReservation.php", shows the request (password masked) to the observer,
// keeps the answer in LastResponse and in "Prenotazioni.xml" (answer + CR LF).
// Returns whether the booking engine took it. Under AlpineBits every acknowledgement waiting in
// the outbox is sent instead (SendPendingAcknowledgements), this one among them. An exchange that
// failed ("Error: ...") is kept among the pending confirmations of Kestrin's store, to be sent
// again; one that went through leaves that list. Call it outside any open unit of work: the list is
// written as one of its own.
bool ConfirmReservation(KestrinContext& context, Session& session, const QString& reservationId);

// Puts the confirmation of a reservation in the outbox (the pending confirmations), inside the
// caller's unit of work, so that a reservation written into the books always has its
// confirmation either sent or waiting to be sent. ConfirmReservation takes it out once the
// booking engine has it.
void QueueConfirmation(KestrinContext& context, Session& session, const QString& reservationId);
// The same, for a writer without the program's context; `at` orders the outbox.
void QueueConfirmationAt(Session& session, const QString& reservationId, const QDateTime& at);

// Under AlpineBits the outbox holds acknowledgements: each names a guest request as the server
// sent it (its UniqueID's Type, 14 for a reservation or a quote request, 15 for a cancellation,
// and its ID) and says whether the hotel took it or refused it (with the reason). Queued in the
// caller's unit of work; an acknowledgement already waiting for the same request is kept.
void QueueAcknowledgementAt(Session& session, const QString& reservationId, int uniqueType,
                            const QDateTime& at, const QString& refusal = QString());
// The refusal of a reservation the staff or the books turned down, queued in the caller's unit
// of work when the folder speaks AlpineBits; Velmora is told nothing of a refusal.
void QueueRefusal(KestrinContext& context, Session& session, const QString& reservationId,
                  const QString& reason);

// A confirmation the booking engine has not taken yet. Times are YYYYMMDDHHMMSS; a queued one not
// tried yet has no LastTried and 0 attempts.
struct PendingConfirmation
{
    QString NPren;
    QString firstTried;
    QString lastTried;
    qint64 attempts = 0;
    QString lastError;
};

// The pending confirmations of hotel 1, oldest first.
QList<PendingConfirmation> ListPendingConfirmations(Session& session);

struct PendingConfirmationsRun
{
    int sent = 0;         // taken by the booking engine and removed from the list
    int stillPending = 0; // failed again
};

// Sends every pending confirmation again, oldest first; the download run calls it at its start.
// Under AlpineBits: every acknowledgement waiting, in one message.
PendingConfirmationsRun SendPendingConfirmations(KestrinContext& context, Session& session);

// Sends every acknowledgement waiting in the outbox to the AlpineBits server in one message;
// what the server took leaves the outbox, what it did not stays there with the reason.
PendingConfirmationsRun SendPendingAcknowledgements(KestrinContext& context, Session& session);

} // namespace kestrin
