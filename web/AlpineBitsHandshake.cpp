/*
 * Runs the AlpineBits handshake and turns its result into what Kestrin may do. Handshake builds
 * this side's offer and posts it as a Ping. It then checks the OTA_PingRS answer, takes the
 * server's JSON, intersects it with the offer and hands it to JudgeAgreement. JudgeAgreement sets
 * whether guest requests can be read, how free rooms may be pushed, and a staff line for each
 * missing feature. A failure at any step returns an outcome whose only content is its problem
 * text.
 */
#include "web/AlpineBitsHandshake.h"

#include "web/AlpineBitsForm.h"
#include "web/AlpineBitsMessages.h"
#include "web/AlpineBitsResponse.h"
#include "web/PostRequest.h"

#include <QCoreApplication>

namespace kestrin::alpinebits {

namespace {

// Gives tr() under the AlpineBitsHandshake context, so the staff messages below are translatable.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AlpineBitsHandshake)
};

} // namespace

QString ExchangeProblem(const Exchange& exchange)
{
    // Only a text beginning "Error: 401 " gets the login message; any other failure text is shown
    // as it is.
    if (exchange.text.startsWith(u"Error: 401 "))
        return Texts::tr("il server AlpineBits non accetta l'utente e la password (HTTP 401): "
                         "controllare Account e Password nei parametri web services");
    return exchange.text;
}

HandshakeOutcome JudgeAgreement(const Capabilities& agreed, bool pushWanted)
{
    HandshakeOutcome outcome;
    outcome.agreed = agreed;
    outcome.canRead = agreed.has(names::Read);
    if (!outcome.canRead)
        outcome.missing.append(
            Texts::tr("il server AlpineBits non offre la lettura delle richieste "
                      "degli ospiti (action_OTA_Read): le prenotazioni non si "
                      "possono scaricare"));
    // Without push wanted, push stays None, completeSets stays false and no free-room line is
    // added.
    if (!pushWanted)
        return outcome;
    // completeSets records what the server accepts, even when the push mode ends up as Deltas.
    outcome.completeSets = agreed.supports(names::FreeRooms, names::AcceptCompleteSet);
    const bool deltas = agreed.supports(names::FreeRooms, names::AcceptDeltas);
    // Categories are required: without them nothing is pushed and push stays None. Example:
    // FreeRooms with {categories, complete_set} gives CompleteSets plus one missing line;
    // {categories, deltas} gives Deltas and no line.
    if (!agreed.has(names::FreeRooms) ||
        !agreed.supports(names::FreeRooms, names::AcceptCategories)) {
        outcome.missing.append(
            Texts::tr("il server AlpineBits non accetta le camere libere per tipo "
                      "di camera (action_OTA_HotelInvCountNotif con "
                      "OTA_HotelInvCountNotif_accept_categories): le camere libere "
                      "non gli vengono inviate"));
    } else if (!deltas && !outcome.completeSets) {
        outcome.missing.append(
            Texts::tr("il server AlpineBits non accetta né variazioni né elenchi "
                      "completi delle camere libere: non gli vengono inviate"));
    } else if (!deltas) {
        outcome.missing.append(Texts::tr("il server AlpineBits non accetta variazioni delle camere "
                                         "libere: gli vengono inviati solo elenchi completi"));
        outcome.push = PushMode::CompleteSets;
    } else {
        outcome.push = PushMode::Deltas;
    }
    return outcome;
}

HandshakeOutcome Handshake(const Account& account, const ExchangeOptions& options,
                           const QDateTime& now, bool pushWanted, ExchangeObserver* observer)
{
    const Capabilities offer = KestrinOffer(account.version);
    // The account's version serves both as the protocol header and as the version named in the
    // offer.
    const Exchange exchange =
        PostAlpineBitsForm(account.url,
                           {HandshakeAction, HandshakeRequest(offer.toJson(), now), account.user,
                            account.password, account.version, account.clientId},
                           options, observer);
    // A failed outcome leaves agreed empty, canRead false and push None.
    HandshakeOutcome failed;
    if (exchange.failed) {
        failed.problem = ExchangeProblem(exchange);
        return failed;
    }
    const Response answer = ReadResponse(exchange.bytes, QStringLiteral("OTA_PingRS"));
    if (!answer.problem.isEmpty() || !answer.errors.isEmpty()) {
        // A problem found while reading the answer takes precedence; otherwise the server's error
        // elements supply the text.
        failed.problem = answer.problem.isEmpty() ? answer.errorText() : answer.problem;
        return failed;
    }
    const std::optional<QByteArray> json = answer.handshakeJson();
    // A missing JSON and JSON without an entry for this version both end in the same "version not
    // spoken" failure.
    const std::optional<Capabilities> agreed =
        json ? Capabilities::fromJson(*json, account.version) : std::nullopt;
    if (!agreed) {
        failed.problem = Texts::tr("il server AlpineBits non parla la versione %1 dello standard")
                             .arg(account.version);
        return failed;
    }
    // Only what Kestrin offered counts, whatever else the server names.
    return JudgeAgreement(agreed->intersectedWith(offer), pushWanted);
}

} // namespace kestrin::alpinebits
