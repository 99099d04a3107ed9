/*
 * Puts a reservation that can be offered again back among those waiting, inside one unit of work.
 * The row is locked and checked, then reset; its free-room change is queued, its claim is released
 * and the change is logged before the single commit. A missing or unsuitable reservation returns a
 * message before anything is written.
 */
#include "books/OfferForReviewAgain.h"

#include "activity/ActivityLog.h"
#include "availability/FreeRoomsChanges.h"
#include "books/ReservationChanges.h"
#include "books/ReservationClaim.h"
#include "books/WebReservation.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QCoreApplication>

namespace kestrin {

OfferAgainOutcome OfferForReviewAgain(Session& session, const QString& NPren, const QDateTime& now,
                                      const KestrinIni& ini)
{
    Transaction unit(session);
    // The row is read for update, so it stays locked until the unit ends, and no other workstation
    // can change it between the check and the reset.
    const auto row = session.findFirstForUpdate(
        tables::Reservations,
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::NPren, NPren));
    if (!row)
        return {false, QCoreApplication::translate("OfferForReviewAgain",
                                                   "La prenotazione %1 non c'è più.")
                           .arg(NPren.trimmed())};
    const WebReservation reservation = ReadWebReservation(session, *row);
    if (!reservation.canBeOfferedAgain())
        return {false, QCoreApplication::translate("OfferForReviewAgain",
                                                   "La prenotazione %1 non si può riproporre: è "
                                                   "\"%2\". Si ripropone solo una prenotazione "
                                                   "senza camere o respinta.")
                           .arg(NPren.trimmed(), reservation.stateText)};
    // Back to Waiting, with the problem note replaced by a single space and no change pending.
    session.update(tables::Reservations, row->rowKey(),
                   {{fields::Registrata, Registrata::Waiting},
                    {fields::Problem, QStringLiteral(" ")},
                    {fields::ChangeState, int(ChangeState::None)}});
    QueueReservationFreeRooms(session, ini, NPren, now);
    ReleaseClaim(session, NPren);
    LogActivity(
        session, now, activity::ReviewAgain, NPren,
        QStringLiteral("Riproposta per la revisione (era: %1)").arg(reservation.keptStateText));
    // Only here is anything made lasting; the two early returns leave the unit without a commit.
    unit.commit();
    return {true,
            QCoreApplication::translate("OfferForReviewAgain",
                                        "La prenotazione %1 sarà proposta di nuovo alla prossima "
                                        "revisione.")
                .arg(NPren.trimmed())};
}

} // namespace kestrin
