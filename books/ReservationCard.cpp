/*
 * Builds the complete field set of a reservation card from CardValues. Each column takes the
 * card's own value where one is given, and a fixed blank, zero or default otherwise. The same set
 * is used both to insert a new card and to update an existing one, so rewriting a card resets all
 * those other columns too.
 */
#include "books/ReservationCard.h"

#include "base/Money.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"

namespace kestrin {

// Registration and modification dates both take card.registered, and the country goes into both
// Stato and Nazione.
Fields ReservationCardFields(const CardValues& card)
{
    // Text columns with nothing to say hold a single blank rather than an empty string.
    const QString blank = QStringLiteral(" ");
    Fields fields{
        {fields::NumeroHotel, tables::HotelNumber},
        {QStringLiteral("IdUser"), card.idUser},
        {fields::NumeroPrenotazione, card.number},
        {QStringLiteral("DataRegistrazione"), card.registered},
        {QStringLiteral("DataModifica"), card.registered},
        {QStringLiteral("OraRegistrazione"), card.time},
        {QStringLiteral("Operatore"), blank},
        {fields::NomeCliente, card.guest},
        {fields::CodiceCliente, 0},
        {QStringLiteral("Ditta"), blank},
        {QStringLiteral("CodiceDitta"), 0},
        {QStringLiteral("Agenzia"), card.agency},
        {QStringLiteral("CodiceAgenzia"), 0},
        {QStringLiteral("Indirizzo"), card.street},
        {QStringLiteral("CAP"), blank},
        {QStringLiteral("Località"), card.city},
        {QStringLiteral("Provincia"), blank},
        {QStringLiteral("Telefono"), card.phone},
        {QStringLiteral("Telefono2"), blank},
        {QStringLiteral("EMail"), card.email},
        {QStringLiteral("CartaCredito"), blank},
        {QStringLiteral("Calendario"), blank},
        {QStringLiteral("Listino"), blank},
        {fields::Trattamento, blank},
        {fields::Prezzo, card.price},
        {fields::NumeroPersone, card.persons},
        {QStringLiteral("OraArrivo"), QStringLiteral("20")},
        {QStringLiteral("TimeLimit"), 0},
        {fields::TipoPrenotazione, card.kind},
        {fields::DataScadenza, card.expiry},
        {QStringLiteral("Agente"), blank},
        {QStringLiteral("CodiceAgente"), 0},
        {fields::CodiceAllotment, card.allotment},
        {QStringLiteral("Commento"), card.comment},
        {fields::NVoucher, card.voucher},
        {QStringLiteral("Preventivo"), 0},
        {QStringLiteral("Stato"), card.country},
        {QStringLiteral("Nazione"), card.country},
        {fields::OffertaS, blank},
        {QStringLiteral("TipoCliente"), card.customerType},
        {QStringLiteral("Pagamento"), QStringLiteral("S")},
    };
    // Three numbered document slots each start empty, from TipoDoc1 to ImpoDoc3: blank type and
    // date, zero number and a default Money amount.
    for (int k = 1; k <= 3; ++k) {
        fields.set(QStringLiteral("TipoDoc%1").arg(k), blank);
        fields.set(QStringLiteral("NumeDoc%1").arg(k), 0);
        fields.set(QStringLiteral("DataDoc%1").arg(k), blank);
        fields.set(QStringLiteral("ImpoDoc%1").arg(k), QVariant::fromValue(Money()));
    }
    fields.set(QStringLiteral("Referente"), blank);
    fields.set(QStringLiteral("CodScaCap"), blank);
    fields.set(QStringLiteral("ContoExtra"), 1);
    return fields;
}

} // namespace kestrin
