/*
 * Turns the end of an exchange into words for the staff. OutcomeAt puts the hour and minute of a
 * moment before a text. CountedText picks the singular or plural word for a count.
 * PlainExchangeError takes the number and description out of an "Error: N - description" text and
 * maps them to a short sentence. Texts exists only to give tr() the context name
 * PlainExchangeError.
 */
#include "web/ExchangeOutcome.h"

#include "web/PostRequest.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QRegularExpression>

namespace kestrin {

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PlainExchangeError)
};
} // namespace

// The word depends on n == 1 alone, so zero takes the plural: CountedText(0, "nuova", "nuove")
// gives "0 nuove".
QString CountedText(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(
        QCoreApplication::translate("CountedText", n == 1 ? one : many));
}

ExchangeOutcome OutcomeAt(const QDateTime& when, bool failed, const QString& text)
{
    return {when, failed,
            when.toString(QStringLiteral("HH:mm")) + QStringLiteral(" \u2014 ") + text};
}

QString PlainExchangeError(const QString& errorText)
{
    // DotMatchesEverythingOption lets the description run over line breaks. Any text not of this
    // form comes back as the generic "errore:" line, with its blanks simplified.
    static const QRegularExpression pattern(QStringLiteral("^Error: (-?\\d+) - (.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(errorText);
    if (!match.hasMatch())
        return Texts::tr("errore: %1").arg(errorText.simplified());
    const int number = match.captured(1).toInt();
    const QString description = match.captured(2).simplified();
    // For an HTTP status the number is the status itself, so its description's prefix marks it.
    // "Error: 403 - HTTP 403 ..." reads as the password refused, and any other status as an error
    // that quotes the description.
    if (description.startsWith(QStringLiteral("HTTP "))) {
        if (number == 401 || number == 403)
            return Texts::tr("password rifiutata dal motore di prenotazione");
        return Texts::tr("il motore di prenotazione ha risposto con un errore (%1)")
            .arg(description);
    }
    switch (number) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return Texts::tr("motore di prenotazione non raggiungibile");
    case QNetworkReply::TimeoutError:
        return Texts::tr("tempo scaduto: il motore di prenotazione non ha risposto");
    case QNetworkReply::OperationCanceledError:
        return Texts::tr("scarico fermato");
    case QNetworkReply::SslHandshakeFailedError:
        return Texts::tr("connessione sicura non riuscita (certificato)");
    case QNetworkReply::AuthenticationRequiredError:
        return Texts::tr("password rifiutata dal motore di prenotazione");
    case QNetworkReply::InsecureRedirectError:
        // The description ends with the address the server named.
        return Texts::tr("il motore di prenotazione rimanda a un altro server, non seguito: %1")
            .arg(description.section(u' ', -1));
    case AnswerTooLargeError:
        return Texts::tr("risposta troppo grande dal motore di prenotazione, oltre il limite di "
                         "BookingEngine/MaxAnswerMB in Kestrin.ini");
    // Any number not listed, such as 399 for an answer that is not valid HTTP, falls here with its
    // description in brackets.
    default:
        return Texts::tr("risposta non valida dal motore di prenotazione (%1)").arg(description);
    }
}

} // namespace kestrin
