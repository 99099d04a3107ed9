/*
 * Keeps an outbox of confirmations owed to the booking server in PendingConfirmations and sends
 * them. On a plain OTA link, ConfirmReservation posts one confirmation, keeps the answer and
 * records the outcome. On an AlpineBits link every send goes through SendPendingAcknowledgements,
 * and queued rows carry type 14 or 15 plus an optional refusal. The queue functions add a row only
 * when none exists for the same reservation (and type), and SendPendingConfirmations works through
 * the list oldest first.
 */
#include "books/ConfirmReservation.h"

#include "activity/ActivityLog.h"
#include "context/AnswerFile.h"
#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "web/ExchangeObserver.h"
#include "web/OtaRequest.h"
#include "web/PostRequest.h"

#include <QCoreApplication>
#include <QFile>

namespace kestrin {

namespace {

const QString ConfirmationPath = QStringLiteral("/otaserver/confirmReservation.php");
const QString AnswerFile = QStringLiteral("Prenotazioni.xml");

QString timeStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

Criteria pendingOf(const QString& reservationId)
{
    return Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::NPren, reservationId);
}

// The outbox row of a reservation; `tried` when it records an exchange that failed.
Fields outboxRow(const QString& reservationId, const QString& now, bool tried, const QString& error)
{
    // A queued row has FirstTried set, zero attempts, and a single space in LastTried and
    // LastError. A row written after a failed try has both timestamps equal and one attempt.
    return {{fields::NumeroHotel, tables::HotelNumber},
            {fields::NPren, reservationId},
            {fields::FirstTried, now},
            {fields::LastTried, tried ? now : QStringLiteral(" ")},
            {fields::Attempts, tried ? 1 : 0},
            {fields::LastError, tried ? error : QStringLiteral(" ")}};
}

// Keeps the list in step with the outcome of one exchange. Not waited for on the disk: a power
// cut that undoes it leaves the confirmation in the list, and the next run sends it again.
void recordOutcome(KestrinContext& context, Session& session, const QString& reservationId,
                   bool taken)
{
    Transaction unit(session, Durability::Deferred);
    const auto row =
        session.findFirstForUpdate(tables::PendingConfirmations, pendingOf(reservationId));
    const QString now = timeStamp(context.now());
    // Taken with no row means there is nothing to remove. When not taken, an existing row gains an
    // attempt and the response as its error. Without a row, one is created already counting one
    // attempt, so a failed direct confirmation is queued to be retried.
    if (taken) {
        if (row)
            session.remove(tables::PendingConfirmations, row->rowKey());
    } else if (row) {
        session.update(tables::PendingConfirmations, row->rowKey(),
                       {{fields::LastTried, now},
                        {fields::Attempts, row->integer(fields::Attempts) + 1},
                        {fields::LastError, context.LastResponse}});
    } else {
        session.insert(tables::PendingConfirmations,
                       outboxRow(reservationId, now, true, context.LastResponse));
    }
    LogActivity(session, context.now(), activity::Confirmation, reservationId,
                taken ? QStringLiteral("Conferma inviata e accettata")
                      : QStringLiteral("Conferma non accettata, resta in sospeso: %1")
                            .arg(context.LastResponse.left(200)));
    unit.commit();
}

void warnStaff(KestrinContext& context, const QString& message)
{
    if (context.questions)
        context.questions->warn(message,
                                QCoreApplication::translate("ConfirmReservation", "Velmora"));
}

} // namespace

bool ConfirmReservation(KestrinContext& context, Session& session, const QString& reservationId)
{
    // On AlpineBits the reservation is not sent on its own: every waiting acknowledgement goes,
    // and success means none is left pending.
    if (context.speaksAlpineBits())
        return SendPendingAcknowledgements(context, session).stillPending == 0;
    const OtaRequest request =
        BuildConfirmationRequest(context.otaAccount(), context.now(), reservationId);
    if (context.observer)
        context.observer->requestSent(request.shown);
    context.LastResponse =
        PostRequest(OtaServiceUrl(context.ini.OtaBaseUrl, ConfirmationPath), QString(),
                    request.text, context.exchangeOptions(), context.observer);
    // Success is judged only from the response text: anything not starting with "Error: " counts
    // as taken.
    const bool taken = !context.LastResponse.startsWith(QStringLiteral("Error: "));
    // The answer is kept in a file only when a questions channel is present.
    if (context.questions)
        KeepLastAnswer(context, AnswerFile);
    try {
        recordOutcome(context, session, reservationId, taken);
    } catch (const StoreError& e) {
        // A recording failure is reported only when the send failed, because only then is the
        // retry lost. A taken confirmation left in the list is simply sent again.
        if (!taken)
            warnStaff(context,
                      QCoreApplication::translate("ConfirmReservation",
                                                  "La conferma della prenotazione %1 non è "
                                                  "andata a buon fine e non è stato possibile "
                                                  "annotarla per ripeterla: %2")
                          .arg(reservationId, e.message()));
    }
    return taken;
}

void QueueConfirmation(KestrinContext& context, Session& session, const QString& reservationId)
{
    if (!context.speaksAlpineBits()) {
        QueueConfirmationAt(session, reservationId, context.now());
        return;
    }
    // A cancellation names its reservation by the same ID, with Type 15.
    const auto row = session.findFirst(
        tables::Reservations, Criteria().eq(fields::NPren, reservationId), {fields::Status});
    // Status "Cancelled" gives acknowledgement type 15; a missing row or any other status gives
    // 14.
    const bool cancellation = row && row->text(fields::Status).trimmed() == u"Cancelled";
    QueueAcknowledgementAt(session, reservationId, cancellation ? 15 : 14, context.now());
}

void QueueRefusal(KestrinContext& context, Session& session, const QString& reservationId,
                  const QString& reason)
{
    // Refusals are queued only on AlpineBits; on a plain OTA link nothing happens.
    if (!context.speaksAlpineBits())
        return;
    const auto row = session.findFirst(
        tables::Reservations, Criteria().eq(fields::NPren, reservationId), {fields::Status});
    const bool cancellation = row && row->text(fields::Status).trimmed() == u"Cancelled";
    QueueAcknowledgementAt(session, reservationId, cancellation ? 15 : 14, context.now(), reason);
}

void QueueAcknowledgementAt(Session& session, const QString& reservationId, int uniqueType,
                            const QDateTime& at, const QString& refusal)
{
    Transaction unit(session);
    // Keyed on reservation and type, so a reservation's acknowledgement and its cancellation's can
    // wait side by side. A second queue of the same pair is ignored, including a refusal queued
    // over a waiting acceptance.
    const Criteria same = pendingOf(reservationId).eq(fields::UniqueType, uniqueType);
    if (!session.findFirstForUpdate(tables::PendingConfirmations, same)) {
        Fields row = outboxRow(reservationId, timeStamp(at), false, QString());
        // A null refusal means accepted (Refused 0). An empty but non-null refusal still counts as
        // a refusal and is stored with a single space as its reason.
        row.set(fields::UniqueType, uniqueType)
            .set(fields::Refused, refusal.isNull() ? 0 : 1)
            .set(fields::Reason, refusal.isEmpty() ? QStringLiteral(" ") : refusal);
        session.insert(tables::PendingConfirmations, row);
    }
    unit.commit();
}

void QueueConfirmationAt(Session& session, const QString& reservationId, const QDateTime& at)
{
    Transaction unit(session);
    // Any waiting row for the reservation, whatever its type, stops a second one from being added.
    if (!session.findFirstForUpdate(tables::PendingConfirmations, pendingOf(reservationId)))
        session.insert(tables::PendingConfirmations,
                       outboxRow(reservationId, timeStamp(at), false, QString()));
    unit.commit();
}

QList<PendingConfirmation> ListPendingConfirmations(Session& session)
{
    QList<PendingConfirmation> pending;
    // Sorted by FirstTried, whose yyyyMMddHHmmss text puts the oldest first.
    const auto rows = session.findAll(tables::PendingConfirmations,
                                      Criteria().eq(fields::NumeroHotel, tables::HotelNumber),
                                      {fields::FirstTried});
    for (const Record& row : rows)
        pending.append({row.text(fields::NPren), row.text(fields::FirstTried),
                        row.text(fields::LastTried), row.integer(fields::Attempts),
                        row.text(fields::LastError)});
    return pending;
}

PendingConfirmationsRun SendPendingConfirmations(KestrinContext& context, Session& session)
{
    if (context.speaksAlpineBits())
        return SendPendingAcknowledgements(context, session);
    PendingConfirmationsRun run;
    // Each pending row is sent in its own request; a failure counts it as still pending and the
    // loop moves on.
    for (const PendingConfirmation& pending : ListPendingConfirmations(session)) {
        if (ConfirmReservation(context, session, pending.NPren))
            ++run.sent;
        else
            ++run.stillPending;
    }
    return run;
}

} // namespace kestrin
