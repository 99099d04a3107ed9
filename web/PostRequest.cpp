#include "web/PostRequest.h"

#include "web/ExchangeObserver.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace kestrin {

namespace {

constexpr int timeoutNumber = QNetworkReply::TimeoutError;
constexpr int narrowingNumber = 5;
constexpr int caFileNumber = QNetworkReply::SslHandshakeFailedError;

QString errorText(int number, const QString& description)
{
    return QStringLiteral("Error: %1 - %2").arg(number).arg(description);
}

// Form encoding keeps "&", "+", "=" and "%" in a value from cutting or changing the field;
// a server that decodes the form gets the request text exactly.
QByteArray formBody(const QString& body)
{
    return QByteArrayLiteral("req=") + body.toUtf8().toPercentEncoding();
}

} // namespace

NarrowedAnswer NarrowAnswer(const QString& answer)
{
    const qsizetype result = answer.indexOf(u"Result>");
    const qsizetype close = answer.indexOf(u"</");
    if (result < 0 || close < 0)
        return {true, answer};
    const qsizetype start = result + 7;
    if (close < start)
        return {false, {}};
    return {true, answer.mid(start, close - start)};
}

QString PostRequest(const QString& url, const QString& soapAction, const QString& body,
                    const ExchangeOptions& options, ExchangeObserver* observer)
{
    QNetworkRequest request{QUrl(url)};
    // Order and spelling as the booking engine has always received them; an empty SOAPAction
    // is still sent (a non-null empty value keeps the header).
    request.setRawHeader(QByteArrayLiteral("Content-Type"),
                         QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader(QByteArrayLiteral("cache-control"), QByteArrayLiteral("no-cache"));
    request.setRawHeader(QByteArrayLiteral("SOAPAction"), QByteArray("") + soapAction.toUtf8());

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.caCertificatesFile.isEmpty()) {
        const QList<QSslCertificate> extra =
            QSslCertificate::fromPath(options.caCertificatesFile, QSsl::Pem);
        if (extra.isEmpty())
            return errorText(caFileNumber, QStringLiteral("cannot read CA certificates from %1")
                                               .arg(options.caCertificatesFile));
        tls.addCaCertificates(extra);
    }
    request.setSslConfiguration(tls);

    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.post(request, formBody(body)));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(std::max(options.timeoutSeconds, 1) * 1000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (timedOut)
        return errorText(
            timeoutNumber,
            QStringLiteral("no answer from %1 within %2 s").arg(url).arg(options.timeoutSeconds));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return errorText(
            status.toInt(),
            QStringLiteral("HTTP %1 %2")
                .arg(status.toInt())
                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    if (reply->error() != QNetworkReply::NoError)
        return errorText(reply->error(), reply->errorString());

    const QString answer = QString::fromUtf8(reply->readAll());
    if (observer)
        observer->answerReceived(answer);
    const NarrowedAnswer narrowed = NarrowAnswer(answer);
    if (!narrowed.ok)
        return errorText(narrowingNumber,
                         QStringLiteral("a closing tag comes before \"Result>\" in the answer"));
    return narrowed.text;
}

} // namespace kestrin
