#pragma once

#include "web/OtaRequest.h"

#include <QDate>
#include <QString>

namespace kestrin {

// The inventory service's key and the hotel's account there.
struct InventoryAccount
{
    QString apiKey;
    QString accountName;
    QString accountPassword;
    QString hotelCode;
};

// Both requests cover the day before today and today.
OtaRequest BuildViewInventoryRequest(const InventoryAccount& account, const QDate& today);
OtaRequest BuildModifyInventoryRequest(const InventoryAccount& account, const QDate& today);

} // namespace kestrin
