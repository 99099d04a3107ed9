#pragma once

#include <QByteArray>
#include <QString>

class QHttpMultiPart;
class QNetworkRequest;

namespace kestrin {

// One AlpineBits request as it travels: a multipart form with the parts "action" and
// "request", HTTP Basic authentication, and the headers naming the client's protocol version
// and the client. The password goes only into the Authorization header.
struct AlpineBitsForm
{
    QString action;     // e.g. "OTA_Read:GuestRequests"
    QByteArray request; // the XML document, UTF-8
    QString user;
    QString password;
    QString protocolVersion; // "2022-10"
    QString clientId;

    // Sets the authentication and the AlpineBits headers on `http`.
    void addHeaders(QNetworkRequest& http) const;
    // The body; the caller owns it and keeps it until the reply has finished.
    QHttpMultiPart* body() const;
};

} // namespace kestrin
