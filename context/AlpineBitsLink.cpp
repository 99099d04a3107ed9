#include "context/AlpineBitsLink.h"

#include "context/KestrinContext.h"

namespace kestrin {

alpinebits::Account AlpineBitsAccount(const KestrinContext& context)
{
    return {context.settings.ServiceUrl,      context.settings.AccountName,
            context.settings.AccountPassword, context.settings.HotelCode,
            context.ini.AlpineBits.Version,   context.ini.AlpineBits.ClientID};
}

const alpinebits::HandshakeOutcome& AlpineBitsAgreement(KestrinContext& context)
{
    AlpineBitsLink& link = context.alpineBits;
    const QDateTime now = context.now();
    const bool settled = link.agreement && link.agreement->agreed && link.agreedOn == now.date();
    if (!settled) {
        link.agreement =
            alpinebits::Handshake(AlpineBitsAccount(context), context.exchangeOptions(), now,
                                  context.ini.AlpineBits.Push, context.observer);
        link.agreedOn = now.date();
    }
    return *link.agreement;
}

bool CompleteSetDue(const KestrinContext& context)
{
    const AlpineBitsLink& link = context.alpineBits;
    return link.completeSetAsked || link.completeSetOn != context.now().date();
}

} // namespace kestrin
