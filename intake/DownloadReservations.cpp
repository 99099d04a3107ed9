#include "intake/DownloadReservations.h"

#include "app/KestrinContext.h"
#include "app/StaffQuestions.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "web/ExchangeObserver.h"
#include "web/OtaRequest.h"
#include "web/PostRequest.h"

#include <QDir>
#include <QSaveFile>

namespace kestrin {

namespace {

const QString Title = QStringLiteral("Velmora");

// Writes the answer and a CR LF; the folder "Velmora" is made when missing.
std::optional<QString> keepAnswer(const QString& path, const QString& answer)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("la cartella non si può creare");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(answer.toUtf8() + "\r\n");
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

QString ResponseFileName(const QDateTime& when)
{
    return QStringLiteral("Velmora/Risposta") + when.toString(QStringLiteral("yyyyMMddHHmm")) +
           QStringLiteral(".txt");
}

DownloadSummary DownloadReservations(KestrinContext& context)
{
    PendingConfirmationsRun pending;
    try {
        Session session(context.storeConfig());
        pending = SendPendingConfirmations(context, session);
    } catch (const StoreError& e) {
        context.questions->warn(
            QStringLiteral("Le conferme in sospeso non sono state inviate: %1").arg(e.message()),
            Title);
    }
    DownloadSummary summary = FetchReservations(context);
    summary.pending = pending;
    // Reservations stored by earlier runs and still waiting are reviewed even when this
    // exchange failed.
    try {
        Session session(context.storeConfig());
        summary.review = ReviewNewReservations(context, session);
    } catch (const StoreError& e) {
        context.questions->warn(
            QStringLiteral("La revisione delle prenotazioni si è interrotta: %1\n"
                           "Le prenotazioni non registrate saranno proposte di nuovo.")
                .arg(e.message()),
            QStringLiteral("Prenotazioni on-line"));
    }
    return summary;
}

DownloadSummary FetchReservations(KestrinContext& context)
{
    DownloadSummary summary;
    summary.started = true;

    const QDateTime requestTime = context.now();
    const auto window = DownloadWindowFor(requestTime.date(), context.ManualDownloadDate);
    if (!window) {
        context.questions->warn(
            QStringLiteral("Data non valida: %1").arg(context.ManualDownloadDate), Title);
        return summary;
    }
    const OtaRequest request = BuildReservationDownloadRequest(context.otaAccount(), requestTime,
                                                               window->start, window->end);
    if (context.observer)
        context.observer->requestSent(request.shown);
    context.LastResponse = PostRequest(context.settings.ServiceUrl, QString(), request.text,
                                       context.exchangeOptions(), context.observer);
    if (context.LastResponse.startsWith(QStringLiteral("Error: ")))
        summary.exchangeError = context.LastResponse;

    // The file is named from the time the answer arrived.
    summary.answerFile = context.filePath(ResponseFileName(context.now()));
    if (const auto problem = keepAnswer(summary.answerFile, context.LastResponse)) {
        context.questions->warn(QStringLiteral("Impossibile salvare la risposta nel file %1: %2")
                                    .arg(QDir::toNativeSeparators(summary.answerFile), *problem),
                                Title);
    } else {
        summary.answerKept = true;
    }

    try {
        Session session(context.storeConfig());
        summary.intake = ParseReservations(session, context.LastResponse, requestTime.date());
    } catch (const StoreError& e) {
        context.questions->warn(
            QStringLiteral("Le prenotazioni scaricate non sono state registrate: %1\n"
                           "La risposta resta nel file %2.")
                .arg(e.message(), QDir::toNativeSeparators(summary.answerFile)),
            Title);
        return summary;
    }
    if (!summary.intake.problems.isEmpty())
        context.questions->warn(summary.intake.problems.join(u'\n'), Title);
    return summary;
}

} // namespace kestrin
