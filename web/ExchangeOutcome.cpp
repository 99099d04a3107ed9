#include "web/ExchangeOutcome.h"

#include <QNetworkReply>
#include <QRegularExpression>

namespace kestrin {

QString CountedText(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

ExchangeOutcome OutcomeAt(const QDateTime& when, bool failed, const QString& text)
{
    return {when, failed,
            when.toString(QStringLiteral("HH:mm")) + QStringLiteral(" \u2014 ") + text};
}

QString PlainExchangeError(const QString& errorText)
{
    static const QRegularExpression pattern(QStringLiteral("^Error: (-?\\d+) - (.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(errorText);
    if (!match.hasMatch())
        return QStringLiteral("errore: %1").arg(errorText.simplified());
    const int number = match.captured(1).toInt();
    const QString description = match.captured(2).simplified();
    if (description.startsWith(QStringLiteral("HTTP "))) {
        if (number == 401 || number == 403)
            return QStringLiteral("password rifiutata dal motore di prenotazione");
        return QStringLiteral("il motore di prenotazione ha risposto con un errore (%1)")
            .arg(description);
    }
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

} // namespace kestrin
