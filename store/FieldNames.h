#pragma once

#include <QString>

// Names of the fields that the code names often, of Kestrin's store and of the hotel books, so
// that a misspelt name is a compile error rather than a query that finds nothing.
namespace kestrin::fields {

inline const QString AMC = QStringLiteral("AMC");
inline const QString AMT = QStringLiteral("AMT");
inline const QString Amount = QStringLiteral("Amount");
inline const QString Arrangiamento = QStringLiteral("Arrangiamento");
inline const QString Attempts = QStringLiteral("Attempts");
inline const QString CancelledCard = QStringLiteral("CancelledCard");
inline const QString ChangeState = QStringLiteral("ChangeState");
inline const QString Changes = QStringLiteral("Changes");
inline const QString Cliente = QStringLiteral("Cliente");
inline const QString Codice = QStringLiteral("Codice");
inline const QString CodiceAllotment = QStringLiteral("CodiceAllotment");
inline const QString CodiceCliente = QStringLiteral("CodiceCliente");
inline const QString Confermate = QStringLiteral("Confermate");
inline const QString DataArrivo = QStringLiteral("DataArrivo");
inline const QString DataFine = QStringLiteral("DataFine");
inline const QString DataFrom = QStringLiteral("DataFrom");
inline const QString DataInizio = QStringLiteral("DataInizio");
inline const QString DataPartenza = QStringLiteral("DataPartenza");
inline const QString DataScadenza = QStringLiteral("DataScadenza");
inline const QString DataTo = QStringLiteral("DataTo");
inline const QString DayDate = QStringLiteral("DayDate");
inline const QString DesRooms = QStringLiteral("DesRooms");
inline const QString Description = QStringLiteral("Description");
inline const QString Descrizione = QStringLiteral("Descrizione");
inline const QString FirstName = QStringLiteral("FirstName");
inline const QString FirstTried = QStringLiteral("FirstTried");
inline const QString Kind = QStringLiteral("Kind");
inline const QString LastError = QStringLiteral("LastError");
inline const QString LastName = QStringLiteral("LastName");
inline const QString LastTried = QStringLiteral("LastTried");
inline const QString Libere = QStringLiteral("Libere");
inline const QString LoggedAt = QStringLiteral("LoggedAt");
inline const QString NPren = QStringLiteral("NPren");
inline const QString NPren1 = QStringLiteral("NPren1");
inline const QString NVoucher = QStringLiteral("NVoucher");
inline const QString NomeCliente = QStringLiteral("NomeCliente");
inline const QString NumeroCamera = QStringLiteral("NumeroCamera");
inline const QString NumeroHotel = QStringLiteral("NumeroHotel");
inline const QString NumeroPersone = QStringLiteral("NumeroPersone");
inline const QString NumeroPrenotazione = QStringLiteral("NumeroPrenotazione");
inline const QString OffertaS = QStringLiteral("OffertaS");
inline const QString Owner = QStringLiteral("Owner");
inline const QString Prezzo = QStringLiteral("Prezzo");
inline const QString Price = QStringLiteral("Price");
inline const QString Problem = QStringLiteral("Problem");
inline const QString RatePlan = QStringLiteral("RatePlan");
inline const QString Reason = QStringLiteral("Reason");
inline const QString Refused = QStringLiteral("Refused");
inline const QString Registrata = QStringLiteral("Registrata");
inline const QString Room = QStringLiteral("Room");
inline const QString RoomSlot = QStringLiteral("RoomSlot");
inline const QString Rooms = QStringLiteral("Rooms");
inline const QString RoomsId = QStringLiteral("RoomsId");
inline const QString RoomsLevel = QStringLiteral("RoomsLevel");
inline const QString Sigla = QStringLiteral("Sigla");
inline const QString Status = QStringLiteral("Status");
inline const QString TamsaRooms = QStringLiteral("TamsaRooms");
inline const QString TipoCamera = QStringLiteral("TipoCamera");
inline const QString TipoPrenotazione = QStringLiteral("TipoPrenotazione");
inline const QString Totale = QStringLiteral("Totale");
inline const QString Trattamento = QStringLiteral("Trattamento");
inline const QString UniqueType = QStringLiteral("UniqueType");
inline const QString Uso = QStringLiteral("Uso");

} // namespace kestrin::fields

namespace kestrin {

// What became of a web reservation: the values of Reservations.Registrata.
struct Registrata
{
    enum State : int
    {
        Waiting = 0, // stored, waiting for the staff's review
        Handled = 1, // written into the books (or its cancellation carried)
        Refused = 2, // refused by the staff or by the books; the reason in Problem
        NotRead =
            3, // could not be read whole (reason in Problem); read again when a readable copy comes
        Withdrawn = 4, // cancelled while still waiting for its review: never registered afterwards
        Requested = 5 // a guest's request for a quote: shown, never reviewed, registered or counted
    };
};

} // namespace kestrin
