#pragma once

#include "books/ConfirmReservation.h"
#include "books/ReviewNewReservations.h"
#include "intake/ParseReservations.h"
#include "web/AlpineBitsForm.h"
#include "web/ExchangeOutcome.h"
#include "web/OtaRequest.h"
#include "web/PostRequest.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kestrin {

class AsyncExchange;
struct KestrinContext;

// What one download run did.
struct DownloadSummary
{
    bool started = false; // false: another run was still going on, nothing was done
    bool stopped = false; // the staff stopped the exchange before its answer: nothing stored
    QString answerFile;   // where the answer was kept; empty when it could not be
    bool answerKept = false;
    QString answerProblem; // why the answer could not be kept in its file (the system's words)
    QString exchangeError; // the "Error: ..." text of a failed exchange
    IntakeSummary intake;
    QString intakeError;   // why nothing of the answer was stored (the staff's words)
    QStringList notLogged; // the run's log entries the activity log could not take, and why
    PendingConfirmationsRun pending; // confirmations sent again before the exchange
    ReviewSummary review;
    ExchangeOutcome outcome; // the run's result as the staff read it
};

// One whole download run: the confirmations still pending are sent again, the reservations are
// fetched and stored (FetchReservations), and the staff review the new ones.
// Callers that can start runs while one is going on (the timer) go through RunDownload.
DownloadSummary DownloadReservations(KestrinContext& context);

// A download run in steps, for a caller that waits for the answer without blocking (the main
// window): BeginDownload, the exchange of its request (DownloadExchange), AnswerArrived,
// EndDownload. DownloadReservations is these steps
// with the exchange waited for; the effects come in the same order.
struct DownloadRun
{
    DownloadSummary summary;
    // None: the manual day cannot be read, or the AlpineBits server cannot be read from; nothing
    // is sent.
    std::optional<OtaRequest> request;
    std::optional<AlpineBitsForm> form; // the request as it travels, under AlpineBits
    QDateTime requestTime;
};
// The confirmations still pending are sent again and the request is made and shown.
DownloadRun BeginDownload(KestrinContext& context);
// The exchange of the run's request, not started yet.
std::unique_ptr<AsyncExchange> DownloadExchange(KestrinContext& context, const DownloadRun& run);
// The answer (or the failure) of the run's exchange is kept in its file and stored.
void AnswerArrived(KestrinContext& context, DownloadRun& run, const Exchange& exchange);
// The staff review the new reservations (unless the staff stopped the exchange), withdrawn
// ones are confirmed, and the run's outcome is told to the observer.
void EndDownload(KestrinContext& context, DownloadRun& run);

// Asks the booking engine for the reservations of the day before and the day (today, or the
// manual download date of the context), keeps the answer as it arrived in a file of its own
// (ResponseFileName), and stores the reservations it holds. Under AlpineBits: the guest
// requests not yet acknowledged (those made from the manual date on), after a handshake when
// none was made today; the answer kept as AlpineBitsAnswerFileName names it. Problems are told to
// the staff; nothing that arrived is lost: an answer that cannot be kept in its file is still
// stored, and an answer that is not whole stays in its file, stores nothing and is fetched again
// next run.
DownloadSummary FetchReservations(KestrinContext& context);

// Stores the reservations of an answer (its bytes as they arrived, a QByteArray, or its decoded
// text, a QString), tells the staff what failed, and writes the run's entry of the activity log
// of `kind` after the intake: "Riuscito: " and its counts, or "Non riuscito: " and why, each
// followed by keptWhere. What failed goes to summary.intakeError (the engine's own errors to
// exchangeError), entries the log could not take to notLogged.
template <typename Answer>
void StoreAnswer(KestrinContext& context, DownloadSummary& summary, const Answer& answer,
                 const QString& kind, const QString& keptWhere);

// "3 lette, 2 nuove, 1 già note", as the log and the staff read an intake's counts.
QString IntakeCountsText(const IntakeSummary& intake);

// The answer file of a moment, relative to the working folder: "Velmora/Risposta" +
// yyyyMMddHHmmss + ".txt"; copies 2, 3, ... of the same second end in "-2.txt", "-3.txt", ...
// The first part of an answer too large to read whole is kept as "-troncata" before those.
QString ResponseFileName(const QDateTime& when, int copy = 1, bool firstPartOnly = false);

} // namespace kestrin
