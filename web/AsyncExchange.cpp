#include "web/AsyncExchange.h"

#include "web/DecodeAnswer.h"
#include "web/ExchangeObserver.h"

#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

Q_LOGGING_CATEGORY(webLog, "kestrin.web")

namespace kestrin {

namespace {

constexpr int timeoutNumber = QNetworkReply::TimeoutError;
constexpr int narrowingNumber = 5;
constexpr int caFileNumber = QNetworkReply::SslHandshakeFailedError;
// What Qt may hold of the answer before this thread takes it.
constexpr qint64 ReadBufferBytes = 1024 * 1024;
// How often options.stop is looked at.
constexpr int StopWatchMs = 50;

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

AsyncExchange::AsyncExchange(const QString& url, const QString& soapAction, const QString& body,
                             const ExchangeOptions& options, ExchangeObserver* observer,
                             QObject* parent)
    : QObject(parent), m_url(url), m_soapAction(soapAction), m_body(body), m_options(options),
      m_observer(observer), m_request{QUrl(url)}, m_manager(new QNetworkAccessManager(this)),
      m_limit(std::max<qint64>(options.maxAnswerBytes, 1))
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
    connect(&m_stopWatch, &QTimer::timeout, this, [this] {
        if (m_options.stop && *m_options.stop)
            stop();
    });
}

AsyncExchange::AsyncExchange(const QString& url, AlpineBitsForm form,
                             const ExchangeOptions& options, ExchangeObserver* observer,
                             QObject* parent)
    : AsyncExchange(url, QString(), QString(), options, observer, parent)
{
    m_form = std::move(form);
}

AsyncExchange::~AsyncExchange()
{
    if (m_reply)
        m_reply->disconnect(this);
}

void AsyncExchange::start()
{
    if (m_started)
        return;
    m_started = true;
    const auto failBeforeSending = [this](Exchange failed) {
        QMetaObject::invokeMethod(
            this, [this, failed] { finishWith(failed); }, Qt::QueuedConnection);
    };
    if (m_options.stop && *m_options.stop) {
        m_stopped = true;
        failBeforeSending(
            failure(QNetworkReply::OperationCanceledError, QStringLiteral("stopped by the staff")));
        return;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_options.caCertificatesFile.isEmpty()) {
        const QList<QSslCertificate> extra =
            QSslCertificate::fromPath(m_options.caCertificatesFile, QSsl::Pem);
        if (extra.isEmpty()) {
            failBeforeSending(
                failure(caFileNumber, QStringLiteral("cannot read CA certificates from %1")
                                          .arg(m_options.caCertificatesFile)));
            return;
        }
        tls.addCaCertificates(extra);
    }
    m_request.setSslConfiguration(tls);
    // Redirects are looked at one by one: only one to the same server is followed.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::UserVerifiedRedirectPolicy);

    m_reply.reset(post());
    QNetworkReply* reply = m_reply.get();
    // Qt reads the answer in a thread of its own and, unless its read buffer is bounded, keeps
    // reading while this thread is busy, so the limit below would come too late. The bound only
    // reaches that thread once the reply has started, which Qt does in a queued call: set it
    // again right after that call (setting it at once alone is lost).
    reply->setReadBufferSize(ReadBufferBytes);
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(ReadBufferBytes); }, Qt::QueuedConnection);

    connect(reply, &QNetworkReply::redirected, this, &AsyncExchange::followOrRefuse);
    connect(reply, &QNetworkReply::metaDataChanged, this, &AsyncExchange::checkAnnouncedLength);
    connect(reply, &QNetworkReply::readyRead, this, &AsyncExchange::readSome);
    connect(reply, &QNetworkReply::finished, this, &AsyncExchange::finishFromReply);
    if (m_options.stop)
        m_stopWatch.start(StopWatchMs);
    m_deadline.start(std::max(m_options.timeoutSeconds, 1) * 1000);
}

QNetworkReply* AsyncExchange::post()
{
    if (m_form) {
        m_form->addHeaders(m_request);
        QHttpMultiPart* body = m_form->body();
        QNetworkReply* reply = m_manager->post(m_request, body);
        body->setParent(reply);
        return reply;
    }
    // Order and spelling as the booking engine has always received them; an empty SOAPAction
    // is still sent (a non-null empty value keeps the header).
    m_request.setRawHeader(QByteArrayLiteral("Content-Type"),
                           QByteArrayLiteral("application/x-www-form-urlencoded"));
    m_request.setRawHeader(QByteArrayLiteral("cache-control"), QByteArrayLiteral("no-cache"));
    m_request.setRawHeader(QByteArrayLiteral("SOAPAction"), QByteArray("") + m_soapAction.toUtf8());
    return m_manager->post(m_request, formBody(m_body));
}

void AsyncExchange::stop()
{
    if (!m_started || m_finished || m_stopped)
        return;
    m_stopped = true;
    if (m_reply)
        m_reply->abort();
}

void AsyncExchange::followOrRefuse(const QUrl& target)
{
    if (sameOrigin(m_request.url(), target)) {
        qCInfo(webLog).noquote() << "redirect followed:" << m_reply->url().toDisplayString() << "->"
                                 << target.toDisplayString();
        emit m_reply->redirectAllowed();
    } else {
        m_refusedRedirect = target;
        m_reply->abort();
    }
}

// The answer is read as it comes, never beyond the limit.
void AsyncExchange::readSome()
{
    if (m_tooLarge)
        return;
    m_answer += m_reply->read(m_limit + 1 - m_answer.size());
    if (m_answer.size() > m_limit) {
        m_answer.truncate(m_limit);
        m_tooLarge = true;
        m_reply->abort();
    }
}

void AsyncExchange::checkAnnouncedLength()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (length.isValid() && length.toLongLong() > m_limit && status.toInt() / 100 == 2) {
        m_announced = length.toLongLong();
        m_tooLarge = true;
        m_reply->abort();
    }
}

void AsyncExchange::finishWith(Exchange result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline.stop();
    m_stopWatch.stop();
    if (m_reply)
        m_reply->disconnect(this);
    m_result = std::move(result);
    emit finished(m_result);
}

void AsyncExchange::finishFromReply()
{
    if (m_stopped || (m_options.stop && *m_options.stop)) {
        finishWith(
            failure(QNetworkReply::OperationCanceledError, QStringLiteral("stopped by the staff")));
        return;
    }
    if (!m_refusedRedirect.isEmpty()) {
        finishWith(failure(QNetworkReply::InsecureRedirectError,
                           QStringLiteral("the server sends the request on to another server, "
                                          "not followed: %1")
                               .arg(m_refusedRedirect.toDisplayString())));
        return;
    }
    if (!m_tooLarge && !m_timedOut && m_reply->error() == QNetworkReply::NoError)
        readSome(); // what came after the last readyRead
    if (m_tooLarge) {
        Exchange exchange = failure(
            AnswerTooLargeError,
            m_announced >= 0
                ? QStringLiteral("the answer announces %1 bytes, more than the %2 MB allowed "
                                 "(BookingEngine/MaxAnswerMB): not read")
                      .arg(m_announced)
                      .arg(megabytes(m_limit))
                : QStringLiteral("the answer is larger than the %1 MB allowed "
                                 "(BookingEngine/MaxAnswerMB): stopped after its first %1 MB")
                      .arg(megabytes(m_limit)));
        exchange.bytes = std::move(m_answer);
        exchange.contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        exchange.tooLarge = true;
        finishWith(std::move(exchange));
        return;
    }
    if (m_timedOut) {
        finishWith(failure(timeoutNumber, QStringLiteral("no answer from %1 within %2 s")
                                              .arg(m_url)
                                              .arg(m_options.timeoutSeconds)));
        return;
    }
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        finishWith(failure(
            status.toInt(),
            QStringLiteral("HTTP %1 %2")
                .arg(status.toInt())
                .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        finishWith(failure(m_reply->error(), m_reply->errorString()));
        return;
    }
    finishWith(answered());
}

// A whole answer, narrowed to its Result element when it has one.
Exchange AsyncExchange::answered()
{
    Exchange exchange;
    exchange.bytes = std::move(m_answer);
    exchange.contentType = m_reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (m_observer)
        m_observer->answerReceived(ShownAnswer(exchange.bytes, exchange.contentType));
    // Only an answer that names a Result element is decoded whole here, to narrow it.
    if (m_form || !AnswerMentions(exchange.bytes, exchange.contentType, u"Result"))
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

} // namespace kestrin
