/*
 * Builds the two requests to the inventory service for one hotel, the view and the modify request.
 * Each comes as a pair: the text sent with the real API key and password, and the text shown with
 * both replaced by MaskedPassword. request wraps an operation element in the Request root that
 * carries the credentials, and dates adds the span from yesterday to today.
 */
#include "web/InventoryRequest.h"

#include "base/XmlAttribute.h"

namespace kestrin {

namespace {

QString request(const InventoryAccount& account, const QString& apiKey, const QString& password,
                const QString& operation)
{
    // One blank after "?>" and none elsewhere between elements, as the service reads it.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Request API_KEY=") +
           XmlAttribute(apiKey) + QStringLiteral(" userName=") + XmlAttribute(account.accountName) +
           QStringLiteral(" password=") + XmlAttribute(password) + u'>' + operation +
           QStringLiteral("</Request>");
}

OtaRequest build(const InventoryAccount& account, const QString& operation)
{
    // The shown text masks the API key as well as the password, so neither reaches the screen.
    return {request(account, account.apiKey, account.accountPassword, operation),
            request(account, MaskedPassword, MaskedPassword, operation)};
}

QString dates(const QDate& today)
{
    // addDays(-1) crosses month and year ends, so a today on the 1st of a month starts on the last
    // day of the month before.
    return QStringLiteral(" startDate=") +
           XmlAttribute(today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))) +
           QStringLiteral(" endDate=") + XmlAttribute(today.toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace

OtaRequest BuildViewInventoryRequest(const InventoryAccount& account, const QDate& today)
{
    return build(account, QStringLiteral("<viewInventory hotelId=") +
                              XmlAttribute(account.hotelCode) + dates(today) +
                              QStringLiteral(" useDLM=\"true\"/>"));
}

OtaRequest BuildModifyInventoryRequest(const InventoryAccount& account, const QDate& today)
{
    // "hotelid" in lower case here, "hotelId" in the view request: the service wants both so.
    return build(account, QStringLiteral("<modifyInventory hotelid=") +
                              XmlAttribute(account.hotelCode) + dates(today) +
                              QStringLiteral(" noDistribution=\"true\"/>"));
}

} // namespace kestrin
