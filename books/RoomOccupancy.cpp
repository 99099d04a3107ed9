#include "books/RoomOccupancy.h"

#include "store/BooksTables.h"
#include "store/Session.h"

namespace kestrin {

namespace {

const QString NumeroCamera = QStringLiteral("NumeroCamera");

Criteria forHotelAndRoom(const QString& room)
{
    Criteria criteria;
    criteria.eq(QStringLiteral("NumeroHotel"), tables::HotelNumber);
    if (!room.isNull())
        criteria.eq(NumeroCamera, room);
    return criteria;
}

} // namespace

// A stay is blocked only by what ends after its arrival: with an index on the last day, the
// search reads what can overlap the stay, never the books' past years.
void EnsureOccupancyIndexes(Session& session)
{
    const QString hotel = QStringLiteral("NumeroHotel");
    const QString departure = QStringLiteral("DataPartenza");
    session.ensureIndex(tables::CamerePrenotazione, QStringLiteral("Camere_Prenotazione_Partenza"),
                        {hotel, departure});
    session.ensureIndex(tables::CamerePrenotazione,
                        QStringLiteral("Camere_Prenotazione_Camera_Partenza"),
                        {hotel, NumeroCamera, departure});
    session.ensureIndex(tables::SchedaCliente, QStringLiteral("Scheda_Cliente_Partenza"),
                        {hotel, departure});
    session.ensureIndex(tables::CamereInagibili, QStringLiteral("Camere_Inagibili_Fine"),
                        {hotel, QStringLiteral("DataFine")});
}

RoomOccupancy RoomOccupancy::forStay(Session& session, const QString& arrival,
                                     const QString& departure, const QString& room,
                                     qint64 ownReservation)
{
    EnsureOccupancyIndexes(session);
    RoomOccupancy occupancy;
    const auto collect = [&](const TableRef& table, const Criteria& criteria) {
        for (const Record& row : session.findAll(table, criteria, {}, -1, {NumeroCamera}))
            occupancy.m_blocked.insert(row.text(NumeroCamera));
    };

    collect(tables::CamereInagibili, forHotelAndRoom(room)
                                         .lt(QStringLiteral("DataInizio"), departure)
                                         .ge(QStringLiteral("DataFine"), arrival));
    collect(tables::SchedaCliente, forHotelAndRoom(room)
                                       .ne(QStringLiteral("Partito"), QStringLiteral("S"))
                                       .lt(QStringLiteral("DataArrivo"), departure)
                                       .gt(QStringLiteral("DataPartenza"), arrival));
    Criteria reserved = reservationCriteria(arrival, departure, room);
    if (ownReservation > 0)
        reserved.ne(QStringLiteral("NumeroPrenotazione"), ownReservation);
    collect(tables::CamerePrenotazione, reserved);
    return occupancy;
}

Criteria RoomOccupancy::reservationCriteria(const QString& arrival, const QString& departure,
                                            const QString& room)
{
    return forHotelAndRoom(room)
        .gt(QStringLiteral("NumeroPersone"), 0)
        .in(QStringLiteral("TipoPrenotazione"),
            {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("O"), QStringLiteral("R")})
        .lt(QStringLiteral("DataArrivo"), departure)
        .gt(QStringLiteral("DataPartenza"), arrival)
        .gt(QStringLiteral("NumeroPrenotazione"), 0);
}

} // namespace kestrin
