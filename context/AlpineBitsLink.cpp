/*
 * Builds the AlpineBits account from the context's settings and decides when the handshake kept in
 * the context's AlpineBitsLink can be reused.
 */
#include "context/AlpineBitsLink.h"

#include "context/KestrinContext.h"

namespace kestrin {

alpinebits::Account AlpineBitsAccount(const KestrinContext& context)
{
    return {context.settings.ServiceUrl,      context.settings.AccountName,
            context.settings.AccountPassword, context.settings.HotelCode,
            context.ini.AlpineBits.Version,   context.ini.AlpineBits.ClientID};
}

bool AlpineBitsSettled(const KestrinContext& context)
{
    const AlpineBitsLink& link = context.alpineBits;
    const QDateTime now = context.now();
    constexpr qint64 RetrySeconds = 60;
    // Settled means a handshake was made today and it either agreed or failed less than
    // RetrySeconds ago. For example, a failure at 10:00:00 is reused until 10:00:59, and a new day
    // always starts over.
    const bool today = link.agreement && link.agreedOn == now.date();
    return today && (link.agreement->agreed || link.triedAt.secsTo(now) < RetrySeconds);
}

const alpinebits::HandshakeOutcome& AlpineBitsAgreement(KestrinContext& context)
{
    AlpineBitsLink& link = context.alpineBits;
    const QDateTime now = context.now();
    if (!AlpineBitsSettled(context)) {
        link.agreement =
            alpinebits::Handshake(AlpineBitsAccount(context), context.exchangeOptions(), now,
                                  context.ini.AlpineBits.Push, context.observer);
        link.agreedOn = now.date();
        link.triedAt = now;
        // A new handshake resets missingTold, so what the server lacks is said again.
        link.missingTold = false;
    }
    return *link.agreement;
}

bool CompleteSetDue(const KestrinContext& context)
{
    const AlpineBitsLink& link = context.alpineBits;
    return link.completeSetAsked || link.completeSetOn != context.now().date();
}

} // namespace kestrin
