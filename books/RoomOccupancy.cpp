#include "books/RoomOccupancy.h"

#include "books/BooksTables.h"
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

RoomOccupancy RoomOccupancy::forStay(Session& session, const QString& arrival,
                                     const QString& departure, const QString& room)
{
    RoomOccupancy occupancy;
    const auto collect = [&](const TableRef& table, const Criteria& criteria) {
        for (const Record& row : session.findAll(table, criteria))
            occupancy.m_blocked.insert(row.text(NumeroCamera));
    };

    collect(tables::CamereInagibili, forHotelAndRoom(room)
                                         .lt(QStringLiteral("DataInizio"), departure)
                                         .ge(QStringLiteral("DataFine"), arrival));
    collect(tables::SchedaCliente, forHotelAndRoom(room)
                                       .ne(QStringLiteral("Partito"), QStringLiteral("S"))
                                       .lt(QStringLiteral("DataArrivo"), departure)
                                       .gt(QStringLiteral("DataPartenza"), arrival));
    collect(tables::CamerePrenotazione,
            forHotelAndRoom(room)
                .gt(QStringLiteral("NumeroPersone"), 0)
                .in(QStringLiteral("TipoPrenotazione"), {QStringLiteral("C"), QStringLiteral("D"),
                                                         QStringLiteral("O"), QStringLiteral("R")})
                .lt(QStringLiteral("DataArrivo"), departure)
                .gt(QStringLiteral("DataPartenza"), arrival)
                .gt(QStringLiteral("NumeroPrenotazione"), 0));
    return occupancy;
}

} // namespace kestrin
