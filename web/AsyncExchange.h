#pragma once

#include "web/AlpineBitsForm.h"
#include "web/PostRequest.h"

#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestrin {

class ExchangeObserver;

// One exchange that does not wait: start() posts the request and finished() comes once, with
// what PostRequestKeepingAnswer returns, when the answer is whole or the exchange failed. The
// deadline (options.timeoutSeconds) covers the whole exchange, a slowly trickling answer too;
// stop() and options.stop end it as stopped by the staff. Nothing here waits, so a window that
// opens dialogs meanwhile cannot hold the answer back. A receiver of finished() that wants to
// delete the exchange does so with deleteLater().
class AsyncExchange : public QObject
{
    Q_OBJECT

public:
    AsyncExchange(const QString& url, const QString& soapAction, const QString& body,
                  const ExchangeOptions& options, ExchangeObserver* observer = nullptr,
                  QObject* parent = nullptr);
    // An AlpineBits exchange: the form posted as multipart/form-data, the answer kept whole
    // (never narrowed to a Result element).
    AsyncExchange(const QString& url, AlpineBitsForm form, const ExchangeOptions& options,
                  ExchangeObserver* observer = nullptr, QObject* parent = nullptr);
    ~AsyncExchange() override;

    // Posts the request; a second call does nothing. A failure found before sending (an
    // unreadable CA file, a stop already asked) still comes through finished(), from the event
    // loop, never from inside start().
    void start();
    // Stops the exchange: the answer is dropped and it ends as stopped by the staff.
    void stop();
    bool isFinished() const { return m_finished; }
    const Exchange& result() const { return m_result; }

signals:
    void finished(const kestrin::Exchange& exchange);

private:
    void readSome();
    void checkAnnouncedLength();
    void followOrRefuse(const QUrl& target);
    void finishWith(Exchange result);
    void finishFromReply();
    QNetworkReply* post();
    Exchange answered();

    QString m_url;
    QString m_soapAction;
    QString m_body;
    std::optional<AlpineBitsForm> m_form;
    ExchangeOptions m_options;
    ExchangeObserver* m_observer;
    QNetworkRequest m_request;
    QNetworkAccessManager* m_manager;
    std::unique_ptr<QNetworkReply> m_reply;
    QTimer m_deadline;
    QTimer m_stopWatch;
    QByteArray m_answer;
    QUrl m_refusedRedirect;
    qint64 m_limit;
    qint64 m_announced = -1;
    bool m_started = false;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    bool m_stopped = false;
    bool m_finished = false;
    Exchange m_result;
};

} // namespace kestrin
