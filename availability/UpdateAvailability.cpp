/*
 * Carries a reservation into the planning board and the day counts, or takes it out, inside one
 * unit of work. The card and the rooms that hold people are read first. The board is marked, if
 * the reservation type appears there, and then the days are counted, both only in memory. Only
 * when both passes succeed are the rows saved and the unit committed. Any failure rolls back
 * before the staff are warned.
 */
#include "availability/UpdateAvailability.h"

#include "availability/AvailabilityCall.h"
#include "availability/DayCounts.h"
#include "availability/MonthRowIndexes.h"
#include "availability/MonthRows.h"
#include "availability/PlanningBoard.h"
#include "context/StaffQuestions.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

// The card is looked up under tables::HotelNumber; the hotel used after that is the one stored on
// the card.
std::optional<Record> findCard(Session& session, qint32 reservationNumber)
{
    return session.findFirst(tables::SchedaPrenotazione,
                             Criteria()
                                 .eq(fields::NumeroHotel, tables::HotelNumber)
                                 .eq(fields::NumeroPrenotazione, reservationNumber));
}

// Only rooms holding at least one person are marked or counted.
QList<Record> findRoomsWithPersons(Session& session, int hotel, qint32 reservationNumber)
{
    return session.findAll(tables::CamerePrenotazione,
                           Criteria()
                               .eq(fields::NumeroHotel, hotel)
                               .eq(fields::NumeroPrenotazione, reservationNumber)
                               .gt(fields::NumeroPersone, 0));
}

// Undoes this call's changes before the staff are asked to read anything, so no lock is held
// while the message waits.
AvailabilityResult refuse(Transaction& unit, StaffQuestions& staff, AvailabilityResult result,
                          const QString& message, const QString& title)
{
    unit.rollback();
    staff.warn(message, title);
    return result;
}

} // namespace

AvailabilityResult UpdateAvailability(Session& session, StaffQuestions& staff,
                                      DaysInMonth& daysInMonth, const QString& kind,
                                      qint32 reservationNumber, AvailabilityDirection direction)
{
    Q_UNUSED(kind); // every number the registration passes is a reservation's
    EnsureMonthRowIndexes(session);
    Transaction unit(session);
    const auto card = findCard(session, reservationNumber);
    // With no card nothing has been changed, so the empty unit is committed and NoCard is
    // returned.
    if (!card) {
        unit.commit();
        return AvailabilityResult::NoCard;
    }
    const int hotel = int(card->integer(fields::NumeroHotel));
    const AvailabilityCall call{session,
                                daysInMonth,
                                hotel,
                                reservationNumber,
                                direction == AvailabilityDirection::Add,
                                *card,
                                findRoomsWithPersons(session, hotel, reservationNumber)};

    // Both row sets live only in memory until save(), so an early return leaves them unwritten.
    MonthRows board = planningBoardRows(call);
    MonthRows counts = dayCountRows(call);
    bool numberTooWide = false;
    try {
        // A reservation type that does not appear on the board skips straight to the day counts.
        if (IsOnPlanningBoard(card->text(fields::TipoPrenotazione))) {
            const BoardPassResult marked = MarkPlanningBoard(call, board);
            if (marked.badStay)
                return refuse(unit, staff, AvailabilityResult::BadStay,
                              badStayMessage(reservationNumber), badStayTitle());
            numberTooWide = marked.numberTooWide;
        }
        if (!CountDays(call, counts))
            return refuse(unit, staff, AvailabilityResult::BadStay,
                          badStayMessage(reservationNumber), badStayTitle());
    } catch (const CountTooWide& tooWide) {
        return refuse(unit, staff, AvailabilityResult::CountTooWide, tooWide.message(),
                      badStayTitle());
    }
    // Saving happens only after both passes succeed: the board first, then the counts, then the
    // commit.
    board.save();
    counts.save();
    unit.commit();
    // The staff are told about the too-wide number only after the commit, so no lock is held while
    // the message waits.
    if (numberTooWide)
        staff.tell(QCoreApplication::translate("UpdateAvailability",
                                               "La Prenotazione n. %1 ha più di 5 cifre: sul "
                                               "planning camere le sue notti mostrano \"*****\" "
                                               "al posto del numero.")
                       .arg(reservationNumber),
                   QCoreApplication::translate("UpdateAvailability", "Planning camere"));
    return AvailabilityResult::Updated;
}

} // namespace kestrin
