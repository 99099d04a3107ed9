/*
 * Explains to the staff, in their language, why a request that only Velmora's form offers is not
 * sent under AlpineBits, with a separate wording for the inventory when AlpineBits push is turned
 * off.
 */
#include "context/VelmoraOnly.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    // Gives Texts a tr() whose translation context is VelmoraOnly, so these sources are looked up
    // under that name.
    Q_DECLARE_TR_FUNCTIONS(VelmoraOnly)
};

} // namespace

std::optional<QString> NotOfferedOverAlpineBits(const KestrinIni& ini, VelmoraOnlyRequest request)
{
    // Any protocol other than AlpineBits gives no refusal, and the caller goes ahead with the
    // request.
    if (ini.Protocol != KestrinIni::EngineProtocol::AlpineBits)
        return std::nullopt;
    if (request == VelmoraOnlyRequest::RoomList)
        return Texts::tr("Il protocollo AlpineBits non offre l'elenco dei tipi di camera del "
                         "motore di prenotazione: i codici si scrivono a mano nella tabella dei "
                         "tipi di camera (\"Types of rooms Tamsa\").");
    // With the push turned off nothing tells the engine the free rooms: the staff must know.
    if (!ini.AlpineBits.Push)
        return Texts::tr("Il protocollo AlpineBits non offre la lettura né la modifica "
                         "dell'inventario: le camere libere si inviano al motore di prenotazione "
                         "da Kestrin, ma AlpineBits/Push di Kestrin.ini è off e ora non si "
                         "inviano.");
    return Texts::tr("Il protocollo AlpineBits non offre la lettura né la modifica "
                     "dell'inventario: le camere libere sono inviate al motore di prenotazione "
                     "da Kestrin.");
}

QString VelmoraOnlyTitle()
{
    return Texts::tr("AlpineBits");
}

} // namespace kestrin
