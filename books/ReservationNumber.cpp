/*
 * Issues reservation numbers from hotel 1's counter row. The draw runs inside a unit of work that
 * locks the row from the read until the write.
 */
#include "books/ReservationNumber.h"

#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"
#include "store/Transaction.h"

namespace kestrin {

qint64 NextReservationNumber(Session& session)
{
    const QString counterField = QStringLiteral("PrenotazioniHotel");
    Transaction unit(session);
    const auto row = session.findFirstForUpdate(
        tables::Contatori, Criteria().eq(fields::NumeroHotel, tables::HotelNumber));
    // With no counter row, 1 is returned and nothing is stored, so repeated calls keep returning
    // 1.
    if (!row) {
        unit.commit();
        return 1;
    }
    const qint64 next = row->integer(counterField) + 1;
    session.update(tables::Contatori, row->rowKey(), Fields{{counterField, next}});
    unit.commit();
    return next;
}

} // namespace kestrin
