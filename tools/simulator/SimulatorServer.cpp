/*
 * Each request is recorded first, then its answer is built from the fixtures, then it is delivered
 * according to the configured fault: as built, as a 500, late, cut short, as junk bytes or not at
 * all. Recording comes before delivery, so the record holds every request whatever the client
 * receives. The answer is built in every mode, even those that then discard it.
 */
#include "SimulatorServer.h"

#include "FormFields.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace kestrin::simulator {

namespace {

// The socket is the timer's context object, so the call is dropped if the socket is destroyed
// first.
void closeSoon(QTcpSocket* socket)
{
    // After the server's own handling of the request has returned.
    QTimer::singleShot(0, socket, [socket] { socket->disconnectFromHost(); });
}

} // namespace

SimulatorServer::SimulatorServer(const SimulatorConfig& config, QString scheme,
                                 RequestRecorder* recorder)
    : m_config(config), m_scheme(std::move(scheme)), m_recorder(recorder), m_answers(config)
{}

bool SimulatorServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    RecordedRequest received;
    received.scheme = m_scheme;
    // Takes the enum key's name and upper-cases it; for example, the key "Post" becomes "POST".
    received.method =
        QString::fromLatin1(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                static_cast<int>(request.method())))
            .toUpper();
    received.path = request.url().path();
    received.headers = request.headers();
    received.body = request.body();
    // Null when the body has no "req" field; hasReq records that difference.
    received.req = FormFieldValue(received.body, QByteArrayLiteral("req"));
    received.hasReq = !received.req.isNull();
    // A failure to record only warns; the request is still answered.
    if (m_recorder && !m_recorder->record(received))
        qWarning("velmora-simulator: cannot record the request in %s",
                 qPrintable(m_config.recordDir));

    // Gets the decoded form field, not the raw body.
    const Answer built = m_answers.answerFor(received.path, received.req);
    switch (m_config.fault) {
    case Fault::None:
        answer(request, socket, built);
        break;
    case Fault::Http500:
        answer(request, socket, {500, QByteArrayLiteral("simulated server failure\n")});
        break;
    case Fault::Delay: {
        // The responder is move-only, so it is held in a shared_ptr that the copied timer lambda
        // can own until it writes.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        // Bound to the socket: a client that gives up first cancels the late answer.
        QTimer::singleShot(
            m_config.delaySeconds * 1000, socket, [responder, built, type = m_config.contentType] {
                responder->write(built.body, type,
                                 static_cast<QHttpServerResponder::StatusCode>(built.status));
            });
        break;
    }
    case Fault::Cut: {
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine();
        responder.writeHeader(QByteArrayLiteral("Content-Type"), m_config.contentType);
        // Announces the full length but sends only half: a 1000-byte body sends 500 bytes, and a
        // 7-byte body sends 3, then the connection closes.
        responder.writeHeader(QByteArrayLiteral("Content-Length"),
                              QByteArray::number(built.body.size()));
        responder.writeBody(built.body.left(built.body.size() / 2));
        closeSoon(socket);
        break;
    }
    case Fault::Garbage:
        socket->write(QByteArrayLiteral("\x01\x02 <<not an answer>> \xff\xfe\r\n\r\n"));
        closeSoon(socket);
        break;
    case Fault::Close:
        closeSoon(socket);
        break;
    }
    // Returning true tells the base server the request was handled.
    return true;
}

void SimulatorServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Answers 404 whatever fault mode is set.
    answer(request, socket, {404, QByteArrayLiteral("not found\n")});
}

void SimulatorServer::answer(const QHttpServerRequest& request, QTcpSocket* socket,
                             const Answer& built)
{
    // Every answer carries the configured Content-Type, and the int status is cast to the
    // responder's status enum.
    makeResponder(request, socket)
        .write(built.body, m_config.contentType,
               static_cast<QHttpServerResponder::StatusCode>(built.status));
}

} // namespace kestrin::simulator
