/*
 * Walks the staff through the web reservations that wait for review and carries each outcome into
 * the books. ReviewNewReservations builds one Review, whose run makes four passes in order. First,
 * waiting reservations whose cancellation has arrived are withdrawn. Next, fresh waiting
 * reservations are claimed and their rooms are asked room by room. Then registered reservations
 * that arrived changed are offered for a rewrite. Last, every cancellation still waiting is
 * registered. The room assignments and free room numbers are shared across all reservations of the
 * run, and the summary counts each outcome. Once the staff leave a question unanswered, the
 * interrupted flag stops the review passes, but never the final cancellation pass.
 */
#include "books/ReviewNewReservations.h"

#include "activity/ActivityLog.h"
#include "availability/FreeRoomsChanges.h"
#include "availability/FreeRoomsSync.h"
#include "base/BooksDate.h"
#include "base/Money.h"
#include "books/BookingRoomType.h"
#include "books/CancellationTarget.h"
#include "books/ConfirmReservation.h"
#include "books/FreeRoomNumbers.h"
#include "books/FreeRoomSearch.h"
#include "books/PrintHandOff.h"
#include "books/RegisterReservation.h"
#include "books/ReservationChanges.h"
#include "books/ReservationClaim.h"
#include "books/RoomAssignments.h"
#include "context/KestrinContext.h"
#include "context/RoomQuestion.h"
#include "context/StaffQuestions.h"
#include "context/StaffText.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <stdexcept>

namespace kestrin {

namespace {

// Staff messages use CR LF line ends.
const QString CrLf = QStringLiteral("\r\n");

struct Texts
{
    // Provides Texts::tr, which translates under the ReviewNewReservations context.
    Q_DECLARE_TR_FUNCTIONS(ReviewNewReservations)
};
// The answer with which the staff decline a room.
const QString Decline = QStringLiteral("-");

QString roomField(int k, const char* suffix)
{
    // For example, roomField(3, "_QP") gives "Room3_QP", and an empty suffix gives the
    // booking-type field "Room3".
    return QStringLiteral("Room%1").arg(k) + QString::fromLatin1(suffix);
}

// Rooms 1 to 10 with their booking-engine types, and the distinct descriptions with counts.
void fillRoomTypes(Session& session, const Record& reservation, RoomAssignments& assignments)
{
    // Cleared first, because a single RoomAssignments serves every reservation of the run.
    assignments.clear();
    for (int row = RoomAssignments::FirstRoom; row <= RoomAssignments::LastRoom; ++row)
        assignments.setCell(row, RoomAssignments::BookingRoomType,
                            reservation.text(roomField(row, "")));
    // Second pass: each typed room is mapped to a books description. The description column is
    // filled as a compact list of distinct descriptions with counts, not aligned with the room
    // rows. For example, rooms whose types map to X, X and Y give row 1 "X" with count 2 and row 2
    // "Y" with count 1.
    for (int row = RoomAssignments::FirstRoom; row <= RoomAssignments::LastRoom; ++row) {
        const QString type = assignments.bookingRoomType(row);
        if (type.trimmed().isEmpty())
            continue;
        const auto room = session.findFirst(tables::Rooms, BookingRoomTypeCriteria(type));
        // A type with no matching room of the books is left out of the descriptions and counts.
        if (!room)
            continue;
        const QString description = room->text(fields::DesRooms);
        for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r) {
            // Descriptions fill the rows from the top with no gaps, so the first empty row ends
            // the search and takes a new description.
            if (assignments.typeDescription(r).isEmpty()) {
                assignments.setCell(r, RoomAssignments::TypeDescription, description);
                assignments.setRoomCount(r, 1);
                break;
            }
            if (assignments.typeDescription(r) == description) {
                assignments.setRoomCount(r, assignments.roomCount(r) + 1);
                break;
            }
        }
    }
}

QString summaryText(const Record& reservation, const RoomAssignments& assignments,
                    const QString& heading = Texts::tr("NUOVA PRENOTAZIONE DAL WEB!"))
{
    // Heading, reservation number, guest surname, the stay in staff dates and the notes, each
    // block set off by a blank line.
    QString text = heading + CrLf + CrLf +
                   Texts::tr("Nr.Pren. %1").arg(reservation.text(fields::NPren)) + CrLf + CrLf +
                   Texts::tr("Sig./Sig.ra %1").arg(reservation.text(fields::LastName)) + CrLf +
                   Texts::tr("dal %1 al %2")
                       .arg(toStaffDate(reservation.text(fields::DataFrom)),
                            toStaffDate(reservation.text(fields::DataTo))) +
                   CrLf + CrLf + reservation.text(QStringLiteral("Notes")) + CrLf + CrLf;
    // One line per distinct description from fillRoomTypes, for example "n. 2" followed by the
    // description when two rooms share it.
    for (int row = RoomAssignments::FirstRoom; row <= RoomAssignments::LastRoom; ++row) {
        if (assignments.typeDescription(row).trimmed().isEmpty())
            continue;
        text += Texts::tr("n. %1 %2")
                    .arg(QString::number(assignments.roomCount(row)),
                         assignments.typeDescription(row)) +
                CrLf;
    }
    // The books hold five rooms: the answer's later rooms are named for the staff to enter.
    const QString handRooms = reservation.text(QStringLiteral("HandRooms")).trimmed();
    // Nothing is added when HandRooms is blank.
    if (!handRooms.isEmpty())
        text += Texts::tr("Camere oltre la quinta, da inserire a mano: %1").arg(handRooms) + CrLf;
    return text;
}

// Guests and price of room k (1 to 5) of the reservation, as the registration reads them.
void copyRoomFigures(const Record& reservation, int k, RoomAssignments& assignments)
{
    // Rooms past the fifth are left untouched, because the reservation carries guest and price
    // fields only for rooms 1 to 5.
    if (k > 5)
        return;
    assignments.setCell(k, RoomAssignments::Persons, reservation.text(roomField(k, "_QP")));
    // The price is read as money from Room k_P, and the guests as text from Room k_QP.
    assignments.setPrice(k, reservation.money(roomField(k, "_P")));
}

// The state of one review: the staff's room choices for the reservation at hand, the free room
// numbers handed to FindFreeRooms, the counters that run returns, and whether a print failure has
// already been shown.
class Review
{
public:
    Review(KestrinContext& context, Session& session) : m_context(context), m_session(session) {}

    ReviewSummary run()
    {
        // Cancellations still waiting. The same criteria drive both the first pass and the last
        // pass.
        const Criteria cancelled = Criteria()
                                       .eq(fields::Registrata, Registrata::Waiting)
                                       .eq(fields::Status, QStringLiteral("Cancelled"));
        // Before anyone is asked: a reservation whose cancellation has arrived, in this answer
        // or an earlier one and in whatever order, is withdrawn.
        for (const Record& listed : m_session.findAll(tables::Reservations, cancelled))
            withdrawCancelledReservation(listed);
        // Waiting reservations that are not cancellations themselves.
        const Criteria fresh = Criteria()
                                   .eq(fields::Registrata, Registrata::Waiting)
                                   .ne(fields::Status, QStringLiteral("Cancelled"));
        // The rows are taken once: one that stays waiting is not offered twice in a run.
        for (const Record& listed : m_session.findAll(tables::Reservations, fresh)) {
            // Once the staff leave a question unanswered, no further reservation is offered in
            // this run.
            if (m_summary.interrupted)
                break;
            // The criteria are passed on so that the row can be reread, as it stands after
            // claiming, under the same filter.
            reviewClaimed(listed, fresh);
        }
        // Registered reservations that arrived changed.
        const Criteria changed = Criteria()
                                     .eq(fields::Registrata, Registrata::Handled)
                                     .eq(fields::ChangeState, int(ChangeState::Waiting));
        // Changed reservations are reached only if the staff did not interrupt during the fresh
        // pass.
        for (const Record& listed : m_session.findAll(tables::Reservations, changed)) {
            if (m_summary.interrupted)
                break;
            reviewChange(listed);
        }
        // Cancellations are carried in every run, whatever became of the review above.
        for (const Record& listed : m_session.findAll(tables::Reservations, cancelled)) {
            // Reread so that a cancellation handled meanwhile by another workstation, or by the
            // first pass, is skipped.
            const auto reservation = reread(listed, cancelled);
            // A cancellation that is not carried counts both as left for later and as not carried.
            if (reservation && !carryCancellation(*reservation)) {
                ++m_summary.leftForLater;
                ++m_summary.cancellationsNotCarried;
            }
        }
        // Counted afresh from the store, so reservations that arrived or were handled elsewhere
        // during the run are included.
        m_summary.stillWaiting = CountWaitingForReview(m_session);
        return m_summary;
    }

private:
    // A waiting reservation and its cancellation, both untouched by the books: the reservation
    // is kept as withdrawn, the cancellation as carried with its confirmation in the outbox, in
    // one unit of work; then the staff and the booking engine are told.
    void withdrawCancelledReservation(const Record& cancellation)
    {
        // Only a cancellation whose target still waits is handled here. Otherwise the cancellation
        // stays waiting and the final pass of run registers it.
        const auto booking = WaitingReservationCancelledBy(m_session, cancellation);
        if (!booking)
            return;
        // npren is the cancellation's own number, and withdrawn is the number of the reservation
        // it cancels.
        const QString npren = cancellation.text(fields::NPren);
        const QString withdrawn = booking->text(fields::NPren);
        const QString guest =
            (booking->text(fields::LastName) + u' ' + booking->text(fields::FirstName)).trimmed();
        {
            Transaction unit(m_session);
            // Both rows are locked and must still be waiting. ClaimReservation locks the same
            // reservation rows, so a claimer on another workstation waits until this unit ends.
            const auto waiting = [&](const QString& id) {
                return m_session.findFirstForUpdate(
                    tables::Reservations,
                    Criteria().eq(fields::NPren, id).eq(fields::Registrata, Registrata::Waiting));
            };
            const auto cancellationRow = waiting(npren);
            const auto bookingRow = waiting(withdrawn);
            if (!cancellationRow || !bookingRow)
                return; // handled meanwhile by another workstation or run
            // The withdrawn reservation keeps its reason in Problem, which names the cancellation.
            m_session.update(
                tables::Reservations, bookingRow->rowKey(),
                Fields{{fields::Registrata, Registrata::Withdrawn},
                       {fields::Problem,
                        QStringLiteral("Cancellata prima della revisione (cancellazione %1)")
                            .arg(npren)}});
            // The cancellation is marked handled, with its Problem set to a single space.
            m_session.update(tables::Reservations, cancellationRow->rowKey(),
                             Fields{{fields::Registrata, Registrata::Handled},
                                    {fields::Problem, QStringLiteral(" ")}});
            // The free-rooms change, the confirmation, the claim release and the log entry are all
            // written in the same unit as the two markings.
            QueueReservationFreeRooms(m_session, m_context.ini, withdrawn, m_context.now());
            QueueConfirmation(m_context, m_session, npren);
            // The claim on the withdrawn reservation is given up here. ReleaseClaim joins this
            // open unit of work.
            ReleaseClaim(m_session, withdrawn);
            LogActivity(m_session, m_context.now(), activity::Cancellation, npren,
                        QStringLiteral("Ritirata prima della revisione la prenotazione web %1 a "
                                       "nome di %2; conferma in coda")
                            .arg(withdrawn, guest));
            unit.commit();
        }
        // The engine first: the outboxes are sent right after the commit.
        SendFreeRoomsChanges(m_context, m_session);
        // Both are sent only after the commit, so the outboxes already hold the entries. The
        // confirmation is for the cancellation npren, not for the withdrawn reservation.
        ConfirmReservation(m_context, m_session, npren);
        m_context.questions->warn(
            Texts::tr("La prenotazione web %1 a nome di %2 (dal %3 al %4) è stata cancellata "
                      "prima della revisione: non sarà registrata.")
                .arg(withdrawn, guest, toStaffDate(booking->text(fields::DataFrom)),
                     toStaffDate(booking->text(fields::DataTo))),
            Texts::tr("Cancellazione"));
        // Counts both as a cancellation carried and as a reservation withdrawn.
        ++m_summary.cancellations;
        ++m_summary.withdrawn;
    }

    // The row as it stands now, if it still waits for the review.
    std::optional<Record> reread(const Record& listed, const Criteria& waiting)
    {
        // A copy of the pass's criteria, narrowed to this NPren. Nothing is returned when the row
        // no longer matches, for example because it was registered meanwhile.
        Criteria same = waiting;
        same.eq(fields::NPren, listed.text(fields::NPren));
        return m_session.findFirst(tables::Reservations, same);
    }

    // Only the workstation that holds the claim asks its staff; another one skips it.
    void reviewClaimed(const Record& listed, const Criteria& waiting)
    {
        const QString npren = listed.text(fields::NPren);
        // Claimed under this process's host/pid, with the default 30-minute expiry and Registrata
        // 0.
        const ClaimOutcome claim =
            ClaimReservation(m_session, npren, ThisProcessClaimOwner(), m_context.now());
        // A live claim of another holder is counted and left to that holder.
        if (claim.result == ClaimOutcome::Result::HeldElsewhere) {
            ++m_summary.handledElsewhere;
            return;
        }
        // NotWaiting gives no row at all. A claimed row is reread because it may have changed
        // between the listing and the lock.
        const auto reservation =
            claim.result == ClaimOutcome::Result::Claimed ? reread(listed, waiting) : std::nullopt;
        if (!reservation)
            return;
        bool handled = false;
        // On any exception the claim is released before rethrowing, so the reservation is not held
        // until its claim expires.
        try {
            handled = reviewReservation(*reservation);
        } catch (...) {
            releaseClaim(npren);
            throw;
        }
        // Left for later: the claim is released so that another run or workstation can take it at
        // once. markHandled and refuse release their claim inside their own unit of work.
        if (!handled) {
            ++m_summary.leftForLater;
            releaseClaim(npren);
        }
    }

    void releaseClaim(const QString& npren)
    {
        // Store errors are swallowed here, because the release also runs from the catch path of
        // reviewClaimed, and a failing release must not replace the original exception.
        try {
            ReleaseClaim(m_session, npren);
        } catch (const StoreError&) {
            // The claim expires by itself.
        }
    }

    // A reservation handled without a card (every room declined): marked so, its confirmation
    // in the outbox, in one unit of work; then the booking engine is told.
    bool markHandled(const Record& reservation)
    {
        const QString npren = reservation.text(fields::NPren);
        try {
            // The row is locked and must still be waiting. If it is gone or already handled, false
            // leaves the reservation for later.
            Transaction unit(m_session);
            const auto row = m_session.findFirstForUpdate(
                tables::Reservations,
                Criteria().eq(fields::NPren, npren).eq(fields::Registrata, Registrata::Waiting));
            if (!row)
                return false;
            m_session.update(tables::Reservations, row->rowKey(),
                             Fields{{fields::Registrata, Registrata::Handled}});
            // The declined stay's free-rooms change, the confirmation or refusal, the claim
            // release and the log all commit together with the Handled mark.
            QueueReservationFreeRooms(m_session, m_context.ini, npren, m_context.now());
            // Velmora hears that it was dealt with; an AlpineBits server that the hotel
            // did not take it.
            if (m_context.speaksAlpineBits())
                QueueRefusal(m_context, m_session, npren,
                             QStringLiteral("nessuna camera assegnata dal personale"));
            else
                QueueConfirmation(m_context, m_session, npren);
            ReleaseClaim(m_session, npren);
            LogActivity(m_session, m_context.now(), activity::Declined, npren,
                        QStringLiteral("Nessuna camera assegnata: non registrata; conferma in "
                                       "coda"));
            unit.commit();
        } catch (const StoreError& e) {
            m_context.questions->warn(Texts::tr("La prenotazione %1 non è stata segnata come "
                                                "trattata e sarà proposta di nuovo: %2")
                                          .arg(npren, e.message()),
                                      Texts::tr("Errore"));
            return false;
        }
        // Reached only after a successful commit, so the outboxes hold what is sent.
        SendFreeRoomsChanges(m_context, m_session);
        ConfirmReservation(m_context, m_session, npren);
        return true;
    }

    // A stay that can never be written is refused before the staff are asked, told once and
    // kept as refused (Registrata 2) with its reason, instead of coming back every run.
    void refuse(const Record& reservation, const StaffText& reason)
    {
        const QString npren = reservation.text(fields::NPren);
        // No catch here: a store error reaches reviewClaimed, which releases the claim and
        // rethrows.
        Transaction unit(m_session);
        // Only a row that still waits is marked refused. reason.kept is the text stored in Problem
        // and sent with the refusal.
        m_session.updateWhere(
            tables::Reservations,
            Criteria().eq(fields::NPren, npren).eq(fields::Registrata, Registrata::Waiting),
            Fields{{fields::Registrata, Registrata::Refused}, {fields::Problem, reason.kept}});
        QueueRefusal(m_context, m_session, npren, reason.kept);
        QueueReservationFreeRooms(m_session, m_context.ini, npren, m_context.now());
        ReleaseClaim(m_session, npren);
        LogActivity(m_session, m_context.now(), activity::Refusal, npren, reason.kept);
        unit.commit();
        SendFreeRoomsChanges(m_context, m_session);
        // Pending acknowledgements are sent at once only with an AlpineBits server.
        if (m_context.speaksAlpineBits())
            SendPendingAcknowledgements(m_context, m_session);
        // reason.shown is the staff's version of the text, shown once after the commit.
        m_context.questions->warn(reason.shown, roomquestion::Title());
        ++m_summary.refused;
    }

    std::optional<StaffText> stayProblem(const Record& reservation, QString& arrival,
                                         QString& departure)
    {
        const QString npren = reservation.text(fields::NPren);
        const QString from = reservation.text(fields::DataFrom);
        const QString to = reservation.text(fields::DataTo);
        // A round trip from books form to staff form and back. Any date that either conversion
        // rejects with invalid_argument becomes the invalid-dates problem, and the raw books dates
        // are quoted in it.
        try {
            arrival = toStaffDate(from);
            departure = toStaffDate(to);
            toBooksDate(arrival);
            toBooksDate(departure);
        } catch (const std::invalid_argument&) {
            return StaffText::of("ReviewNewReservations",
                                 QT_TRANSLATE_NOOP("ReviewNewReservations",
                                                   "La prenotazione %1 ha date non valide "
                                                   "(%2 - %3) e non può essere registrata."),
                                 npren, from, to);
        }
        // The books dates are compared as yyyyMMdd text, whose order is date order, and equal
        // dates pass. For example, from 20300111 to 20300110 gives the departure-before-arrival
        // text, with the staff dates in that order.
        if (to < from)
            return StaffText::of("ReviewNewReservations",
                                 QT_TRANSLATE_NOOP("ReviewNewReservations",
                                                   "La prenotazione %1 ha la partenza (%2) "
                                                   "prima dell'arrivo (%3) e non può essere "
                                                   "registrata."),
                                 npren, departure, arrival);
        return std::nullopt;
    }

    bool registered(const RegistrationResult& result)
    {
        // Failed, HandledElsewhere and CancellationWaiting count as not registered. Every other
        // outcome counts as registered.
        return result.outcome != RegistrationResult::Outcome::Failed &&
               result.outcome != RegistrationResult::Outcome::HandledElsewhere &&
               result.outcome != RegistrationResult::Outcome::CancellationWaiting;
    }

    // Returns whether the reservation was handled and marked so.
    bool reviewReservation(const Record& reservation)
    {
        const QString npren = reservation.text(fields::NPren);
        // Fills the assignment rows that summaryText, askRooms and RegisterReservation all read.
        fillRoomTypes(m_session, reservation, m_assignments);
        QString summary = summaryText(reservation, m_assignments) + pricesNote();
        QString arrival;
        QString departure;
        // A stay with bad dates is refused and reported as handled, so reviewClaimed does not
        // release a claim that refuse has already released.
        if (const auto problem = stayProblem(reservation, arrival, departure)) {
            refuse(reservation, *problem);
            return true;
        }

        // false here means the staff gave no answer. askRooms has already set the interrupted
        // flag.
        if (!askRooms(reservation, summary, arrival, departure))
            return false;

        // When at least one room is to be written, the reservation goes through
        // RegisterReservation. When every room was declined, it is only marked handled.
        if (hasRoomToRegister()) {
            if (!registered(RegisterReservation(m_context, m_session, reservation, m_assignments)))
                return false;
            ++m_summary.registered;
        } else if (!markHandled(reservation)) {
            return false;
        }
        ++m_summary.reviewed;
        // The print is offered only after the reservation was handled and counted.
        offerCardPrint(npren);
        return true;
    }

    // AlpineBits gives each room's total, not its nights' prices: the staff are told that the
    // nights' prices are that total spread evenly.
    QString pricesNote() const
    {
        // Other booking engines give nightly prices, so no note is added for them.
        if (!m_context.speaksAlpineBits())
            return QString();
        return Texts::tr("Prezzi per notte: il totale di ogni camera diviso per le sue notti "
                         "(AlpineBits non dà il prezzo di ogni notte)") +
               CrLf;
    }

    // Room by room, the staff's choice among the rooms free for the stay; false when they gave
    // no answer. ownReservation: a card being rewritten, whose rooms stay on offer.
    bool askRooms(const Record& reservation, QString& summary, const QString& arrival,
                  const QString& departure, qint64 ownReservation = 0)
    {
        // The number of rooms with a booking type, shown with each question as the room's position
        // among them.
        const int roomCount = roomsAsked();
        int asked = 0;
        for (int k = RoomAssignments::FirstRoom; k <= RoomAssignments::LastRoom; ++k) {
            if (m_assignments.bookingRoomType(k).trimmed().isEmpty())
                continue;
            ++asked;
            const QString type = m_assignments.bookingRoomType(k);
            // Searched per room with the assignments made so far. ownReservation is nonzero only
            // for a card being rewritten.
            const QList<FreeRoom> free = FindFreeRooms(m_session, type, arrival, departure,
                                                       m_assignments, m_freeRooms, ownReservation);
            if (!free.isEmpty()) {
                RoomQuestion question = roomQuestion(reservation, k, summary, free);
                question.room = asked;
                question.roomCount = roomCount;
                const auto answer = askRoom(question);
                // No answer interrupts the whole run, not just this reservation.
                if (!answer) {
                    m_summary.interrupted = true;
                    return false;
                }
                assignRoom(reservation, k, *answer);
            } else {
                // No room free: the room is written without a number, under its booking type.
                summary += CrLf + Texts::tr("Non ci sono camere disponibili!");
                m_context.questions->warn(summary, Texts::tr("Velmora"));
                // With no free room, the books type is the booking type itself and the arrangement
                // is a single space, and the guests and price are still copied.
                m_assignments.setCell(k, RoomAssignments::TamsaRoomType, type);
                copyRoomFigures(reservation, k, m_assignments);
                m_assignments.setCell(k, RoomAssignments::Arrangement, QStringLiteral(" "));
            }
        }
        return true;
    }

    // A registered reservation that arrived changed: the staff see old against new and carry
    // it into the books (the rewrite, with rooms chosen for the new stay) or leave the books
    // as they are. Either way it is logged; no answer leaves it waiting.
    void reviewChange(const Record& listed)
    {
        const QString npren = listed.text(fields::NPren);
        const ClaimOutcome claim =
            ClaimReservation(m_session, npren, ThisProcessClaimOwner(), m_context.now(), 30, 1);
        if (claim.result == ClaimOutcome::Result::HeldElsewhere) {
            ++m_summary.handledElsewhere;
            return;
        }
        // NotWaiting: the change was decided meanwhile.
        if (claim.result != ClaimOutcome::Result::Claimed)
            return;
        const auto reservation = m_session.findFirst(
            tables::Reservations, Criteria()
                                      .eq(fields::NPren, npren)
                                      .eq(fields::Registrata, Registrata::Handled)
                                      .eq(fields::ChangeState, int(ChangeState::Waiting)));
        bool decided = false;
        try {
            // A row that no longer waits counts as undecided, so the claim is released.
            decided = reservation && decideChange(*reservation);
        } catch (...) {
            releaseClaim(npren);
            throw;
        }
        if (!decided)
            releaseClaim(npren);
    }

    bool decideChange(const Record& reservation)
    {
        const QString npren = reservation.text(fields::NPren);
        // The card is found by a voucher equal to the first 20 characters of the booking number.
        // With no card, N is 0: the message names 0 and no card's rooms are kept on offer.
        const auto card = m_session.findFirst(tables::SchedaPrenotazione,
                                              Criteria().eq(fields::NVoucher, npren.left(20)));
        const qint64 N = card ? card->integer(fields::NumeroPrenotazione) : 0;
        const QString changes = reservation.text(fields::Changes);
        // Three outcomes: no answer interrupts the run and leaves the change waiting, yes tries
        // the rewrite, and no leaves the books unchanged.
        const auto carry = m_context.questions->askYesNo(
            Texts::tr("La prenotazione web %1 a nome di %2, registrata con il n. %3, è arrivata "
                      "modificata:")
                    .arg(npren, (reservation.text(fields::LastName) + u' ' +
                                 reservation.text(fields::FirstName))
                                    .trimmed())
                    .arg(N) +
                CrLf + CrLf + QString(changes).replace(u'\n', CrLf) + CrLf + CrLf +
                Texts::tr("Riportare la modifica nella scheda prenotazione?"),
            Texts::tr("Prenotazione modificata"));
        if (!carry) {
            m_summary.interrupted = true;
            return false;
        }
        if (*carry) {
            fillRoomTypes(m_session, reservation, m_assignments);
            QString summary = summaryText(reservation, m_assignments,
                                          Texts::tr("PRENOTAZIONE MODIFICATA DAL WEB!")) +
                              pricesNote();
            QString arrival;
            QString departure;
            // Bad dates on a carried change leave the books as they are, logged with the problem's
            // kept text.
            if (const auto problem = stayProblem(reservation, arrival, departure)) {
                m_context.questions->warn(problem->shown, roomquestion::Title());
                return leaveChange(npren, problem->kept);
            }
            // N lets the rooms of the card being rewritten stay on offer, so the same rooms may be
            // chosen again.
            if (!askRooms(reservation, summary, arrival, departure, N))
                return false;
            // Yes with every room declined falls through and leaves the books as they are.
            if (hasRoomToRegister()) {
                if (!registered(
                        RegisterReservation(m_context, m_session, reservation, m_assignments)))
                    return false;
                ++m_summary.rewritten;
                return true;
            }
        }
        // Reached when the staff said no, or said yes but declined every room. The log records the
        // text of the change.
        return leaveChange(npren, changes);
    }

    // The books keep the stay they had; the reservation stays marked as changed.
    bool leaveChange(const QString& npren, const QString& why)
    {
        Transaction unit(m_session);
        // Only a row that still waits for a decision is moved to Left.
        m_session.updateWhere(
            tables::Reservations,
            Criteria().eq(fields::NPren, npren).eq(fields::ChangeState, int(ChangeState::Waiting)),
            {{fields::ChangeState, int(ChangeState::Left)}});
        // The release and the log share the unit, so the decision and its record commit together.
        ReleaseClaim(m_session, npren);
        LogActivity(m_session, m_context.now(), activity::Modification, npren,
                    QStringLiteral("Modifica non riportata nella scheda: ") + why);
        unit.commit();
        ++m_summary.changesLeft;
        return true;
    }

    // Every room the staff gave a room of the books, or that had none free, is written; a
    // reservation whose rooms were all declined is only marked handled.
    bool hasRoomToRegister() const
    {
        // Asks RoomAssignments for each row in turn and stops at the first room to register.
        for (int k = RoomAssignments::FirstRoom; k <= RoomAssignments::LastRoom; ++k) {
            if (m_assignments.isRoomToRegister(k))
                return true;
        }
        return false;
    }

    int roomsAsked() const
    {
        int count = 0;
        // Counts only rooms whose booking type is not blank, the same test that askRooms uses.
        for (int k = RoomAssignments::FirstRoom; k <= RoomAssignments::LastRoom; ++k)
            count += m_assignments.bookingRoomType(k).trimmed().isEmpty() ? 0 : 1;
        return count;
    }

    // What the staff are shown about room k: its type, guests, board and price.
    RoomQuestion roomQuestion(const Record& reservation, int k, const QString& summary,
                              const QList<FreeRoom>& free)
    {
        const QString type = m_assignments.bookingRoomType(k);
        RoomQuestion question;
        question.summary = summary;
        question.freeRooms = free;
        // The type is mapped through RoomsId to its books description. An unmapped type is shown
        // as the booking code itself.
        const auto mapped =
            m_session.findFirst(tables::Rooms, Criteria().eq(fields::RoomsId, type));
        question.roomType = mapped ? mapped->text(fields::DesRooms) : type;
        // Guests and price exist only for rooms 1 to 5, and the price is shown with a decimal
        // comma.
        if (k <= 5) {
            question.guests = reservation.money(roomField(k, "_QP")).toShortString();
            question.price =
                reservation.money(roomField(k, "_P")).toShortString().replace(u'.', u',');
        }
        // Rooms past the fifth read the board stored for slot 5.
        const auto nightPrice = m_session.findFirst(
            tables::ReservationsPrice, Criteria()
                                           .eq(fields::NPren, reservation.text(fields::NPren))
                                           .eq(fields::Room, type)
                                           .eq(fields::RoomSlot, std::min(k, 5)));
        if (nightPrice)
            question.board = nightPrice->text(fields::RatePlan).trimmed();
        return question;
    }

    // The staff's room, or "-". Every answer must be a listed free room or "-", so no room can
    // be given to two stays; no value when the staff gave no answer.
    std::optional<QString> askRoom(RoomQuestion& question)
    {
        // Repeats until the answer is "-" or a room in m_freeRooms. Each repeat shows the previous
        // answer and the reason it was refused.
        for (;;) {
            const auto answer = m_context.questions->askRoom(question);
            if (!answer)
                return std::nullopt;
            const QString room = answer->trimmed();
            if (room == Decline || (!room.isEmpty() && m_freeRooms.contains(room)))
                return room;
            question.previousAnswer = *answer;
            question.refusal = refusalOf(room, question.freeRooms);
        }
    }

    // Why an answer was not taken, with what would be.
    static QString refusalOf(const QString& room, const QList<FreeRoom>& free)
    {
        QStringList numbers;
        for (const FreeRoom& f : free)
            numbers.append(f.number);
        // An empty answer and an unknown room get different texts, and both list the free room
        // numbers.
        if (room.isEmpty())
            return Texts::tr("Nessuna camera indicata. Camere libere: %1; \"-\" per nessuna.")
                .arg(numbers.join(QStringLiteral(", ")));
        return Texts::tr("La camera %1 non è libera per questo soggiorno (o non esiste). Camere "
                         "libere: %2; \"-\" per nessuna.")
            .arg(room, numbers.join(QStringLiteral(", ")));
    }

    void assignRoom(const Record& reservation, int k, const QString& answer)
    {
        m_assignments.setCell(k, RoomAssignments::RoomNumber, answer);
        const auto room =
            m_session.findFirst(tables::NumeriCamere, Criteria().eq(fields::NumeroCamera, answer));
        // A number missing from NumeriCamere, such as "-", leaves the room with a blank type, a
        // blank arrangement and 0 guests, and no price is copied.
        if (!room) {
            m_assignments.setCell(k, RoomAssignments::TamsaRoomType, QStringLiteral(" "));
            m_assignments.setCell(k, RoomAssignments::Arrangement, QStringLiteral(" "));
            m_assignments.setCell(k, RoomAssignments::Persons, QStringLiteral("0"));
            return;
        }
        // A real room takes its books type and the default arrangement from the settings.
        m_assignments.setCell(k, RoomAssignments::TamsaRoomType, room->text(fields::TipoCamera));
        m_assignments.setCell(k, RoomAssignments::Arrangement,
                              m_context.settings.DefaultArrangement);
        copyRoomFigures(reservation, k, m_assignments);
    }

    void offerCardPrint(const QString& npren)
    {
        const auto print = m_context.questions->askYesNo(
            Texts::tr("Stampo la scheda prenotazione?"), Texts::tr("Stampa prenotazioni"));
        // No answer interrupts the run, although this reservation has already been handled.
        if (!print) {
            m_summary.interrupted = true;
            return;
        }
        if (!*print)
            return;
        const PrintOutcome outcome =
            PrintReservationCard(m_context.workDir, m_context.ini.PrintProgram, npren);
        // A print program that cannot start is named once a run, not at every reservation.
        if (outcome.result == PrintOutcome::Result::ProgramFailed) {
            // Only the first ProgramFailed of a run is shown. Other failures that did not start
            // the print are shown every time.
            if (m_printProgramNamed)
                return;
            m_printProgramNamed = true;
        }
        if (outcome.result != PrintOutcome::Result::Started)
            m_context.questions->warn(outcome.message, Texts::tr("Stampa prenotazioni"));
    }

    bool carryCancellation(const Record& reservation)
    {
        // The cancellation goes through the same registration as a reservation, with its rooms
        // filled from the cancellation row.
        fillRoomTypes(m_session, reservation, m_assignments);
        const RegistrationResult result =
            RegisterReservation(m_context, m_session, reservation, m_assignments);
        // Handled elsewhere counts as carried, so it is not left for later.
        if (result.outcome == RegistrationResult::Outcome::HandledElsewhere) {
            ++m_summary.handledElsewhere;
            return true;
        }
        if (result.outcome == RegistrationResult::Outcome::CancellationWaiting)
            return false;
        if (!registered(result))
            return false;
        // A cancellation is counted only when its registration succeeded.
        ++m_summary.cancellations;
        return true;
    }

    KestrinContext& m_context;
    Session& m_session;
    // Reused for every reservation of the run, and cleared each time by fillRoomTypes.
    RoomAssignments m_assignments;
    FreeRoomNumbers m_freeRooms;
    ReviewSummary m_summary;
    // Set after the first print-program failure of the run.
    bool m_printProgramNamed = false;
};

} // namespace

int CountWaitingForReview(Session& session)
{
    // Counts hotel 1's waiting reservations that are not cancellations: the filter of the fresh
    // pass, narrowed to the hotel number.
    return int(
        session.count(tables::Reservations, Criteria()
                                                .eq(fields::NumeroHotel, tables::HotelNumber)
                                                .eq(fields::Registrata, Registrata::Waiting)
                                                .ne(fields::Status, QStringLiteral("Cancelled"))));
}

ReviewSummary ReviewNewReservations(KestrinContext& context, Session& session)
{
    // A new Review for each call, so the counters and the print-failure flag start at zero.
    Review review(context, session);
    return review.run();
}

} // namespace kestrin
