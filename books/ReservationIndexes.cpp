/*
 * Creates the named store indexes that let a registration, the review and the outboxes reach one
 * reservation's rows by key instead of reading whole tables. Every index goes through
 * Session::ensureIndex. The two web-reservation indexes also have their own entry points, and the
 * combined set calls them as well.
 */
#include "books/ReservationIndexes.h"

#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

namespace kestrin {

void EnsureWebReservationIndex(Session& session)
{
    // Keyed by NPren alone, the booking-engine number, without the hotel number.
    session.ensureIndex(tables::Reservations, QStringLiteral("Reservations_NPren"),
                        {fields::NPren});
}

void EnsureNightPriceIndex(Session& session)
{
    // The columns follow the order of the night lookup: reservation, then room, then day.
    session.ensureIndex(tables::ReservationsPrice, QStringLiteral("ReservationsPrice_Night"),
                        {fields::NPren, fields::Room, fields::DayDate});
}

// With these, a registration reads its own reservation's rows, never the whole books.
void EnsureReservationIndexes(Session& session)
{
    // The card, room and guest tables are all looked up by hotel number and reservation number
    // together.
    const QString& hotel = fields::NumeroHotel;
    const QString& number = fields::NumeroPrenotazione;
    session.ensureIndex(tables::SchedaPrenotazione, QStringLiteral("Scheda_Prenotazione_Numero"),
                        {hotel, number});
    // The voucher lets a changed web reservation find its card: decideChange in
    // ReviewNewReservations looks the card up by NVoucher.
    session.ensureIndex(tables::SchedaPrenotazione, QStringLiteral("Scheda_Prenotazione_Voucher"),
                        {fields::NVoucher});
    session.ensureIndex(tables::CamerePrenotazione, QStringLiteral("Camere_Prenotazione_Numero"),
                        {hotel, number});
    session.ensureIndex(tables::ListaClientiPrenotazione,
                        QStringLiteral("ListaClienti_Prenotazione_Numero"), {hotel, number});
    // Arrangements are looked up per customer, not per reservation.
    session.ensureIndex(tables::Arrangiamento, QStringLiteral("Arrangiamento_Cliente"),
                        {hotel, fields::CodiceCliente});
    // The same helpers that are exposed for the web reservation and the night prices, reused here
    // so that both sets agree.
    EnsureWebReservationIndex(session);
    EnsureNightPriceIndex(session);
    // The outbox grows while the booking engine cannot be reached; claims are few, but every
    // reviewed reservation looks its own up.
    session.ensureIndex(tables::PendingConfirmations,
                        QStringLiteral("PendingConfirmations_Reservation"), {hotel, fields::NPren});
    session.ensureIndex(tables::ReservationClaims, QStringLiteral("ReservationClaims_Reservation"),
                        {hotel, fields::NPren});
}

} // namespace kestrin
