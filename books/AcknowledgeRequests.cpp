/*
 * Sends the AlpineBits acknowledgements waiting in the outbox (PendingConfirmations rows of type
 * 14 or 15) together in one request, then records the result. SendPendingAcknowledgements collects
 * the waiting rows oldest first and checks the handshake agreement. It then posts one form
 * carrying every item, keeps the raw answer in a new file, and reduces the exchange to a problem
 * text that is empty on success. recordOutcome then, in one deferred-durability transaction,
 * removes each sent row on success or adds an attempt and the error on failure, logging every
 * request.
 */
#include "activity/ActivityLog.h"
#include "books/ConfirmReservation.h"
#include "context/AlpineBitsLink.h"
#include "context/AnswerFile.h"
#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "web/AlpineBitsForm.h"
#include "web/AlpineBitsMessages.h"
#include "web/AlpineBitsResponse.h"
#include "web/ExchangeObserver.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AcknowledgeRequests)
};

// Pairs an outbox row's key with the acknowledgement read from that row.
struct Waiting
{
    qint64 row;
    alpinebits::Acknowledgement item;
};

QList<Waiting> waitingAcknowledgements(Session& session)
{
    QList<Waiting> waiting;
    // Only this hotel's rows of type 14 or 15, sorted by FirstTried so the oldest are sent first.
    const auto rows = session.findAll(
        tables::PendingConfirmations,
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).in(fields::UniqueType, {14, 15}),
        {fields::FirstTried});
    for (const Record& row : rows) {
        alpinebits::Acknowledgement item;
        item.id = row.text(fields::NPren);
        // Only types 14 and 15 are selected, so anything that is not 15 here is 14, a reservation.
        item.kind = row.integer(fields::UniqueType) == 15
                        ? alpinebits::Acknowledgement::Cancellation
                        : alpinebits::Acknowledgement::Reservation;
        // Refused 0 means the booking was taken; any other value is a refusal.
        // QueueAcknowledgementAt stores a single space as the reason when there is none, and
        // trimming turns that into an empty reason.
        item.taken = row.integer(fields::Refused) == 0;
        item.reason = row.text(fields::Reason).trimmed();
        waiting.append({row.rowKey(), item});
    }
    return waiting;
}

QString timeStamp(const QDateTime& when)
{
    // The same yyyyMMddHHmmss text as the outbox timestamps, so sorting the text also sorts by
    // time.
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Why the server did not take the message; empty when it did.
QString exchangeOutcome(const Exchange& exchange, QStringList& warnings)
{
    // Checks run in order: transport failure, unreadable answer, then errors or a missing success
    // flag. Warnings are gathered only on a clean success and do not count as a problem.
    if (exchange.failed)
        return alpinebits::ExchangeProblem(exchange);
    const alpinebits::Response answer =
        alpinebits::ReadResponse(exchange.bytes, QStringLiteral("OTA_NotifReportRS"));
    if (!answer.problem.isEmpty())
        return answer.problem;
    if (!answer.errors.isEmpty() || !answer.success)
        return answer.errorText();
    for (const alpinebits::Notice& warning : answer.warnings)
        warnings.append(warning.text.trimmed());
    return QString();
}

// The outbox in step with the outcome, in one unit of work, with a log entry per request.
void recordOutcome(KestrinContext& context, Session& session, const QList<Waiting>& sent,
                   const QString& problem)
{
    Transaction unit(session, Durability::Deferred);
    const QString now = timeStamp(context.now());
    for (const Waiting& w : sent) {
        // Each row is looked up again under lock by NPren and type. A row that has gone since the
        // first read is skipped.
        const auto row = session.findFirstForUpdate(
            tables::PendingConfirmations,
            Criteria().eq(fields::NPren, w.item.id).eq(fields::UniqueType, int(w.item.kind)));
        if (!row)
            continue;
        if (problem.isEmpty())
            session.remove(tables::PendingConfirmations, row->rowKey());
        else
            session.update(tables::PendingConfirmations, row->rowKey(),
                           {{fields::LastTried, now},
                            {fields::Attempts, row->integer(fields::Attempts) + 1},
                            {fields::LastError, problem}});
        const QString what =
            w.item.taken ? QStringLiteral("Presa in carico") : QStringLiteral("Rifiuto");
        // The problem text is cut to 200 characters in the log entry.
        LogActivity(session, context.now(), activity::Confirmation, w.item.id,
                    problem.isEmpty()
                        ? QStringLiteral("%1 (tipo %2) inviato al server AlpineBits e accettato")
                              .arg(what)
                              .arg(int(w.item.kind))
                        : QStringLiteral("%1 (tipo %2) non accettato, resta in sospeso: %3")
                              .arg(what)
                              .arg(int(w.item.kind))
                              .arg(problem.left(200)));
    }
    unit.commit();
}

} // namespace

PendingConfirmationsRun SendPendingAcknowledgements(KestrinContext& context, Session& session)
{
    PendingConfirmationsRun run;
    const QList<Waiting> waiting = waitingAcknowledgements(session);
    // With nothing waiting, no handshake check or request is made and the run is returned
    // untouched.
    if (waiting.isEmpty())
        return run;
    const alpinebits::HandshakeOutcome& agreement = AlpineBitsAgreement(context);
    QString problem;
    QStringList warnings;
    // A handshake problem, or a server that cannot read acknowledgements, leaves every item
    // pending with that text as the problem, and nothing is sent.
    if (!agreement.problem.isEmpty()) {
        problem = agreement.problem;
    } else if (!agreement.canRead) {
        problem = agreement.missing.join(u'\n');
    } else {
        QList<alpinebits::Acknowledgement> items;
        for (const Waiting& w : waiting)
            items.append(w.item);
        const alpinebits::Account account = AlpineBitsAccount(context);
        const AlpineBitsForm form{alpinebits::AcknowledgeAction,
                                  alpinebits::AcknowledgementRequest(items, context.now()),
                                  account.user,
                                  account.password,
                                  account.version,
                                  account.clientId};
        // The observer sees the request before it is posted.
        if (context.observer)
            context.observer->requestSent(QString::fromUtf8(form.request));
        const Exchange exchange =
            PostAlpineBitsForm(account.url, form, context.exchangeOptions(), context.observer);
        context.LastResponse = exchange.failed ? exchange.text : exchange.answerText();
        // Any answer body is kept in a new file, even one reporting an error; the lambda names
        // each copy.
        if (!exchange.bytes.isEmpty())
            KeepAnswerInNewFile(
                context,
                [&](int copy) {
                    return AlpineBitsAnswerFileName(context.now(), alpinebits::AcknowledgeAction,
                                                    copy);
                },
                exchange.bytes);
        problem = exchangeOutcome(exchange, warnings);
    }
    try {
        // If recording fails, the counts below still follow the exchange outcome.
        recordOutcome(context, session, waiting, problem);
    } catch (const StoreError& e) {
        // Still in the outbox: sent again next time, which the server takes as the same news.
        if (context.questions)
            context.questions->warn(
                Texts::tr("Le conferme per il server AlpineBits non sono state annotate: %1")
                    .arg(e.message()),
                Texts::tr("AlpineBits"));
    }
    // The items went in one request and share one outcome, so either all count as sent or all as
    // still pending.
    if (problem.isEmpty())
        run.sent = int(waiting.size());
    else
        run.stillPending = int(waiting.size());
    if (!warnings.isEmpty() && context.questions)
        context.questions->warn(
            Texts::tr("Il server AlpineBits segnala: %1").arg(warnings.join(u'\n')),
            Texts::tr("AlpineBits"));
    return run;
}

} // namespace kestrin
