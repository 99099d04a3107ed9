#include "books/ReviewNewReservations.h"

#include "app/KestrinContext.h"
#include "app/PrintHandOff.h"
#include "app/StaffQuestions.h"
#include "books/BooksDate.h"
#include "books/BooksTables.h"
#include "books/FreeRoomNumbers.h"
#include "books/FreeRoomSearch.h"
#include "books/RegisterReservation.h"
#include "books/RoomAssignments.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "web/ConfirmReservation.h"

#include <stdexcept>

namespace kestrin {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString NoRoom = QStringLiteral(",,");
const QString Decline = QStringLiteral("-");

QString roomField(int k, const char* suffix)
{
    return QStringLiteral("Room%1").arg(k) + QString::fromLatin1(suffix);
}

// Rooms 1 to 10 with their booking-engine types, and the distinct descriptions with counts.
void fillRoomTypes(Session& session, const Record& reservation, RoomAssignments& assignments)
{
    assignments.clear();
    for (int row = RoomAssignments::FirstRoom; row <= RoomAssignments::LastRoom; ++row)
        assignments.setCell(row, RoomAssignments::BookingRoomType,
                            reservation.text(roomField(row, "")));
    for (int row = RoomAssignments::FirstRoom; row <= RoomAssignments::LastRoom; ++row) {
        const QString type = assignments.bookingRoomType(row);
        if (type.trimmed().isEmpty())
            continue;
        const auto room =
            session.findFirst(tables::Rooms, Criteria().eq(QStringLiteral("RoomsId"), type));
        if (!room)
            continue;
        const QString description = room->text(QStringLiteral("DesRooms"));
        for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r) {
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

QString summaryText(const Record& reservation, const RoomAssignments& assignments)
{
    QString text =
        QStringLiteral("NUOVA PRENOTAZIONE DAL WEB!") + CrLf + CrLf + QStringLiteral("Nr.Pren. ") +
        reservation.text(QStringLiteral("NPren")) + CrLf + CrLf + QStringLiteral("Sig./Sig.ra ") +
        reservation.text(QStringLiteral("LastName")) + CrLf + QStringLiteral("dal ") +
        toStaffDate(reservation.text(QStringLiteral("DataFrom"))) + QStringLiteral(" al ") +
        toStaffDate(reservation.text(QStringLiteral("DataTo"))) + CrLf + CrLf +
        reservation.text(QStringLiteral("Notes")) + CrLf + CrLf;
    for (int row = RoomAssignments::FirstRoom; row <= RoomAssignments::LastRoom; ++row) {
        if (assignments.typeDescription(row).trimmed().isEmpty())
            continue;
        text += QStringLiteral("n. ") + QString::number(assignments.roomCount(row)) + u' ' +
                assignments.typeDescription(row) + CrLf;
    }
    return text;
}

// Guests and price of room k (1 to 5) of the reservation, as the registration reads them.
void copyRoomFigures(const Record& reservation, int k, RoomAssignments& assignments)
{
    if (k > 5)
        return;
    assignments.setCell(k, RoomAssignments::Persons, reservation.text(roomField(k, "_QP")));
    assignments.setPrice(k, reservation.money(roomField(k, "_P")));
}

class Review
{
public:
    Review(KestrinContext& context, Session& session) : m_context(context), m_session(session) {}

    ReviewSummary run()
    {
        const Criteria fresh = Criteria()
                                   .eq(QStringLiteral("Registrata"), 0)
                                   .ne(QStringLiteral("Status"), QStringLiteral("Cancelled"));
        // The rows are taken once: one that stays waiting is not offered twice in a run.
        for (const Record& listed : m_session.findAll(tables::Reservations, fresh)) {
            const auto reservation = reread(listed, fresh);
            if (!reservation)
                continue;
            if (!reviewReservation(*reservation))
                ++m_summary.leftForLater;
            if (m_summary.interrupted)
                return m_summary;
        }
        const Criteria cancelled = Criteria()
                                       .eq(QStringLiteral("Registrata"), 0)
                                       .eq(QStringLiteral("Status"), QStringLiteral("Cancelled"));
        for (const Record& listed : m_session.findAll(tables::Reservations, cancelled)) {
            const auto reservation = reread(listed, cancelled);
            if (reservation && !carryCancellation(*reservation))
                ++m_summary.leftForLater;
        }
        return m_summary;
    }

private:
    // The row as it stands now, if it still waits for the review.
    std::optional<Record> reread(const Record& listed, const Criteria& waiting)
    {
        Criteria same = waiting;
        same.eq(QStringLiteral("NPren"), listed.text(QStringLiteral("NPren")));
        return m_session.findFirst(tables::Reservations, same);
    }

    void markHandled(const Record& reservation)
    {
        m_session.update(tables::Reservations, reservation.rowKey(),
                         Fields{{QStringLiteral("Registrata"), 1}});
    }

    bool registered(const RegistrationResult& result)
    {
        return result.outcome != RegistrationResult::Outcome::Failed;
    }

    // Returns whether the reservation was handled and marked so.
    bool reviewReservation(const Record& reservation)
    {
        const QString npren = reservation.text(QStringLiteral("NPren"));
        fillRoomTypes(m_session, reservation, m_assignments);
        QString summary = summaryText(reservation, m_assignments);
        QString arrival;
        QString departure;
        try {
            arrival = toStaffDate(reservation.text(QStringLiteral("DataFrom")));
            departure = toStaffDate(reservation.text(QStringLiteral("DataTo")));
            toBooksDate(arrival);
            toBooksDate(departure);
        } catch (const std::invalid_argument&) {
            m_context.questions->warn(
                QStringLiteral("La prenotazione %1 ha date non valide (%2 - %3) e non può essere "
                               "registrata.")
                    .arg(npren, reservation.text(QStringLiteral("DataFrom")),
                         reservation.text(QStringLiteral("DataTo"))),
                QStringLiteral("Prenotazioni on-line"));
            return false;
        }

        for (int k = RoomAssignments::FirstRoom; k <= RoomAssignments::LastRoom; ++k) {
            if (m_assignments.bookingRoomType(k).trimmed().isEmpty())
                continue;
            const QString type = m_assignments.bookingRoomType(k);
            const QString free =
                ListFreeRooms(m_session, type, arrival, departure, m_assignments, m_freeRooms);
            if (free != NoRoom) {
                const auto answer = askRoom(summary, free);
                if (!answer) {
                    m_summary.interrupted = true;
                    return false;
                }
                if (!assignRoom(reservation, k, *answer))
                    ConfirmReservation(m_context, m_session, npren);
            } else {
                summary += CrLf + QStringLiteral("Non ci sono camere disponibili!");
                m_context.questions->warn(summary, QStringLiteral("Velmora"));
                m_assignments.setCell(k, RoomAssignments::TamsaRoomType, type);
                copyRoomFigures(reservation, k, m_assignments);
                m_assignments.setCell(k, RoomAssignments::Arrangement, QStringLiteral(" "));
                if (!registered(
                        RegisterReservation(m_context, m_session, reservation, m_assignments)))
                    return false;
                ConfirmReservation(m_context, m_session, npren);
            }
        }

        if (!m_assignments.tamsaRoomType(1).trimmed().isEmpty()) {
            if (!registered(RegisterReservation(m_context, m_session, reservation, m_assignments)))
                return false;
            ++m_summary.registered;
        }
        markHandled(reservation);
        ++m_summary.reviewed;
        offerCardPrint(npren);
        return true;
    }

    // The staff's room, or "-". Every answer must be a listed free room or "-", so no room can
    // be given to two stays; no value when the staff gave no answer.
    // freeRooms: the list just found for the room in hand.
    std::optional<QString> askRoom(const QString& summary, const QString& freeRooms)
    {
        const QString prompt = summary + CrLf + freeRooms + CrLf +
                               QStringLiteral("Scegli la camera da assegnare alla prenotazione!");
        QString previous;
        for (;;) {
            const auto answer = m_context.questions->askText(
                prompt, QStringLiteral("Prenotazioni on-line"), previous);
            if (!answer)
                return std::nullopt;
            const QString room = answer->trimmed();
            if (room == Decline || (!room.isEmpty() && m_freeRooms.contains(room)))
                return room;
            previous = *answer;
        }
    }

    // Returns whether the answer is a room of the books.
    bool assignRoom(const Record& reservation, int k, const QString& answer)
    {
        m_assignments.setCell(k, RoomAssignments::RoomNumber, answer);
        const auto room = m_session.findFirst(
            tables::NumeriCamere, Criteria().eq(QStringLiteral("NumeroCamera"), answer));
        if (!room) {
            m_assignments.setCell(k, RoomAssignments::TamsaRoomType, QStringLiteral(" "));
            m_assignments.setCell(k, RoomAssignments::Arrangement, QStringLiteral(" "));
            m_assignments.setCell(k, RoomAssignments::Persons, QStringLiteral("0"));
            return false;
        }
        m_assignments.setCell(k, RoomAssignments::TamsaRoomType,
                              room->text(QStringLiteral("TipoCamera")));
        m_assignments.setCell(k, RoomAssignments::Arrangement,
                              m_context.settings.DefaultArrangement);
        copyRoomFigures(reservation, k, m_assignments);
        return true;
    }

    void offerCardPrint(const QString& npren)
    {
        const auto print =
            m_context.questions->askYesNo(QStringLiteral("Stampo la scheda prenotazione?"),
                                          QStringLiteral("Stampa prenotazioni"));
        if (!print) {
            m_summary.interrupted = true;
            return;
        }
        if (!*print)
            return;
        const PrintOutcome outcome =
            PrintReservationCard(m_context.workDir, m_context.ini.PrintProgram, npren);
        if (outcome.result == PrintOutcome::Result::JobFileFailed ||
            outcome.result == PrintOutcome::Result::ProgramFailed)
            m_context.questions->warn(outcome.message, QStringLiteral("Stampa prenotazioni"));
    }

    bool carryCancellation(const Record& reservation)
    {
        fillRoomTypes(m_session, reservation, m_assignments);
        if (!registered(RegisterReservation(m_context, m_session, reservation, m_assignments)))
            return false;
        markHandled(reservation);
        ++m_summary.cancellations;
        return true;
    }

    KestrinContext& m_context;
    Session& m_session;
    RoomAssignments m_assignments;
    FreeRoomNumbers m_freeRooms;
    ReviewSummary m_summary;
};

} // namespace

ReviewSummary ReviewNewReservations(KestrinContext& context, Session& session)
{
    Review review(context, session);
    return review.run();
}

} // namespace kestrin
