/*
 * Builds the view or modify inventory request for today's date from the ini API key and the
 * settings' account. It posts the request to the settings' service address and returns the answer.
 */
#include "availability/Inventory.h"

#include "context/KestrinContext.h"
#include "web/ExchangeObserver.h"
#include "web/InventoryRequest.h"

namespace kestrin {

namespace {

InventoryAccount accountOf(const KestrinContext& context)
{
    return {context.ini.InventoryApiKey, context.settings.AccountName,
            context.settings.AccountPassword, context.settings.HotelCode};
}

QString post(KestrinContext& context, const OtaRequest& request)
{
    // The observer sees the shown form of the request before the post; the answer is also stored
    // in LastResponse.
    if (context.observer)
        context.observer->requestSent(request.shown);
    context.LastResponse = PostRequest(context.settings.ServiceUrl, QString(), request.text,
                                       context.exchangeOptions(), context.observer);
    return context.LastResponse;
}

} // namespace

QString ViewInventory(KestrinContext& context)
{
    return post(context, BuildViewInventoryRequest(accountOf(context), context.now().date()));
}

QString ModifyInventory(KestrinContext& context)
{
    return post(context, BuildModifyInventoryRequest(accountOf(context), context.now().date()));
}

} // namespace kestrin
