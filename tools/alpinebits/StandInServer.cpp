/*
 * Answers AlpineBits HTTP requests and keeps all data in a StandInState. handleRequest refuses
 * non-POST and unauthenticated requests, serves two JSON control paths (/cancel and /sell) that
 * change the state, and otherwise reads a multipart form, records the raw request and dispatches
 * on its action to handshake, read, acknowledge or freeRooms. Each handler returns a complete OTA
 * XML answer built with Answer, or with refused() for an error; an empty result means no handler
 * matched and becomes a 400. Actions other than the handshake are answered only when the config's
 * action list offers them.
 */
#include "StandInServer.h"

#include "MultipartForm.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kestrin::alpinebits {

namespace {

const QString Ota = QStringLiteral("http://www.opentravel.org/OTA/2003/05");
// The only protocol version the handshake intersection keeps; client entries for any other version
// are dropped.
const QString Version = QStringLiteral("2022-10");

// An OTA answer being written: the root in the OTA namespace, then Success or Errors.
class Answer
{
public:
    // The writer is bound to m_bytes, which is declared first and so built before m_xml; the root
    // opened here stays open until done().
    Answer(const QString& root, const QString& version) : m_xml(&m_bytes)
    {
        m_xml.writeStartDocument();
        m_xml.writeDefaultNamespace(Ota);
        m_xml.writeStartElement(Ota, root);
        m_xml.writeAttribute(QStringLiteral("Version"), version);
    }
    QXmlStreamWriter& xml() { return m_xml; }
    void success() { m_xml.writeEmptyElement(QStringLiteral("Success")); }
    // Type 13 "application error" unless the server asks for something (Type 11 with a Status).
    void error(const QString& type, const QString& code, const QString& status, const QString& text)
    {
        m_xml.writeStartElement(QStringLiteral("Errors"));
        m_xml.writeStartElement(QStringLiteral("Error"));
        m_xml.writeAttribute(QStringLiteral("Type"), type);
        if (!code.isEmpty())
            m_xml.writeAttribute(QStringLiteral("Code"), code);
        if (!status.isEmpty())
            m_xml.writeAttribute(QStringLiteral("Status"), status);
        m_xml.writeCharacters(text);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }
    // writeEndDocument closes every element still open, the root included, so all content has to
    // be written before this call.
    QByteArray done()
    {
        m_xml.writeEndDocument();
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};

// A whole answer that holds only a Type 13 error with the given code, for example code 392 with
// the text invalid hotel code from read.
QByteArray refused(const QString& root, const QString& version, const QString& code,
                   const QString& text)
{
    Answer answer(root, version);
    answer.error(QStringLiteral("13"), code, {}, text);
    return answer.done();
}

// Compares the Authorization header byte for byte with Basic plus the base64 of user:password;
// user a and password b must send exactly Basic YTpi, and any other spelling or spacing is
// refused.
bool authorised(const QHttpServerRequest& request, const StandInConfig& config)
{
    const QByteArray expected =
        "Basic " + (config.user.toUtf8() + ':' + config.password.toUtf8()).toBase64();
    return request.value(QByteArrayLiteral("Authorization")) == expected;
}

// The first attribute `name` of the first element `element`.
QString attributeOf(const QByteArray& document, QStringView element, QStringView name)
{
    // Yields an empty string when the element is absent, the attribute is missing or the XML
    // breaks before the element; callers cannot tell these cases apart.
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            return reader.attributes().value(name.toString()).toString();
    }
    return {};
}

// The intersection of the client's handshake with what this server offers.
QJsonObject intersection(const QJsonObject& client, const StandInConfig& config)
{
    // Keeps only client entries for Version and, within them, only actions listed in
    // config.actions. Supports are filtered only for action_OTA_HotelInvCountNotif, so a client
    // offering action_OTA_Read with supports gets back just {"action":"action_OTA_Read"}.
    QJsonArray versions;
    for (const QJsonValue& entry : client.value(u"versions").toArray()) {
        if (entry.toObject().value(u"version").toString() != Version)
            continue;
        QJsonArray actions;
        for (const QJsonValue& offered : entry.toObject().value(u"actions").toArray()) {
            const QString name = offered.toObject().value(u"action").toString();
            if (!config.actions.contains(name))
                continue;
            QJsonObject action{{QStringLiteral("action"), name}};
            QJsonArray supports;
            for (const QJsonValue& capability : offered.toObject().value(u"supports").toArray()) {
                if (name == u"action_OTA_HotelInvCountNotif" &&
                    config.freeRoomsSupports.contains(capability.toString()))
                    supports.append(capability);
            }
            // An empty supports list is left out rather than written as [].
            if (!supports.isEmpty())
                action.insert(QStringLiteral("supports"), supports);
            actions.append(action);
        }
        versions.append(QJsonObject{{QStringLiteral("version"), Version},
                                    {QStringLiteral("actions"), actions}});
    }
    return QJsonObject{{QStringLiteral("versions"), versions}};
}

} // namespace

StandInServer::StandInServer(const StandInConfig& config, StandInState* state)
    : m_config(config), m_state(state)
{}

void StandInServer::respond(const QHttpServerRequest& request, QTcpSocket* socket,
                            const QByteArray& body, int status, const QByteArray& type)
{
    // status is cast straight to the responder enum, so callers pass plain HTTP codes such as 405
    // or 409.
    makeResponder(request, socket)
        .write(body, type, static_cast<QHttpServerResponder::StatusCode>(status));
}

bool StandInServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Every branch below writes a response and returns true, marking the request as handled.
    if (request.method() != QHttpServerRequest::Method::Post) {
        respond(request, socket, "ERROR:only POST\n", 405, "text/plain");
        return true;
    }
    // Checked before any path dispatch, so the /cancel and /sell control paths need the same
    // credentials as the protocol actions.
    if (!authorised(request, m_config)) {
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.write("ERROR:authentication failed\n",
                        {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/plain")},
                         {QByteArrayLiteral("WWW-Authenticate"),
                          QByteArrayLiteral("Basic realm=\"AlpineBits\"")}},
                        QHttpServerResponder::StatusCode::Unauthorized);
        m_state->log(QStringLiteral("login-refused"), QString());
        return true;
    }
    if (request.url().path() == u"/cancel") {
        // A body that is not a JSON object gives an empty id here rather than an error of its own.
        const QString id = QJsonDocument::fromJson(request.body()).object().value(u"id").toString();
        const QByteArray problem = m_state->cancel(id).toUtf8();
        // cancel and sale return an empty string on success, so empty means 200 OK and any text is
        // passed back with 409.
        respond(request, socket, problem.isEmpty() ? QByteArray("OK\n") : problem + '\n',
                problem.isEmpty() ? 200 : 409, "text/plain");
        return true;
    }
    if (request.url().path() == u"/sell") {
        const QByteArray problem = sale(request.body());
        respond(request, socket, problem.isEmpty() ? QByteArray("OK\n") : problem + '\n',
                problem.isEmpty() ? 200 : 409, "text/plain");
        return true;
    }
    // The protocol version header must be present, but its value is only recorded, never checked.
    const QByteArray version =
        request.value(QByteArrayLiteral("X-AlpineBits-ClientProtocolVersion"));
    const auto form =
        ReadMultipartForm(request.value(QByteArrayLiteral("Content-Type")), request.body());
    if (version.isEmpty() || !form || !form->contains("action")) {
        respond(request, socket,
                "ERROR:a multipart form with an action and the protocol "
                "version header is needed\n",
                400, "text/plain");
        return true;
    }
    // A form without a request field gives empty xml, which is still recorded and handed to the
    // handler.
    const QString action = QString::fromUtf8(form->value("action"));
    const QByteArray xml = form->value("request");
    // Every well-formed form is recorded before dispatch, including one that then gets the
    // unknown-action 400.
    m_state->record(
        action, xml,
        QStringLiteral("version=%1 client=%2 content-type=%3")
            .arg(QString::fromLatin1(version),
                 QString::fromLatin1(request.value(QByteArrayLiteral("X-AlpineBits-ClientID"))),
                 QString::fromLatin1(
                     request.value(QByteArrayLiteral("Content-Type")).split(';').first())));
    QByteArray answer;
    // The handshake is always answered; the other actions also need their action name in
    // config.actions, or answer stays empty. Both the read and the notification report depend on
    // action_OTA_Read.
    if (action == u"OTA_Ping:Handshaking")
        answer = handshake(xml);
    else if (action == u"OTA_Read:GuestRequests" && m_config.actions.contains(u"action_OTA_Read"))
        answer = read(xml);
    else if (action == u"OTA_NotifReport:GuestRequests" &&
             m_config.actions.contains(u"action_OTA_Read"))
        answer = acknowledge(xml);
    else if (action == u"OTA_HotelInvCountNotif:FreeRooms" &&
             m_config.actions.contains(u"action_OTA_HotelInvCountNotif"))
        answer = freeRooms(xml);
    if (answer.isEmpty()) {
        respond(request, socket, "ERROR:unknown or missing action\n", 400, "text/plain");
        return true;
    }
    respond(request, socket, answer);
    return true;
}

void StandInServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    respond(request, socket, "ERROR:not found\n", 404, "text/plain");
}

QByteArray StandInServer::handshake(const QByteArray& request)
{
    // Takes the text of the last EchoData element; with no such element echo stays empty, JSON
    // parsing fails and the handshake is refused.
    QXmlStreamReader reader(request);
    QString echo;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"EchoData")
            echo = reader.readElementText();
    }
    QJsonParseError error{};
    const QJsonDocument client = QJsonDocument::fromJson(echo.toUtf8(), &error);
    // An XML error, invalid JSON, or JSON that is an array instead of an object all get code 450.
    if (reader.hasError() || error.error != QJsonParseError::NoError || !client.isObject())
        return refused(QStringLiteral("OTA_PingRS"), QStringLiteral("8.000"), QStringLiteral("450"),
                       QStringLiteral("the handshake's EchoData is not JSON"));
    Answer answer(QStringLiteral("OTA_PingRS"), QStringLiteral("8.000"));
    answer.success();
    QXmlStreamWriter& xml = answer.xml();
    // The agreed capabilities travel as compact JSON inside a Type 11 warning with status
    // ALPINEBITS_HANDSHAKE, and the client's EchoData is echoed back unchanged after it.
    xml.writeStartElement(QStringLiteral("Warnings"));
    xml.writeStartElement(QStringLiteral("Warning"));
    xml.writeAttribute(QStringLiteral("Type"), QStringLiteral("11"));
    xml.writeAttribute(QStringLiteral("Status"), QStringLiteral("ALPINEBITS_HANDSHAKE"));
    xml.writeCharacters(QString::fromUtf8(
        QJsonDocument(intersection(client.object(), m_config)).toJson(QJsonDocument::Compact)));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("EchoData"), echo);
    m_state->log(QStringLiteral("handshake"), QString());
    return answer.done();
}

QByteArray StandInServer::read(const QByteArray& request)
{
    const QString root = QStringLiteral("OTA_ResRetrieveRS");
    const QString version = QStringLiteral("7.000");
    // HotelCode must equal config.hotelCode exactly; the comparison is case-sensitive.
    if (attributeOf(request, u"HotelReadRequest", u"HotelCode") != m_config.hotelCode)
        return refused(root, version, QStringLiteral("392"), QStringLiteral("invalid hotel code"));
    const QString startText = attributeOf(request, u"SelectionCriteria", u"Start");
    const QDateTime start = QDateTime::fromString(startText, Qt::ISODate);
    // No Start serves every offered reservation; a Start that does not parse as an ISO date and
    // time is refused rather than ignored.
    if (!startText.isEmpty() && !start.isValid())
        return refused(root, version, QStringLiteral("450"),
                       QStringLiteral("SelectionCriteria Start is not a date and time"));
    Answer answer(root, version);
    answer.success();
    QXmlStreamWriter& xml = answer.xml();
    xml.writeStartElement(QStringLiteral("ReservationsList"));
    int served = 0;
    // Items arrive in file-name order from the offered folder; those created before Start are
    // skipped, while one without a parsable CreateDateTime is always served.
    for (const StandInState::Offered& item : m_state->offered()) {
        if (start.isValid() && item.created.isValid() && item.created < start)
            continue;
        // Each stored element is replayed token by token into the answer, dropping its own
        // document start and end so it nests inside ReservationsList; copying stops at the first
        // XML error in the file.
        QXmlStreamReader copy(item.element);
        while (!copy.atEnd()) {
            copy.readNext();
            if (copy.tokenType() != QXmlStreamReader::StartDocument &&
                copy.tokenType() != QXmlStreamReader::EndDocument && !copy.hasError())
                xml.writeCurrentToken(copy);
        }
        ++served;
    }
    xml.writeEndElement();
    // The logged detail is how many stored elements were copied into the list.
    m_state->log(QStringLiteral("read"), QString::number(served));
    return answer.done();
}

QByteArray StandInServer::acknowledge(const QByteArray& request)
{
    // Warnings carry the RecordID of refused records, and UniqueID elements name the records
    // taken; no state changes until the whole request has parsed without error.
    QXmlStreamReader reader(request);
    QMap<QString, QString> refusals; // RecordID -> warning
    QList<QPair<QString, QString>> taken;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"Warning") {
            const QString record =
                reader.attributes().value(QLatin1StringView("RecordID")).toString();
            const QString code = reader.attributes().value(QLatin1StringView("Code")).toString();
            // The stored reason is the code, a space and the warning text; a second Warning for
            // the same RecordID replaces the first.
            refusals.insert(record, code + u' ' + reader.readElementText());
        } else if (reader.name() == u"UniqueID") {
            taken.append(qMakePair(reader.attributes().value(QLatin1StringView("Type")).toString(),
                                   reader.attributes().value(QLatin1StringView("ID")).toString()));
        }
    }
    if (reader.hasError())
        return refused(QStringLiteral("OTA_NotifReportRS"), QStringLiteral("1.000"),
                       QStringLiteral("450"), reader.errorString());
    // A UniqueID that matches no offered file is ignored, and the answer is Success either way.
    for (const auto& [type, id] : taken)
        m_state->acknowledge(type, id);
    // A RecordID is tried first as a sale, which sell writes with UniqueID Type 14, and, if no
    // file matches, as a cancellation, which cancel writes with Type 15.
    for (auto it = refusals.begin(); it != refusals.end(); ++it) {
        if (!m_state->acknowledge(QStringLiteral("14"), it.key(), it.value()))
            m_state->acknowledge(QStringLiteral("15"), it.key(), it.value());
    }
    Answer answer(QStringLiteral("OTA_NotifReportRS"), QStringLiteral("1.000"));
    answer.success();
    return answer.done();
}

QByteArray StandInServer::freeRooms(const QByteArray& request)
{
    const QString root = QStringLiteral("OTA_HotelInvCountNotifRS");
    const QString version = QStringLiteral("4");
    // Collects every CountType 2 InvCount into pushed, keyed by the InvTypeCode and the Start to
    // End days of the most recent StatusApplicationControl. Hotel code, complete-set rules and
    // state files are checked next, and only then is the stored inventory merged and saved.
    QXmlStreamReader reader(request);
    bool completeSet = false;
    QString hotel;
    StandInState::FreeRooms pushed;
    QString type;
    QDate first;
    QDate last;
    int nights = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == u"UniqueID") {
            // The last UniqueID decides; any Instance other than CompleteSet makes the push a
            // delta.
            completeSet = attributes.value(QLatin1StringView("Instance")) == u"CompleteSet";
        } else if (reader.name() == u"Inventories") {
            hotel = attributes.value(QLatin1StringView("HotelCode")).toString();
        } else if (reader.name() == u"StatusApplicationControl") {
            type = attributes.value(QLatin1StringView("InvTypeCode")).toString();
            first = QDate::fromString(attributes.value(QLatin1StringView("Start")).toString(),
                                      Qt::ISODate);
            last = QDate::fromString(attributes.value(QLatin1StringView("End")).toString(),
                                     Qt::ISODate);
        } else if (reader.name() == u"InvCount" &&
                   attributes.value(QLatin1StringView("CountType")) == u"2") {
            // Checked for each InvCount, so a count with no preceding StatusApplicationControl, or
            // one with End before Start, refuses the whole request with 404.
            if (!first.isValid() || !last.isValid() || last < first || type.isEmpty())
                return refused(root, version, QStringLiteral("404"),
                               QStringLiteral("invalid start/end date combination"));
            // End is inclusive: with End two days after Start and Count 3, three nights are set to
            // 3 and nights grows by 3. A missing or non-numeric Count becomes 0.
            const int count = attributes.value(QLatin1StringView("Count")).toInt();
            for (QDate night = first; night <= last; night = night.addDays(1), ++nights)
                pushed[type][night] = count;
        }
    }
    if (reader.hasError())
        return refused(root, version, QStringLiteral("450"), reader.errorString());
    // The hotel code is checked only after the full parse, so an XML error is reported first even
    // for another hotel.
    if (hotel != m_config.hotelCode)
        return refused(root, version, QStringLiteral("392"), QStringLiteral("invalid hotel code"));
    const bool acceptsCompleteSets =
        m_config.freeRoomsSupports.contains(u"OTA_HotelInvCountNotif_accept_complete_set");
    if (completeSet && !acceptsCompleteSets)
        return refused(root, version, QStringLiteral("450"),
                       QStringLiteral("complete sets are not accepted"));
    // While free-rooms-error.txt exists in the state folder, every push that passed the checks
    // above fails with its trimmed text.
    if (const auto error = m_state->freeRoomsError())
        return refused(root, version, QStringLiteral("450"), *error);
    // hasCompleteSet only checks that free-rooms.json exists, so once any save, a sale's included,
    // has written it, deltas are taken. Until then, with complete sets accepted, a delta gets Type
    // 11 ALPINEBITS_SEND_FREEROOMS and is discarded.
    if (!completeSet && !m_state->hasCompleteSet() && acceptsCompleteSets) {
        Answer answer(root, version);
        answer.error(QStringLiteral("11"), {}, QStringLiteral("ALPINEBITS_SEND_FREEROOMS"),
                     QStringLiteral("a complete set is needed first"));
        return answer.done();
    }
    // A complete set starts from empty, so stored nights it leaves out are dropped; a delta
    // overlays the stored inventory and replaces only the nights it names.
    StandInState::FreeRooms rooms = completeSet ? StandInState::FreeRooms() : m_state->freeRooms();
    for (auto it = pushed.begin(); it != pushed.end(); ++it)
        for (auto night = it->begin(); night != it->end(); ++night)
            rooms[it.key()][night.key()] = night.value();
    m_state->saveFreeRooms(rooms);
    m_state->log(completeSet ? QStringLiteral("push-complete") : QStringLiteral("push-delta"),
                 QStringLiteral("%1 nights %2 bytes").arg(nights).arg(request.size()));
    Answer answer(root, version);
    answer.success();
    // While free-rooms-warning.txt exists, a successful push gets Success plus a Type 3 warning
    // carrying that text.
    if (const auto warning = m_state->freeRoomsWarning()) {
        answer.xml().writeStartElement(QStringLiteral("Warnings"));
        answer.xml().writeStartElement(QStringLiteral("Warning"));
        answer.xml().writeAttribute(QStringLiteral("Type"), QStringLiteral("3"));
        answer.xml().writeCharacters(*warning);
        answer.xml().writeEndElement();
        answer.xml().writeEndElement();
    }
    return answer.done();
}

// {"id": "...", "type": "DBL", "arrival": "2026-12-20", "departure": "2026-12-23",
//  "surname": "...", "total": 300}
QByteArray StandInServer::sale(const QByteArray& body)
{
    // An unparsable body gives an empty object and so the missing-id error; other missing fields
    // fall through to sell, where a bad date becomes bad stay and a missing total becomes 0.
    const QJsonObject sale = QJsonDocument::fromJson(body).object();
    const QString id = sale.value(u"id").toString();
    if (id.isEmpty())
        return "ERROR:a sale needs an id";
    return m_state
        ->sell(id, sale.value(u"type").toString(),
               QDate::fromString(sale.value(u"arrival").toString(), Qt::ISODate),
               QDate::fromString(sale.value(u"departure").toString(), Qt::ISODate),
               sale.value(u"surname").toString(), sale.value(u"total").toDouble())
        .toUtf8();
}

} // namespace kestrin::alpinebits
