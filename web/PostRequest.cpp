#include "web/PostRequest.h"

#include "web/DecodeAnswer.h"
#include "web/ExchangeObserver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <memory>

Q_LOGGING_CATEGORY(webLog, "kestrin.web")

namespace kestrin {

namespace {

constexpr int timeoutNumber = QNetworkReply::TimeoutError;
constexpr int narrowingNumber = 5;
constexpr int caFileNumber = QNetworkReply::SslHandshakeFailedError;
// What Qt may hold of the answer before this thread takes it.
constexpr qint64 ReadBufferBytes = 1024 * 1024;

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

Exchange failure(int number, const QString& description)
{
    Exchange failed;
    failed.text = errorText(number, description);
    failed.failed = true;
    return failed;
}

// After the first closing tag: whether an element named Result still comes.
bool resultElementFollows(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Result")
            return true;
    }
    return false;
}

// Scheme, host and port: the server the password was meant for.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const auto defaultPort = [](const QUrl& u) {
        return u.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80;
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'g', 6);
}

} // namespace

NarrowedAnswer NarrowAnswer(const QString& answer)
{
    if (!answer.contains(u"Result"))
        return {true, answer};
    QXmlStreamReader reader(answer);
    qsizetype textStart = -1; // just after the start tag of the first Result element
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && textStart < 0 &&
            reader.name() == u"Result") {
            textStart = qsizetype(reader.characterOffset());
        } else if (token == QXmlStreamReader::EndElement) {
            if (textStart < 0)
                return resultElementFollows(reader) ? NarrowedAnswer{false, {}}
                                                    : NarrowedAnswer{true, answer};
            const qsizetype tagEnd = qsizetype(reader.characterOffset());
            if (tagEnd == textStart) // <Result/>: nothing between
                return {true, QString()};
            const qsizetype close = answer.lastIndexOf(u"</", tagEnd - 1);
            return {true, answer.mid(textStart, close - textStart)};
        }
    }
    return {true, answer};
}

Exchange PostRequestKeepingAnswer(const QString& url, const QString& soapAction,
                                  const QString& body, const ExchangeOptions& options,
                                  ExchangeObserver* observer)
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
            return failure(caFileNumber, QStringLiteral("cannot read CA certificates from %1")
                                             .arg(options.caCertificatesFile));
        tls.addCaCertificates(extra);
    }
    request.setSslConfiguration(tls);
    // Redirects are looked at one by one: only one to the same server is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);

    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.post(request, formBody(body)));
    // Qt reads the answer in a thread of its own and, unless its read buffer is bounded, keeps
    // reading while this thread is busy, so the limit below would come too late. The bound only
    // reaches that thread once the reply has started, which Qt does in a queued call: set it
    // again right after that call (setting it at once alone is lost).
    reply->setReadBufferSize(ReadBufferBytes);
    QMetaObject::invokeMethod(
        reply.get(), [r = reply.get()] { r->setReadBufferSize(ReadBufferBytes); },
        Qt::QueuedConnection);

    QEventLoop loop;
    QUrl refusedRedirect;
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        if (sameOrigin(request.url(), target)) {
            qCInfo(webLog).noquote() << "redirect followed:" << reply->url().toDisplayString()
                                     << "->" << target.toDisplayString();
            emit reply->redirectAllowed();
        } else {
            refusedRedirect = target;
            reply->abort();
        }
    });
    // The answer is read as it comes, never beyond the limit.
    const qint64 limit = std::max<qint64>(options.maxAnswerBytes, 1);
    QByteArray answer;
    qint64 announced = -1;
    bool tooLarge = false;
    const auto readSome = [&] {
        if (tooLarge)
            return;
        answer += reply->read(limit + 1 - answer.size());
        if (answer.size() > limit) {
            answer.truncate(limit);
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (length.isValid() && length.toLongLong() > limit && status.toInt() / 100 == 2) {
            announced = length.toLongLong();
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, readSome);
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer stopWatch;
    bool stopped = false;
    if (options.stop) {
        QObject::connect(&stopWatch, &QTimer::timeout, &loop, [&] {
            if (*options.stop && !stopped) {
                stopped = true;
                reply->abort();
            }
        });
        stopWatch.start(50);
    }
    deadline.start(std::max(options.timeoutSeconds, 1) * 1000);
    if (!reply->isFinished() && !(options.stop && *options.stop))
        loop.exec(options.userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    stopWatch.stop();

    if (stopped || (options.stop && *options.stop))
        return failure(QNetworkReply::OperationCanceledError,
                       QStringLiteral("stopped by the staff"));
    if (!refusedRedirect.isEmpty())
        return failure(QNetworkReply::InsecureRedirectError,
                       QStringLiteral("the server sends the request on to another server, not "
                                      "followed: %1")
                           .arg(refusedRedirect.toDisplayString()));
    if (!tooLarge && !timedOut && reply->error() == QNetworkReply::NoError)
        readSome(); // what came after the last readyRead
    if (tooLarge) {
        Exchange exchange = failure(
            AnswerTooLargeError,
            announced >= 0
                ? QStringLiteral("the answer announces %1 bytes, more than the %2 MB allowed "
                                 "(BookingEngine/MaxAnswerMB): not read")
                      .arg(announced)
                      .arg(megabytes(limit))
                : QStringLiteral("the answer is larger than the %1 MB allowed "
                                 "(BookingEngine/MaxAnswerMB): stopped after its first %1 MB")
                      .arg(megabytes(limit)));
        exchange.bytes = std::move(answer);
        exchange.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        exchange.tooLarge = true;
        return exchange;
    }

    if (timedOut)
        return failure(
            timeoutNumber,
            QStringLiteral("no answer from %1 within %2 s").arg(url).arg(options.timeoutSeconds));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return failure(
            status.toInt(),
            QStringLiteral("HTTP %1 %2")
                .arg(status.toInt())
                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    if (reply->error() != QNetworkReply::NoError)
        return failure(reply->error(), reply->errorString());

    Exchange exchange;
    exchange.bytes = std::move(answer);
    exchange.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (observer)
        observer->answerReceived(ShownAnswer(exchange.bytes, exchange.contentType));
    // Only an answer that names a Result element is decoded whole here, to narrow it.
    if (!AnswerMentions(exchange.bytes, exchange.contentType, u"Result"))
        return exchange;
    const QString whole = DecodeAnswer(exchange.bytes, exchange.contentType);
    const NarrowedAnswer narrowed = NarrowAnswer(whole);
    if (narrowed.ok) {
        // The whole answer when no element is named Result (the word was only text).
        exchange.narrowed = narrowed.text.size() != whole.size();
        if (exchange.narrowed)
            exchange.text = narrowed.text;
    } else {
        exchange.failed = true;
        exchange.text =
            errorText(narrowingNumber,
                      QStringLiteral("a closing tag comes before \"Result>\" in the answer"));
    }
    return exchange;
}

QString Exchange::answerText() const
{
    return failed || narrowed ? text : DecodeAnswer(bytes, contentType);
}

QString ShownAnswer(const QByteArray& bytes, const QByteArray& contentType)
{
    bool whole = true;
    QString shown = AnswerHead(bytes, contentType, ShownAnswerChars, &whole);
    if (!whole)
        shown += QCoreApplication::translate("PostRequest",
                                             "\n[... solo l'inizio: la risposta è di %1 byte]")
                     .arg(bytes.size());
    return shown;
}

QString PostRequest(const QString& url, const QString& soapAction, const QString& body,
                    const ExchangeOptions& options, ExchangeObserver* observer)
{
    return PostRequestKeepingAnswer(url, soapAction, body, options, observer).answerText();
}

} // namespace kestrin
