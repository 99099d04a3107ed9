/*
 * Turns an AlpineBitsForm into what goes on the wire. addHeaders puts Basic credentials and the
 * two AlpineBits headers on the request. body builds a multipart form with two parts: the action
 * as plain text and the XML request. A post needs both calls on the same form.
 */
#include "web/AlpineBitsForm.h"

#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkRequest>

namespace kestrin {

namespace {

QHttpPart formPart(const QByteArray& name, const QByteArray& value, const QByteArray& type)
{
    QHttpPart part;
    // Each part names its field in Content-Disposition and states its own content type.
    part.setRawHeader(QByteArrayLiteral("Content-Disposition"),
                      QByteArrayLiteral("form-data; name=\"") + name + '"');
    part.setRawHeader(QByteArrayLiteral("Content-Type"), type);
    part.setBody(value);
    return part;
}

} // namespace

void AlpineBitsForm::addHeaders(QNetworkRequest& http) const
{
    // Sent with the first request, not after a challenge: every AlpineBits request is
    // authenticated, and a server need not challenge.
    http.setRawHeader(QByteArrayLiteral("Authorization"),
                      QByteArrayLiteral("Basic ") +
                          (user.toUtf8() + ':' + password.toUtf8()).toBase64());
    // The version and client id go out as Latin-1 bytes, while the user and password are joined as
    // UTF-8 before Base64.
    http.setRawHeader(QByteArrayLiteral("X-AlpineBits-ClientProtocolVersion"),
                      protocolVersion.toLatin1());
    http.setRawHeader(QByteArrayLiteral("X-AlpineBits-ClientID"), clientId.toLatin1());
}

QHttpMultiPart* AlpineBitsForm::body() const
{
    // It is created with new and no parent, so it lives until the caller deletes it.
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    multiPart->append(formPart(QByteArrayLiteral("action"), action.toUtf8(),
                               QByteArrayLiteral("text/plain; charset=utf-8")));
    multiPart->append(formPart(QByteArrayLiteral("request"), request,
                               QByteArrayLiteral("text/xml; charset=utf-8")));
    return multiPart;
}

} // namespace kestrin
