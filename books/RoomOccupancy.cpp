/*
 * Collects into one set the room numbers that block a stay, read from three tables: periods out of
 * order, cards of guests who have not left, and reserved rooms. Each query keeps to the hotel, and
 * to one room when one is given, and fetches only the room number. The indexes are ensured on
 * every call before reading. Dates are compared as YYYYMMDD text, which sorts in date order.
 */
#include "books/RoomOccupancy.h"

#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"

namespace kestrin {

namespace {

const QString& NumeroCamera = fields::NumeroCamera;

Criteria forHotelAndRoom(const QString& room)
{
    Criteria criteria;
    criteria.eq(fields::NumeroHotel, tables::HotelNumber);
    // A null room means every room; an empty but non-null string would filter on an empty room
    // number.
    if (!room.isNull())
        criteria.eq(NumeroCamera, room);
    return criteria;
}

} // namespace

// A stay is blocked only by what ends after its arrival: with an index on the last day, the
// search reads what can overlap the stay, never the books' past years.
void EnsureOccupancyIndexes(Session& session)
{
    const QString& hotel = fields::NumeroHotel;
    const QString& departure = fields::DataPartenza;
    session.ensureIndex(tables::CamerePrenotazione, QStringLiteral("Camere_Prenotazione_Partenza"),
                        {hotel, departure});
    session.ensureIndex(tables::CamerePrenotazione,
                        QStringLiteral("Camere_Prenotazione_Camera_Partenza"),
                        {hotel, NumeroCamera, departure});
    session.ensureIndex(tables::SchedaCliente, QStringLiteral("Scheda_Cliente_Partenza"),
                        {hotel, departure});
    session.ensureIndex(tables::CamereInagibili, QStringLiteral("Camere_Inagibili_Fine"),
                        {hotel, fields::DataFine});
}

RoomOccupancy RoomOccupancy::forStay(Session& session, const QString& arrival,
                                     const QString& departure, const QString& room,
                                     qint64 ownReservation)
{
    EnsureOccupancyIndexes(session);
    RoomOccupancy occupancy;
    // collect keeps only the room number of each matching row, and a room found by several tables
    // is kept once.
    const auto collect = [&](const TableRef& table, const Criteria& criteria) {
        for (const Record& row : session.findAll(table, criteria, {}, -1, {NumeroCamera}))
            occupancy.m_blocked.insert(row.text(NumeroCamera));
    };

    // Both ends of an out-of-order period count: a period ending on the arrival day blocks, and
    // one starting on the departure day does not.
    collect(tables::CamereInagibili,
            forHotelAndRoom(room).lt(fields::DataInizio, departure).ge(fields::DataFine, arrival));
    collect(tables::SchedaCliente, forHotelAndRoom(room)
                                       .ne(QStringLiteral("Partito"), QStringLiteral("S"))
                                       .lt(fields::DataArrivo, departure)
                                       .gt(fields::DataPartenza, arrival));
    Criteria reserved = reservationCriteria(arrival, departure, room);
    // A zero or negative number excludes nothing.
    if (ownReservation > 0)
        reserved.ne(fields::NumeroPrenotazione, ownReservation);
    collect(tables::CamerePrenotazione, reserved);
    return occupancy;
}

Criteria RoomOccupancy::reservationCriteria(const QString& arrival, const QString& departure,
                                            const QString& room)
{
    // Rows without persons, or with a reservation number of 0 or less, never block, whatever their
    // dates.
    return forHotelAndRoom(room)
        .gt(fields::NumeroPersone, 0)
        .in(fields::TipoPrenotazione,
            {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("O"), QStringLiteral("R")})
        .lt(fields::DataArrivo, departure)
        .gt(fields::DataPartenza, arrival)
        .gt(fields::NumeroPrenotazione, 0);
}

} // namespace kestrin
