/*
 * Turns the results of booking-engine exchanges into one-line status texts for the staff. Each
 * text starts with the time as HH:mm and a dash, and each outcome is marked failed or not.
 * PlainExchangeError maps raw error texts of the form "Error: N - text" to short Italian messages.
 * The download and room-list outcomes report the first problem that applies and otherwise fall
 * back to counts.
 */
#include "app/ExchangeOutcome.h"

#include "intake/DownloadReservations.h"
#include "web/RoomList.h"

#include <QNetworkReply>
#include <QRegularExpression>

namespace kestrin {

namespace {

const QString Dash = QStringLiteral(" \u2014 ");

// The singular is used only for exactly 1, so counted(0, "nuova", "nuove") gives "0 nuove".
QString counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

ExchangeOutcome outcome(const QDateTime& when, bool failed, const QString& text)
{
    return {when, failed, when.toString(QStringLiteral("HH:mm")) + Dash + text};
}

} // namespace

QString PlainExchangeError(const QString& errorText)
{
    // DotMatchesEverything lets the description run over several lines; it is simplified after the
    // match.
    static const QRegularExpression pattern(QStringLiteral("^Error: (-?\\d+) - (.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(errorText);
    // Text not in that form is passed on whole, with its whitespace collapsed.
    if (!match.hasMatch())
        return QStringLiteral("errore: %1").arg(errorText.simplified());
    const int number = match.captured(1).toInt();
    const QString description = match.captured(2).simplified();
    // For an HTTP description, the status number decides: 401 and 403 become a rejected password,
    // and anything else shows the description. For example, "Error: 403 - HTTP 403" gives the
    // password message.
    if (description.startsWith(QStringLiteral("HTTP "))) {
        if (number == 401 || number == 403)
            return QStringLiteral("password rifiutata dal motore di prenotazione");
        return QStringLiteral("il motore di prenotazione ha risposto con un errore (%1)")
            .arg(description);
    }
    // Otherwise the number is read as a QNetworkReply::NetworkError. Several kinds of network
    // failure share one message, and numbers not listed show the description.
    switch (number) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("motore di prenotazione non raggiungibile");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("tempo scaduto: il motore di prenotazione non ha risposto");
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("scarico fermato");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("connessione sicura non riuscita (certificato)");
    case QNetworkReply::AuthenticationRequiredError:
        return QStringLiteral("password rifiutata dal motore di prenotazione");
    default:
        return QStringLiteral("risposta non valida dal motore di prenotazione (%1)")
            .arg(description);
    }
}

ExchangeOutcome DownloadOutcome(const DownloadSummary& summary, const QDateTime& when)
{
    // The checks run in order and the first that applies wins: stopped, then exchange error, then
    // refused answer, then the counts.
    if (summary.stopped)
        return outcome(when, true, QStringLiteral("scarico fermato, nulla di nuovo registrato"));
    if (!summary.exchangeError.isEmpty())
        return outcome(when, true, PlainExchangeError(summary.exchangeError));
    if (!summary.intake.refused.isEmpty())
        return outcome(when, true, QStringLiteral("risposta incompleta, sarà scaricata di nuovo"));
    QString text = counted(summary.intake.read, "letta", "lette") + QStringLiteral(", ") +
                   counted(summary.intake.added, "nuova", "nuove") + QStringLiteral(", ") +
                   counted(summary.review.cancellations, "cancellazione", "cancellazioni");
    if (summary.intake.skipped > 0)
        text += QStringLiteral(", ") + counted(summary.intake.skipped, "scartata", "scartate");
    // The count line is marked failed only when some reservations were skipped. For example, 2
    // read, 1 added and 0 cancellations gives "2 lette, 1 nuova, 0 cancellazioni".
    return outcome(when, summary.intake.skipped > 0, text);
}

ExchangeOutcome RoomListOutcome(const RoomListSummary& summary, const QDateTime& when)
{
    if (!summary.exchangeError.isEmpty())
        return outcome(when, true,
                       QStringLiteral("tipi di camera: ") +
                           PlainExchangeError(summary.exchangeError));
    if (!summary.stored)
        return outcome(when, true, QStringLiteral("tipi di camera non registrati"));
    // Problems mark the outcome failed while the text still shows the counts.
    return outcome(when, !summary.problems.isEmpty(),
                   QStringLiteral("tipi di camera: %1, %2")
                       .arg(counted(summary.listed, "letto", "letti"),
                            counted(summary.added, "nuovo", "nuovi")));
}

} // namespace kestrin
