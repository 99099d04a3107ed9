#include "intake/DownloadReservations.h"

#include "activity/ActivityLog.h"
#include "availability/FreeRoomsSync.h"
#include "context/AlpineBitsLink.h"
#include "context/AnswerFile.h"
#include "context/KestrinContext.h"
#include "context/RoomQuestion.h"
#include "context/StaffQuestions.h"
#include "context/StaffText.h"
#include "intake/DownloadOutcome.h"
#include "intake/IntakeProblemsLog.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "web/AlpineBitsHandshake.h"
#include "web/AlpineBitsMessages.h"
#include "web/AnswerRoot.h"
#include "web/AsyncExchange.h"
#include "web/DecodeAnswer.h"
#include "web/ExchangeObserver.h"
#include "web/OtaRequest.h"
#include "web/PostRequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace kestrin {

namespace {

QString title(const KestrinContext& context)
{
    return context.speaksAlpineBits()
               ? QCoreApplication::translate("DownloadReservations", "AlpineBits")
               : QCoreApplication::translate("DownloadReservations", "Velmora");
}
// The run's entry of the activity log; a log that cannot take it (a store that is full,
// damaged or read-only) leaves it to be said where the staff and the journal read.
void logEntry(KestrinContext& context, DownloadSummary& summary, const QString& kind,
              const QString& text)
{
    try {
        Session session(context.storeConfig());
        LogActivity(session, context.now(), kind, QString(), text);
    } catch (const StoreError& e) {
        summary.notLogged.append(text + QStringLiteral(" [") + e.message() + u']');
    }
}

void reviewAndConfirm(KestrinContext& context, DownloadSummary& summary);
void prepareAlpineBitsRequest(KestrinContext& context, DownloadRun& run,
                              const std::optional<QDateTime>& start);
void prepareRequest(KestrinContext& context, DownloadRun& run);
Exchange exchangeOf(KestrinContext& context, const DownloadRun& run);

// Entries older than the kept time go at the first download of every day.
void pruneLogOncePerDay(KestrinContext& context, Session& session)
{
    const QDateTime now = context.now();
    if (context.logPrunedOn == now.date())
        return;
    PruneActivity(session, now, context.ini.LogKeepDays);
    context.logPrunedOn = now.date();
}

} // namespace

QString IntakeCountsText(const IntakeSummary& intake)
{
    QString text = QStringLiteral("%1 lette, %2 nuove, %3 già note")
                       .arg(intake.read)
                       .arg(intake.added)
                       .arg(intake.seenAgain);
    if (intake.modified > 0)
        text += QStringLiteral(", %1 modificate dopo la registrazione").arg(intake.modified);
    if (intake.cancelledAfterRegistration > 0)
        text += QStringLiteral(", %1 cancellate dopo la registrazione")
                    .arg(intake.cancelledAfterRegistration);
    if (intake.withdrawn > 0)
        text += QStringLiteral(", %1 cancellate prima della revisione").arg(intake.withdrawn);
    if (intake.requests > 0)
        text += QStringLiteral(", %1 richieste di preventivo").arg(intake.requests);
    if (!intake.notRead.isEmpty())
        text += QStringLiteral(", %1 non lette").arg(intake.notRead.size());
    if (intake.skipped > 0)
        text += QStringLiteral(", %1 scartate").arg(intake.skipped);
    return text;
}

QString ResponseFileName(const QDateTime& when, int copy, bool firstPartOnly)
{
    return QStringLiteral("Velmora/Risposta") + when.toString(QStringLiteral("yyyyMMddHHmmss")) +
           (firstPartOnly ? QStringLiteral("-troncata") : QString()) +
           (copy > 1 ? QStringLiteral("-%1").arg(copy) : QString()) + QStringLiteral(".txt");
}

DownloadSummary DownloadReservations(KestrinContext& context)
{
    const auto cleared = qScopeGuard([&context] { context.stopExchange = false; });
    DownloadRun run = BeginDownload(context);
    if (run.request)
        AnswerArrived(context, run, exchangeOf(context, run));
    EndDownload(context, run);
    return run.summary;
}

DownloadRun BeginDownload(KestrinContext& context)
{
    context.stopExchange = false;
    DownloadRun run;
    try {
        Session session(context.storeConfig());
        pruneLogOncePerDay(context, session);
        run.summary.pending = SendPendingConfirmations(context, session);
    } catch (const StoreError& e) {
        const StaffText message =
            StaffText::of("DownloadReservations",
                          QT_TRANSLATE_NOOP("DownloadReservations",
                                            "Le conferme in sospeso non sono state inviate: %1"),
                          e.message());
        context.questions->warn(message.shown, title(context));
        LogActivityQuietly(context, activity::Error, QString(), message.kept);
    }
    prepareRequest(context, run);
    return run;
}

void EndDownload(KestrinContext& context, DownloadRun& run)
{
    const auto cleared = qScopeGuard([&context] { context.stopExchange = false; });
    DownloadSummary& summary = run.summary;
    if (!summary.stopped) {
        reviewAndConfirm(context, summary);
        // What Tamsa changed in the books by itself reaches the engine within one period.
        SyncFreeRooms(context);
    }
    summary.outcome = DownloadOutcome(summary, context.now());
    if (context.observer)
        context.observer->exchangeEnded(summary.outcome);
}

namespace {

void reviewAndConfirm(KestrinContext& context, DownloadSummary& summary)
{
    // Reservations stored by earlier runs and still waiting are reviewed even when this
    // exchange failed.
    try {
        Session session(context.storeConfig());
        summary.review = ReviewNewReservations(context, session);
    } catch (const StoreError& e) {
        const StaffText message =
            StaffText::of("DownloadReservations",
                          QT_TRANSLATE_NOOP("DownloadReservations",
                                            "La revisione delle prenotazioni si è interrotta: "
                                            "%1\nLe prenotazioni non registrate saranno "
                                            "proposte di nuovo."),
                          e.message());
        context.questions->warn(message.shown, roomquestion::Title());
        LogActivityQuietly(context, activity::Error, QString(), message.kept);
    }
    // Cancellations the intake carried by withdrawing their waiting booking are confirmed now,
    // not at the next run; what fails stays in the outbox.
    if (summary.intake.withdrawn > 0) {
        try {
            Session session(context.storeConfig());
            const PendingConfirmationsRun now = SendPendingConfirmations(context, session);
            summary.pending.sent += now.sent;
            summary.pending.stillPending = now.stillPending;
        } catch (const StoreError&) {
            // Still in the outbox: the next run sends it.
        }
    }
}

// The run cannot read from the AlpineBits server: the staff are told why, and the run's log
// entry says so.
void cannotRead(KestrinContext& context, DownloadRun& run, const QString& why)
{
    run.summary.exchangeError = why;
    context.questions->warn(QCoreApplication::translate("DownloadReservations",
                                                        "Le prenotazioni non si possono scaricare "
                                                        "dal server AlpineBits: %1")
                                .arg(why),
                            QCoreApplication::translate("DownloadReservations", "AlpineBits"));
    logEntry(context, run.summary, activity::Download, QStringLiteral("Non riuscito: %1").arg(why));
}

// After the handshake (once a day), the guest requests of the hotel: those not acknowledged
// yet, or those made from `start` on.
void prepareAlpineBitsRequest(KestrinContext& context, DownloadRun& run,
                              const std::optional<QDateTime>& start)
{
    const alpinebits::HandshakeOutcome& agreement = AlpineBitsAgreement(context);
    if (!agreement.problem.isEmpty()) {
        cannotRead(context, run, agreement.problem);
        return;
    }
    // What the server does not offer is said once per handshake.
    if (!context.alpineBits.missingTold && !agreement.missing.isEmpty()) {
        context.alpineBits.missingTold = true;
        for (const QString& line : agreement.missing)
            LogActivityQuietly(context, activity::Error, QString(), line);
        if (agreement.canRead)
            context.questions->warn(
                agreement.missing.join(u'\n'),
                QCoreApplication::translate("DownloadReservations", "AlpineBits"));
    }
    if (!agreement.canRead) {
        cannotRead(context, run, agreement.missing.join(u'\n'));
        return;
    }
    const alpinebits::Account account = AlpineBitsAccount(context);
    const QByteArray xml = alpinebits::ReadRequest(account.hotelCode, start, run.requestTime);
    run.form =
        AlpineBitsForm{alpinebits::ReadAction, xml, account.user, account.password, account.version,
                       account.clientId};
    // The password travels only in the Authorization header: the request shows as it is.
    run.request = OtaRequest{QString::fromUtf8(xml), QString::fromUtf8(xml)};
    if (context.observer)
        context.observer->requestSent(run.request->shown);
}

// The request of the two-day window, shown; none when the manual day cannot be read.
void prepareRequest(KestrinContext& context, DownloadRun& run)
{
    run.summary.started = true;
    run.requestTime = context.now();
    const auto window = DownloadWindowFor(run.requestTime.date(), context.ManualDownloadDate);
    if (!window) {
        context.questions->warn(
            QCoreApplication::translate("DownloadReservations", "Data non valida: %1")
                .arg(context.ManualDownloadDate),
            title(context));
        return;
    }
    if (context.speaksAlpineBits()) {
        // A manual day asks for what was made from that day's start on, read before or not.
        prepareAlpineBitsRequest(context, run,
                                 context.ManualDownloadDate.isEmpty()
                                     ? std::nullopt
                                     : std::optional(QDateTime(window->end, QTime(0, 0))));
        return;
    }
    run.request = BuildReservationDownloadRequest(context.otaAccount(), run.requestTime,
                                                  window->start, window->end);
    if (context.observer)
        context.observer->requestSent(run.request->shown);
}

} // namespace

std::unique_ptr<AsyncExchange> DownloadExchange(KestrinContext& context, const DownloadRun& run)
{
    if (run.form)
        return std::make_unique<AsyncExchange>(context.settings.ServiceUrl, *run.form,
                                               context.exchangeOptions(), context.observer);
    return std::make_unique<AsyncExchange>(context.settings.ServiceUrl, QString(),
                                           run.request->text, context.exchangeOptions(),
                                           context.observer);
}

namespace {

Exchange exchangeOf(KestrinContext& context, const DownloadRun& run)
{
    if (run.form)
        return PostAlpineBitsForm(context.settings.ServiceUrl, *run.form, context.exchangeOptions(),
                                  context.observer);
    return PostRequestKeepingAnswer(context.settings.ServiceUrl, QString(), run.request->text,
                                    context.exchangeOptions(), context.observer);
}

} // namespace

DownloadSummary FetchReservations(KestrinContext& context)
{
    DownloadRun run;
    prepareRequest(context, run);
    if (run.request)
        AnswerArrived(context, run, exchangeOf(context, run));
    return run.summary;
}

void AnswerArrived(KestrinContext& context, DownloadRun& run, const Exchange& exchange)
{
    DownloadSummary& summary = run.summary;
    // The answer is held once, as its bytes; the last answer is what the window shows of it.
    context.LastResponse = exchange.failed || exchange.narrowed
                               ? exchange.text
                               : ShownAnswer(exchange.bytes, exchange.contentType);
    if (exchange.failed)
        summary.exchangeError = run.form ? alpinebits::ExchangeProblem(exchange) : exchange.text;
    summary.stopped = exchange.failed && context.stopExchange;

    // The answer is kept as it arrived, before anything is read from it; a failed exchange
    // without an answer keeps its error text, one too large its first part. The file is named
    // from the time it arrived.
    const QDateTime arrived = context.now();
    const bool firstPartOnly = exchange.tooLarge && !exchange.bytes.isEmpty();
    const KeptAnswer kept = KeepAnswerInNewFile(
        context,
        [&](int copy) {
            return run.form
                       ? AlpineBitsAnswerFileName(arrived, run.form->action, copy, firstPartOnly)
                       : ResponseFileName(arrived, copy, firstPartOnly);
        },
        exchange.failed && exchange.bytes.isEmpty() ? exchange.text.toUtf8() : exchange.bytes);
    if (!kept.problem.isEmpty()) {
        // Named by its folder: the file itself was not written.
        summary.answerProblem = kept.problem;
        context.questions->warn(
            QCoreApplication::translate("DownloadReservations",
                                        "La risposta non è stata salvata nella cartella %1: %2")
                .arg(QDir::toNativeSeparators(QFileInfo(kept.path).absolutePath()), kept.problem),
            title(context));
    } else {
        summary.answerFile = kept.path;
        summary.answerKept = true;
    }
    const QString keptWhere =
        summary.answerKept
            ? QStringLiteral("risposta in %1").arg(QDir::toNativeSeparators(summary.answerFile))
            : QStringLiteral("risposta non salvata: %1").arg(kept.problem);
    if (exchange.failed) {
        logEntry(context, summary, activity::Download,
                 QStringLiteral("Non riuscito: %1 (%2)").arg(summary.exchangeError, keptWhere));
        return;
    }
    // Read from the bytes as they arrived unless the exchange narrowed the answer or its
    // Content-Type names an encoding the bytes themselves do not.
    if (!exchange.narrowed && XmlReaderDecodesAlike(exchange.bytes, exchange.contentType))
        StoreAnswer(context, summary, exchange.bytes, activity::Download, keptWhere);
    else
        StoreAnswer(context, summary, exchange.answerText(), activity::Download, keptWhere);
}

template <typename Answer>
void StoreAnswer(KestrinContext& context, DownloadSummary& summary, const Answer& answer,
                 const QString& kind, const QString& keptWhere)
{
    const QDate today = context.now().date();
    const QString file = summary.answerKept
                             ? QDir::toNativeSeparators(summary.answerFile)
                             : QCoreApplication::translate("DownloadReservations", "(non salvata)");
    const auto failed = [&](const StaffText& why, const StaffText& told) {
        summary.intakeError = why.shown;
        context.questions->warn(told.shown, title(context));
        logEntry(context, summary, kind,
                 QStringLiteral("Non riuscito: %1 (%2)").arg(why.kept, keptWhere));
    };
    try {
        Session session(context.storeConfig());
        summary.intake = ParseReservations(session, answer, today,
                                           context.speaksAlpineBits() ? AnswerDialect::AlpineBits
                                                                      : AnswerDialect::Velmora,
                                           &context.ini);
        // What the intake settled by itself is acknowledged, and the free rooms it moved are
        // told, before anything is said.
        if (context.speaksAlpineBits() && summary.intake.refused.isEmpty() &&
            summary.intake.engineError.isEmpty()) {
            summary.pending.sent += SendPendingAcknowledgements(context, session).sent;
            SendFreeRoomsChanges(context, session);
        }
    } catch (const StoreError& e) {
        const StaffText why = StaffText::of(
            "DownloadReservations",
            QT_TRANSLATE_NOOP("DownloadReservations", "prenotazioni non registrate: %1"),
            e.message());
        failed(why, StaffText::of("DownloadReservations",
                                  QT_TRANSLATE_NOOP("DownloadReservations",
                                                    "Le prenotazioni scaricate non sono state "
                                                    "registrate: %1\nLa risposta resta nel file "
                                                    "%2."),
                                  e.message(), file));
        return;
    }
    if (!summary.intake.refused.isEmpty()) {
        // An answer that does not even begin as an OTA message is no reservation answer cut
        // short: it is named as what it is.
        const bool xml = IsOtaRoot(AnswerRootName(answer));
        const StaffText why =
            xml ? StaffText::of("DownloadReservations",
                                QT_TRANSLATE_NOOP("DownloadReservations",
                                                  "la risposta non è completa o non è XML "
                                                  "valido (%1)"),
                                summary.intake.refused)
                : StaffText::of(
                      "DownloadReservations",
                      QT_TRANSLATE_NOOP("DownloadReservations", "la risposta non è XML (%1)"),
                      summary.intake.refused);
        failed(why, StaffText::of("DownloadReservations",
                                  QT_TRANSLATE_NOOP("DownloadReservations",
                                                    "Errore: %1.\nNessuna prenotazione è stata "
                                                    "registrata; la risposta resta nel file %2 e "
                                                    "sarà scaricata di nuovo."),
                                  why.shown, file));
        return;
    }
    if (!summary.intake.engineError.isEmpty()) {
        // The engine answered, but with its own error instead of reservations: a failed download.
        summary.exchangeError = summary.intake.engineError;
        const StaffText message = StaffText::of(
            "DownloadReservations",
            QT_TRANSLATE_NOOP("DownloadReservations",
                              "Errore del motore di prenotazione: %1\nNessuna prenotazione è "
                              "stata registrata; la risposta resta nel file %2."),
            summary.intake.engineError, file);
        context.questions->warn(message.shown, title(context));
        logEntry(context, summary, kind,
                 QStringLiteral("Non riuscito: errore del motore di prenotazione %1 (%2)")
                     .arg(summary.intake.engineError, keptWhere));
        return;
    }
    if (summary.intake.read == 0) {
        // A well-formed document of another kind (a web server's page written as XML) holds no
        // reservation because it is no reservation answer, not because none was made.
        const QString root = AnswerRootName(answer);
        if (!IsOtaRoot(root)) {
            const StaffText why = StaffText::of(
                "DownloadReservations",
                QT_TRANSLATE_NOOP("DownloadReservations",
                                  "la risposta non è una risposta di prenotazioni (elemento "
                                  "radice <%1>)"),
                root);
            failed(why, StaffText::of("DownloadReservations",
                                      QT_TRANSLATE_NOOP("DownloadReservations",
                                                        "Errore: %1.\nLa risposta resta nel "
                                                        "file %2."),
                                      why.shown, file));
            return;
        }
    }
    LogIntakeProblems(context, summary.intake, file);
    logEntry(context, summary, kind,
             QStringLiteral("Riuscito: %1 (%2)").arg(IntakeCountsText(summary.intake), keptWhere));
    if (!summary.intake.problems.isEmpty())
        context.questions->warn(summary.intake.problems.join(u'\n'), title(context));
}

template void StoreAnswer(KestrinContext&, DownloadSummary&, const QByteArray&, const QString&,
                          const QString&);
template void StoreAnswer(KestrinContext&, DownloadSummary&, const QString&, const QString&,
                          const QString&);

} // namespace kestrin
