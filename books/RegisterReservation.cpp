#include "books/RegisterReservation.h"

#include "activity/ActivityLog.h"
#include "availability/FreeRoomsChanges.h"
#include "availability/FreeRoomsSync.h"
#include "availability/Overbooking.h"
#include "availability/UpdateAvailability.h"
#include "base/FormatAmount.h"
#include "base/NumericValue.h"
#include "books/ConfirmReservation.h"
#include "books/RegistrationWriter.h"
#include "books/ReservationChanges.h"
#include "books/ReservationClaim.h"
#include "books/ReservationIndexes.h"
#include "books/ReservationNumber.h"
#include "books/RoomAssignments.h"
#include "books/SignalFiles.h"
#include "context/KestrinContext.h"
#include "context/StaffText.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <optional>
#include <stdexcept>

namespace kestrin::registration {

RegistrationResult RegistrationWriter::run()
{
    if (m_session.inTransaction())
        throw std::logic_error("RegisterReservation needs a session without an open unit of work");
    if (!m_context.questions)
        throw std::logic_error("RegisterReservation needs someone to tell");
    const bool cancellation = m_reservation.text(fields::Status) == Cancelled;
    StaffText failure;
    bool staffTold = false;
    try {
        return cancellation ? cancel() : registerInUnit();
    } catch (const HandledMeanwhile&) {
        m_held.deliver();
        return {RegistrationResult::Outcome::HandledElsewhere, 0, false,
                QStringLiteral("La prenotazione %1 è già stata trattata da un'altra postazione o "
                               "da un altro scaricamento")
                    .arg(m_NPren),
                QString()};
    } catch (const RegistrationRefused& e) {
        failure = e.reason();
        staffTold = e.staffTold();
    } catch (const StoreError& e) {
        failure = {e.message(), e.message()};
    } catch (const AmountConversionError& e) {
        failure = StaffText::of(
            "RegisterReservation",
            QT_TRANSLATE_NOOP("RegisterReservation", "l'importo \"%1\" non è un numero"),
            e.value());
    }
    m_held.deliver();
    const QString guest =
        m_reservation.text(fields::LastName) + u' ' + m_reservation.text(fields::FirstName);
    // A cancellation not carried leaves a room blocked: the staff always hear whose and why.
    const char* frame = cancellation
                            ? QT_TRANSLATE_NOOP("RegisterReservation",
                                                "La cancellazione della prenotazione web %1 a nome "
                                                "di %2 non è stata eseguita e sarà riprovata: %3")
                            : QT_TRANSLATE_NOOP("RegisterReservation",
                                                "La prenotazione %1 non è stata registrata e sarà "
                                                "proposta di nuovo: %2");
    const auto framed = [&](const QString& text, const QString& reason) {
        return cancellation ? text.arg(m_NPren, guest.trimmed(), reason)
                            : text.arg(m_NPren, reason);
    };
    const QString kept = framed(QString::fromUtf8(frame), failure.kept);
    const QString shown = framed(Texts::tr(frame), failure.shown);
    if (!staffTold || cancellation)
        m_context.questions->warn(shown,
                                  cancellation ? Texts::tr("Cancellazione") : Texts::tr("Errore"));
    recordProblem(kept);
    return {RegistrationResult::Outcome::Failed, 0, false, kept, QString()};
}

RegistrationResult RegistrationWriter::registerInUnit()
{
    const int nights = nightsOfStay();
    std::optional<qint64> number;
    {
        Transaction unit(m_session);
        prepare();
        lockWaitingRow();
        const auto card = findCard();
        const qint64 N =
            card ? card->integer(fields::NumeroPrenotazione) : NextReservationNumber(m_session);
        // A card written before is counted already: take it out as it stood, so that the
        // counts after the rewrite hold it once. A cancelled one was taken out when cancelled.
        if (card && !isCancelled(*card))
            updateAvailability(N, AvailabilityDirection::TakeAway);
        writeCard(card, N);
        removeOldChargeLines(N);
        removeRooms(N);
        checkRoomsStillFree();
        writeRooms(N, nights);
        updateAvailability(N, AvailabilityDirection::Add);
        // The no-room path registers anyway: the staff hear where the counts went below zero.
        m_overbooking = OverbookingText(OverbookedDays(m_session, N));
        if (!m_overbooking.isEmpty())
            LogActivity(m_session, m_context.now(), activity::Overbooking, m_NPren,
                        QStringLiteral("Prenotazione n. %1: camere libere sotto zero per %2")
                            .arg(N)
                            .arg(m_overbooking));
        markHandled(card ? activity::Rewrite : activity::Registration,
                    QStringLiteral("%1 con il n. %2: %3, camere %4")
                            .arg(card ? QStringLiteral("Riscritta") : fields::Registrata)
                            .arg(N)
                            .arg(guestName(), registeredRooms()) +
                        carriedChange());
        unit.commit();
        number = N;
    }
    return closeRegistration(*number);
}

// Preparation: the description of the default charge item, and the time of writing.
void RegistrationWriter::prepare()
{
    const QDateTime now = m_context.now();
    m_today = now.date().toString(BooksDateForm);
    m_now = now.time().toString(QStringLiteral("HHmm"));
    EnsureReservationIndexes(m_session);
    const auto item = m_session.findFirst(
        tables::VociFattura, Criteria()
                                 .eq(fields::NumeroHotel, tables::HotelNumber)
                                 .eq(fields::Codice, int(m_context.settings.DefaultChargeCode)));
    ChargeDescription = item ? item->text(fields::Descrizione) : QStringLiteral("SOGGIORNO");
}

// The reservation must still stand as the caller read it: one that another workstation or run
// has handled meanwhile is not written a second time. Its row stays locked until the end.
void RegistrationWriter::lockWaitingRow()
{
    const auto row = m_session.findFirstForUpdate(
        tables::Reservations,
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::NPren, m_NPren),
        {fields::Registrata, fields::ChangeState});
    const qint64 seen = m_reservation.integer(fields::Registrata);
    const qint64 seenChange = m_reservation.integer(fields::ChangeState);
    if (!row || row->integer(fields::Registrata) != seen ||
        row->integer(fields::ChangeState) != seenChange)
        throw HandledMeanwhile();
    m_reservationRow = row->rowKey();
}

// In the same unit as the books: the reservation is handled, its confirmation waits in the
// outbox, and nobody holds it for the review any more.
// The log entry is part of the unit too: a registration undone leaves none.
void RegistrationWriter::markHandled(const QString& kind, const QString& description)
{
    Fields handled{{fields::Registrata, Registrata::Handled}, {fields::Problem, Blank}};
    // A change the staff carried into the books is no longer waiting.
    if (m_reservation.integer(fields::ChangeState) == int(ChangeState::Waiting))
        handled.set(fields::ChangeState, int(ChangeState::Carried));
    m_session.update(tables::Reservations, m_reservationRow, handled);
    // A web reservation waiting for the review counts as sold; from now on the books say.
    QueueReservationFreeRooms(m_session, m_context.ini, m_NPren, m_context.now());
    QueueConfirmation(m_context, m_session, m_NPren);
    ReleaseClaim(m_session, m_NPren);
    LogActivity(m_session, m_context.now(), kind, m_NPren,
                description + QStringLiteral("; conferma in coda"));
}

QString RegistrationWriter::carriedChange() const
{
    if (m_reservation.integer(fields::ChangeState) != int(ChangeState::Waiting))
        return QString();
    return QStringLiteral(" (modifica riportata: %1)")
        .arg(m_reservation.text(fields::Changes).replace(u'\n', QStringLiteral("; ")));
}

QString RegistrationWriter::guestName() const
{
    return (m_reservation.text(fields::LastName) + u' ' + m_reservation.text(fields::FirstName))
        .trimmed();
}

// The rooms written, by number, or by type where none was free.
QString RegistrationWriter::registeredRooms() const
{
    QStringList rooms;
    for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r) {
        if (!m_assignments.isRoomToRegister(r))
            continue;
        const QString number = m_assignments.roomNumber(r).trimmed();
        rooms.append(
            number.isEmpty()
                ? QStringLiteral("(%1 senza numero)").arg(m_assignments.tamsaRoomType(r).trimmed())
                : number);
    }
    return rooms.join(QStringLiteral(", "));
}

void RegistrationWriter::recordProblem(const QString& problem)
{
    try {
        Transaction unit(m_session);
        m_session.updateWhere(
            tables::Reservations,
            Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::NPren, m_NPren),
            {{fields::Problem, problem}});
        LogActivity(m_session, m_context.now(), activity::Error, m_NPren, problem);
        unit.commit();
    } catch (const StoreError&) {
        // The staff have been told; the note is only a reminder.
    }
}

void RegistrationWriter::updateAvailability(qint64 N, AvailabilityDirection direction)
{
    const AvailabilityResult result = UpdateAvailability(m_session, m_held, m_context.daysInMonth,
                                                         QStringLiteral("P"), qint32(N), direction);
    if (result == AvailabilityResult::Updated)
        // The rooms as the counts just took them: before a rewrite or cancellation removes
        // them, and once they are written.
        QueueCardFreeRooms(m_session, m_context.ini, N, m_context.now());
    if (result == AvailabilityResult::BadStay || result == AvailabilityResult::CountTooWide)
        throw RegistrationRefused(
            StaffText::of("RegisterReservation",
                          QT_TRANSLATE_NOOP("RegisterReservation",
                                            "il planning camere e la disponibilità non accettano "
                                            "la prenotazione n. %1"),
                          N),
            true);
}

RegistrationResult RegistrationWriter::closeRegistration(qint64 N)
{
    SendFreeRoomsChanges(m_context, m_session);
    m_held.deliver();
    RegistrationResult result{RegistrationResult::Outcome::Registered, N, false, QString(),
                              QString()};
    result.overbooking = m_overbooking;
    if (!m_overbooking.isEmpty())
        m_context.questions->warn(
            Texts::tr("Attenzione: con la prenotazione n. %1 (%2) le camere libere sono sotto "
                      "zero per %3")
                .arg(QString::number(N), guestName(), m_overbooking),
            Texts::tr("Sovraprenotazione"));
    result.confirmed = ConfirmReservation(m_context, m_session, m_NPren);
    if (NumericValue(m_context.settings.InteractiveMode) == 1)
        m_context.questions->tell(Texts::tr("Numero assegnato alla prenotazione : %1").arg(N),
                                  Texts::tr("Velmora"));
    signalWorkstations();
    return result;
}

void RegistrationWriter::signalWorkstations()
{
    const QStringList failed = WriteSignalFiles(m_context.workDir);
    if (!failed.isEmpty())
        m_context.questions->warn(
            Texts::tr("Impossibile scrivere i file di segnalazione ai terminali: %1")
                .arg(failed.join(QStringLiteral(", "))),
            Texts::tr("Velmora"));
}

} // namespace kestrin::registration

namespace kestrin {

RegistrationResult RegisterReservation(KestrinContext& context, Session& session,
                                       const Record& reservation,
                                       const RoomAssignments& assignments)
{
    return registration::RegistrationWriter(context, session, reservation, assignments).run();
}

} // namespace kestrin
