/*
 * Carries out a web reservation's cancellation for the registration writer. The target card is
 * found first, outside any unit of work. When several cards qualify, the staff are asked in a loop
 * until they name a listed number, type "-" or give no answer. The chosen or single card, or none,
 * then goes to one unit of work that cancels the card and its rooms and marks the reservation
 * handled. Only after the commit are free-room changes sent, held messages delivered, the staff
 * told and the booking engine confirmed.
 */
#include "activity/ActivityLog.h"
#include "availability/FreeRoomsSync.h"
#include "availability/UpdateAvailability.h"
#include "base/BooksDate.h"
#include "books/CancellationTarget.h"
#include "books/ConfirmReservation.h"
#include "books/RegistrationWriter.h"
#include "context/StaffText.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Transaction.h"

#include <optional>

namespace kestrin::registration {

// The card of the cancellation's own booking, found outside the unit of work so that the staff
// can be asked without holding the store; the unit checks that nothing moved meanwhile.
RegistrationResult RegistrationWriter::cancel()
{
    const CancellationTarget target = FindCancellationTarget(m_session, m_reservation);
    switch (target.kind) {
    case CancellationTarget::Kind::NoCard:
        // Even with no card the unit still runs, so the reservation is marked handled and
        // confirmed under the same unit as a real cancellation.
        return cancelInUnit(std::nullopt);
    case CancellationTarget::Kind::Card:
        return cancelInUnit(target.card->integer(fields::NumeroPrenotazione));
    case CancellationTarget::Kind::Candidates:
        break;
    }
    // Set only when the staff typed "-"; left false when they gave no answer, which decides
    // whether the waiting notice is shown.
    bool answered = false;
    if (const auto chosen = chooseCandidate(target, answered))
        return cancelInUnit(*chosen);
    return leaveCancellationWaiting(target, answered);
}

QString RegistrationWriter::cancellationHeading() const
{
    return Texts::tr("La cancellazione della prenotazione web %1 a nome di %2 (dal %3 al %4) può "
                     "riguardare più prenotazioni:")
        .arg(m_NPren, guestName(), toStaffDate(m_DataFrom), toStaffDate(m_DataTo));
}

// The staff's choice among the candidates: a listed number, or "-" (or no answer) for none.
std::optional<qint64> RegistrationWriter::chooseCandidate(const CancellationTarget& target,
                                                          bool& answered)
{
    const QString question = cancellationHeading() + QStringLiteral("\n\n") +
                             CandidateLines(m_session, target.candidates) + QStringLiteral("\n\n") +
                             Texts::tr("Scrivere il numero della prenotazione da cancellare, "
                                       "oppure \"-\" per lasciare la cancellazione in attesa.");
    QString prompt = question;
    QString previous;
    // Repeats until one of the three ways out is taken. An unlisted or non-numeric answer is shown
    // back above the question, and its raw text is offered again as the previous answer. For
    // example, typing "12" when only 10 and 11 are listed asks again, headed by "\"12\" non è il
    // numero…".
    for (;;) {
        const auto answer =
            m_context.questions->askText(prompt, Texts::tr("Cancellazione"), previous);
        if (!answer)
            return std::nullopt;
        const QString typed = answer->trimmed();
        if (typed == u"-") {
            answered = true;
            return std::nullopt;
        }
        bool isNumber = false;
        const qint64 number = typed.toLongLong(&isNumber);
        if (isNumber && CandidateNumbered(target, number))
            return number;
        prompt =
            Texts::tr("\"%1\" non è il numero di una delle prenotazioni elencate.").arg(typed) +
            QStringLiteral("\n\n") + question;
        previous = *answer;
    }
}

// Nothing is cancelled while the candidates wait for a choice, and the booking engine is not
// told: the cancellation stays waiting, with the candidates as its reason.
RegistrationResult RegistrationWriter::leaveCancellationWaiting(const CancellationTarget& target,
                                                                bool answered)
{
    QStringList numbers;
    for (const Record& card : target.candidates)
        numbers.append(QString::number(card.integer(fields::NumeroPrenotazione)));
    const QString kept = QStringLiteral("Cancellazione in attesa di scelta tra le prenotazioni %1")
                             .arg(numbers.join(QStringLiteral(", ")));
    // Staff who typed "-" chose to wait and are not warned again; only a question left without an
    // answer leads to this notice.
    if (!answered)
        m_context.questions->warn(
            cancellationHeading() + QStringLiteral("\n\n") +
                CandidateLines(m_session, target.candidates) + QStringLiteral("\n\n") +
                Texts::tr("Nessuna è stata cancellata: la cancellazione resta in attesa di una "
                          "scelta."),
            Texts::tr("Cancellazione"));
    recordProblem(kept);
    // The candidate list is both the recorded problem and the result's message. The number stays 0
    // and confirmed stays false, since nothing was cancelled and the booking engine is not told.
    return {RegistrationResult::Outcome::CancellationWaiting, 0, false, kept, QString()};
}

RegistrationResult RegistrationWriter::cancelInUnit(std::optional<qint64> number)
{
    qint64 N = 0;
    QString guest;
    {
        Transaction unit(m_session);
        prepare();
        // The reservation's row is locked before the card is read again inside the unit, so what
        // was found outside it is checked against the books as they stand now.
        lockWaitingRow();
        std::optional<Record> card;
        if (number) {
            card = m_session.findFirstForUpdate(tables::SchedaPrenotazione,
                                                Criteria()
                                                    .eq(fields::NumeroHotel, tables::HotelNumber)
                                                    .eq(fields::NumeroPrenotazione, *number));
            // The card chosen outside the unit has gone since. The cancellation is refused before
            // anything is written, the unit is never committed, and staffTold is false because the
            // staff have not yet seen why.
            if (!card)
                throw RegistrationRefused(
                    StaffText::of("RegisterReservation",
                                  QT_TRANSLATE_NOOP("RegisterReservation",
                                                    "la prenotazione n. %1 non è più nei libri"),
                                  *number),
                    false);
        }
        if (!card) {
            markHandled(
                activity::Cancellation,
                QStringLiteral("Nessuna prenotazione da cancellare per %1").arg(guestName()));
            // The commit comes before the staff's notice and the confirmation, so neither happens
            // for work that could still be undone.
            unit.commit();
            SendFreeRoomsChanges(m_context, m_session);
            const QString name =
                m_reservation.text(fields::LastName) + u' ' + m_reservation.text(fields::FirstName);
            m_context.questions->warn(Texts::tr("Nessuna prenotazione trovata da cancellare per "
                                                "la prenotazione web %1 a nome di %2")
                                          .arg(m_NPren, name),
                                      Texts::tr("Cancellazione"));
            RegistrationResult result{RegistrationResult::Outcome::CancellationWithoutCard, 0,
                                      false, QString(), QString()};
            result.confirmed = ConfirmReservation(m_context, m_session, m_NPren);
            return result;
        }
        N = card->integer(fields::NumeroPrenotazione);
        guest = card->text(fields::NomeCliente);
        // Taken out of the counts while the books still hold the card and rooms as they were;
        // a card cancelled before was taken out then, and is not taken out twice.
        if (!isCancelled(*card))
            updateAvailability(N, AvailabilityDirection::TakeAway);
        // The card gets kind "A" and today as its expiry date, and every room row numbered N
        // becomes "A" as well.
        m_session.update(
            tables::SchedaPrenotazione, card->rowKey(),
            {{fields::TipoPrenotazione, QStringLiteral("A")}, {fields::DataScadenza, m_today}});
        m_session.updateWhere(tables::CamerePrenotazione,
                              Criteria().eq(fields::NumeroPrenotazione, N),
                              {{fields::TipoPrenotazione, QStringLiteral("A")}});
        markHandled(activity::Cancellation,
                    QStringLiteral("Cancellata la prenotazione n. %1 a nome di %2")
                        .arg(N)
                        .arg(guest.trimmed()));
        // The list shows which card it cancelled: its nine characters may name others too. A
        // store whose schema file predates the field goes without.
        if (m_session.column(tables::Reservations, fields::CancelledCard))
            m_session.update(tables::Reservations, m_reservationRow, {{fields::CancelledCard, N}});
        // N and the guest name are carried out of the block, so the closing steps run only once
        // the unit has ended.
        unit.commit();
    }
    return closeCancellation(N, guest);
}

RegistrationResult RegistrationWriter::closeCancellation(qint64 N, const QString& guest)
{
    SendFreeRoomsChanges(m_context, m_session);
    // Messages the availability update held back during the unit are delivered only now. The
    // booking engine is confirmed after the staff's notice and before the signal files, and its
    // answer is kept in confirmed.
    m_held.deliver();
    m_context.questions->warn(
        Texts::tr("Cancellata Prenotazione n. %1 a nome di %2").arg(QString::number(N), guest),
        Texts::tr("Cancellazione"));
    RegistrationResult result{RegistrationResult::Outcome::Cancelled, N, false, QString(),
                              QString()};
    result.confirmed = ConfirmReservation(m_context, m_session, m_NPren);
    signalWorkstations();
    return result;
}

} // namespace kestrin::registration
