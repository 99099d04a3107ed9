#include "books/RegisterReservation.h"

#include "availability/Overbooking.h"
#include "availability/UpdateAvailability.h"
#include "base/AmountValue.h"
#include "base/BooksDate.h"
#include "base/FormatAmount.h"
#include "base/Money.h"
#include "base/NumericValue.h"
#include "books/ActivityLog.h"
#include "books/CancellationTarget.h"
#include "books/ConfirmReservation.h"
#include "books/ReservationCard.h"
#include "books/ReservationChanges.h"
#include "books/ReservationClaim.h"
#include "books/ReservationIndexes.h"
#include "books/ReservationNumber.h"
#include "books/RoomAssignments.h"
#include "books/RoomOccupancy.h"
#include "books/SignalFiles.h"
#include "context/HeldMessages.h"
#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"
#include "context/StaffText.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QDate>
#include <QHash>
#include <optional>
#include <stdexcept>

namespace kestrin {

namespace {

const QString Blank = QStringLiteral(" ");
const QString Cancelled = QStringLiteral("Cancelled");
const QString BooksDateForm = QStringLiteral("yyyyMMdd");

// The reservation was handled by another workstation or run since the caller read it.
class HandledMeanwhile : public std::runtime_error
{
public:
    HandledMeanwhile() : std::runtime_error("handled meanwhile") {}
};

// A reason to give the registration up; `staffTold` when the staff have already seen it.
class RegistrationRefused : public std::runtime_error
{
public:
    RegistrationRefused(const StaffText& reason, bool staffTold)
        : std::runtime_error(reason.kept.toStdString()), m_reason(reason), m_staffTold(staffTold)
    {}
    const StaffText& reason() const { return m_reason; }
    bool staffTold() const { return m_staffTold; }

private:
    StaffText m_reason;
    bool m_staffTold;
};

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RegisterReservation)
};

// Text fields with nothing to say hold a single blank.
QString textField(const QString& text, int width)
{
    const QString cut = text.left(width);
    return cut.isEmpty() ? Blank : cut;
}

bool isCancelled(const Record& card)
{
    return card.text(QStringLiteral("TipoPrenotazione")) == u"A";
}

class RegistrationWriter
{
public:
    RegistrationWriter(KestrinContext& context, Session& session, const Record& reservation,
                       const RoomAssignments& assignments)
        : m_context(context), m_session(session), m_reservation(reservation),
          m_assignments(assignments), m_NPren(reservation.text(QStringLiteral("NPren"))),
          m_DataFrom(reservation.text(QStringLiteral("DataFrom"))),
          m_DataTo(reservation.text(QStringLiteral("DataTo")))
    {}

    RegistrationResult run();

private:
    RegistrationResult registerInUnit();
    RegistrationResult cancel();
    RegistrationResult cancelInUnit(std::optional<qint64> number);
    std::optional<qint64> chooseCandidate(const CancellationTarget& target, bool& answered);
    RegistrationResult leaveCancellationWaiting(const CancellationTarget& target, bool answered);
    QString cancellationHeading() const;
    void prepare();
    std::optional<Record> findCard();
    int nightsOfStay() const;
    void lockWaitingRow();
    void markHandled(const QString& kind, const QString& description);
    QString guestName() const;
    QString carriedChange() const;
    QString registeredRooms() const;
    void writeCard(const std::optional<Record>& card, qint64 N);
    void removeOldChargeLines(qint64 N);
    void removeRooms(qint64 N);
    void checkRoomsStillFree();
    void writeRooms(qint64 N, int nights);
    void writeRoom(qint64 N, int r, int nights);
    // What the last day line of a room leaves on the room itself.
    struct LastDay
    {
        QString arrangement;
        Money amount;
    };
    std::optional<LastDay> writeDayLines(qint64 N, int r, int nights);
    Fields dayLine(qint64 N, int r, const QString& day, const std::optional<Record>& rate,
                   const QString& arrangement, const Money& amount) const;
    Fields roomFields(qint64 N, int r) const;
    QString writtenRoomNumber(int r) const
    {
        return FormatAmount(m_assignments.roomNumber(r).left(6), 0);
    }
    std::optional<Record> rateMapping(const QString& bookingRoomType, const QString& ratePlan);
    QList<Record> pricesOfRoom(const QString& bookingRoomType, int r);
    void updateAvailability(qint64 N, AvailabilityDirection direction);
    RegistrationResult closeRegistration(qint64 N);
    RegistrationResult closeCancellation(qint64 N, const QString& guest);
    double priceFormFlag(int r) const;
    void signalWorkstations();
    void recordProblem(const QString& problem);

    KestrinContext& m_context;
    Session& m_session;
    // What the availability update tells the staff waits until the unit of work has ended.
    HeldMessages m_held{m_context.questions};
    const Record& m_reservation;
    const RoomAssignments& m_assignments;
    const QString m_NPren;
    const QString m_DataFrom;
    const QString m_DataTo;
    QString m_today; // YYYYMMDD
    QString m_now;   // HHMM
    QString ChargeDescription;
    qint64 m_reservationRow = 0;
    QHash<QString, std::optional<Record>> m_rates; // by room type + "\n" + rate plan
    QString m_overbooking; // room types and days below zero after this registration
};

RegistrationResult RegistrationWriter::run()
{
    if (m_session.inTransaction())
        throw std::logic_error("RegisterReservation needs a session without an open unit of work");
    if (!m_context.questions)
        throw std::logic_error("RegisterReservation needs someone to tell");
    const bool cancellation = m_reservation.text(QStringLiteral("Status")) == Cancelled;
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
    const QString guest = m_reservation.text(QStringLiteral("LastName")) + u' ' +
                          m_reservation.text(QStringLiteral("FirstName"));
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
        const qint64 N = card ? card->integer(QStringLiteral("NumeroPrenotazione"))
                              : NextReservationNumber(m_session);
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
                            .arg(card ? QStringLiteral("Riscritta") : QStringLiteral("Registrata"))
                            .arg(N)
                            .arg(guestName(), registeredRooms()) +
                        carriedChange());
        unit.commit();
        number = N;
    }
    return closeRegistration(*number);
}

// The card of the cancellation's own booking, found outside the unit of work so that the staff
// can be asked without holding the store; the unit checks that nothing moved meanwhile.
RegistrationResult RegistrationWriter::cancel()
{
    const CancellationTarget target = FindCancellationTarget(m_session, m_reservation);
    switch (target.kind) {
    case CancellationTarget::Kind::NoCard:
        return cancelInUnit(std::nullopt);
    case CancellationTarget::Kind::Card:
        return cancelInUnit(target.card->integer(QStringLiteral("NumeroPrenotazione")));
    case CancellationTarget::Kind::Candidates:
        break;
    }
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
        numbers.append(QString::number(card.integer(QStringLiteral("NumeroPrenotazione"))));
    const QString kept = QStringLiteral("Cancellazione in attesa di scelta tra le prenotazioni %1")
                             .arg(numbers.join(QStringLiteral(", ")));
    if (!answered)
        m_context.questions->warn(
            cancellationHeading() + QStringLiteral("\n\n") +
                CandidateLines(m_session, target.candidates) + QStringLiteral("\n\n") +
                Texts::tr("Nessuna è stata cancellata: la cancellazione resta in attesa di una "
                          "scelta."),
            Texts::tr("Cancellazione"));
    recordProblem(kept);
    return {RegistrationResult::Outcome::CancellationWaiting, 0, false, kept, QString()};
}

RegistrationResult RegistrationWriter::cancelInUnit(std::optional<qint64> number)
{
    qint64 N = 0;
    QString guest;
    {
        Transaction unit(m_session);
        prepare();
        lockWaitingRow();
        std::optional<Record> card;
        if (number) {
            card = m_session.findFirstForUpdate(
                tables::SchedaPrenotazione,
                Criteria()
                    .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                    .eq(QStringLiteral("NumeroPrenotazione"), *number));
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
            unit.commit();
            const QString name = m_reservation.text(QStringLiteral("LastName")) + u' ' +
                                 m_reservation.text(QStringLiteral("FirstName"));
            m_context.questions->warn(Texts::tr("Nessuna prenotazione trovata da cancellare per "
                                                "la prenotazione web %1 a nome di %2")
                                          .arg(m_NPren, name),
                                      Texts::tr("Cancellazione"));
            RegistrationResult result{RegistrationResult::Outcome::CancellationWithoutCard, 0,
                                      false, QString(), QString()};
            result.confirmed = ConfirmReservation(m_context, m_session, m_NPren);
            return result;
        }
        N = card->integer(QStringLiteral("NumeroPrenotazione"));
        guest = card->text(QStringLiteral("NomeCliente"));
        // Taken out of the counts while the books still hold the card and rooms as they were;
        // a card cancelled before was taken out then, and is not taken out twice.
        if (!isCancelled(*card))
            updateAvailability(N, AvailabilityDirection::TakeAway);
        m_session.update(tables::SchedaPrenotazione, card->rowKey(),
                         {{QStringLiteral("TipoPrenotazione"), QStringLiteral("A")},
                          {QStringLiteral("DataScadenza"), m_today}});
        m_session.updateWhere(tables::CamerePrenotazione,
                              Criteria().eq(QStringLiteral("NumeroPrenotazione"), N),
                              {{QStringLiteral("TipoPrenotazione"), QStringLiteral("A")}});
        markHandled(activity::Cancellation,
                    QStringLiteral("Cancellata la prenotazione n. %1 a nome di %2")
                        .arg(N)
                        .arg(guest.trimmed()));
        // The list shows which card it cancelled: its nine characters may name others too. A
        // store whose schema file predates the field goes without.
        if (m_session.column(tables::Reservations, QStringLiteral("CancelledCard")))
            m_session.update(tables::Reservations, m_reservationRow,
                             {{QStringLiteral("CancelledCard"), N}});
        unit.commit();
    }
    return closeCancellation(N, guest);
}

// Preparation: the description of the default charge item, and the time of writing.
void RegistrationWriter::prepare()
{
    const QDateTime now = m_context.now();
    m_today = now.date().toString(BooksDateForm);
    m_now = now.time().toString(QStringLiteral("HHmm"));
    EnsureReservationIndexes(m_session);
    const auto item = m_session.findFirst(
        tables::VociFattura,
        Criteria()
            .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
            .eq(QStringLiteral("Codice"), int(m_context.settings.DefaultChargeCode)));
    ChargeDescription =
        item ? item->text(QStringLiteral("Descrizione")) : QStringLiteral("SOGGIORNO");
}

// The reservation must still stand as the caller read it: one that another workstation or run
// has handled meanwhile is not written a second time. Its row stays locked until the end.
void RegistrationWriter::lockWaitingRow()
{
    const auto row =
        m_session.findFirstForUpdate(tables::Reservations,
                                     Criteria()
                                         .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                                         .eq(QStringLiteral("NPren"), m_NPren),
                                     {QStringLiteral("Registrata"), QStringLiteral("ChangeState")});
    const qint64 seen = m_reservation.integer(QStringLiteral("Registrata"));
    const qint64 seenChange = m_reservation.integer(QStringLiteral("ChangeState"));
    if (!row || row->integer(QStringLiteral("Registrata")) != seen ||
        row->integer(QStringLiteral("ChangeState")) != seenChange)
        throw HandledMeanwhile();
    m_reservationRow = row->rowKey();
}

// In the same unit as the books: the reservation is handled, its confirmation waits in the
// outbox, and nobody holds it for the review any more.
// The log entry is part of the unit too: a registration undone leaves none.
void RegistrationWriter::markHandled(const QString& kind, const QString& description)
{
    Fields handled{{QStringLiteral("Registrata"), 1}, {QStringLiteral("Problem"), Blank}};
    // A change the staff carried into the books is no longer waiting.
    if (m_reservation.integer(QStringLiteral("ChangeState")) == int(ChangeState::Waiting))
        handled.set(QStringLiteral("ChangeState"), int(ChangeState::Carried));
    m_session.update(tables::Reservations, m_reservationRow, handled);
    QueueConfirmation(m_context, m_session, m_NPren);
    ReleaseClaim(m_session, m_NPren);
    LogActivity(m_session, m_context.now(), kind, m_NPren,
                description + QStringLiteral("; conferma in coda"));
}

QString RegistrationWriter::carriedChange() const
{
    if (m_reservation.integer(QStringLiteral("ChangeState")) != int(ChangeState::Waiting))
        return QString();
    return QStringLiteral(" (modifica riportata: %1)")
        .arg(m_reservation.text(QStringLiteral("Changes")).replace(u'\n', QStringLiteral("; ")));
}

QString RegistrationWriter::guestName() const
{
    return (m_reservation.text(QStringLiteral("LastName")) + u' ' +
            m_reservation.text(QStringLiteral("FirstName")))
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
        m_session.updateWhere(tables::Reservations,
                              Criteria()
                                  .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                                  .eq(QStringLiteral("NPren"), m_NPren),
                              {{QStringLiteral("Problem"), problem}});
        LogActivity(m_session, m_context.now(), activity::Error, m_NPren, problem);
        unit.commit();
    } catch (const StoreError&) {
        // The staff have been told; the note is only a reminder.
    }
}

// Card look-up: by the first 20 characters of NPren.
std::optional<Record> RegistrationWriter::findCard()
{
    return m_session.findFirst(tables::SchedaPrenotazione,
                               Criteria().eq(QStringLiteral("NVoucher"), m_NPren.left(20)));
}

// A stay whose arrival and departure are the same day counts as one night.
int RegistrationWriter::nightsOfStay() const
{
    const QDate arrival = fromBooksDate(m_DataFrom);
    const QDate departure = fromBooksDate(m_DataTo);
    if (!arrival.isValid() || !departure.isValid() || departure < arrival)
        throw RegistrationRefused(
            StaffText::of("RegisterReservation",
                          QT_TRANSLATE_NOOP("RegisterReservation",
                                            "le date del soggiorno (%1 - %2) non sono valide"),
                          m_DataFrom, m_DataTo),
            false);
    return std::max<qint64>(1, arrival.daysTo(departure));
}

void RegistrationWriter::writeCard(const std::optional<Record>& card, qint64 N)
{
    const auto text = [&](const char* field) {
        return m_reservation.text(QString::fromLatin1(field));
    };
    double persons = 0;
    for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r)
        persons += NumericValue(m_assignments.persons(r));

    CardValues values;
    values.idUser = QStringLiteral("WEB");
    values.number = N;
    values.registered = m_today;
    values.time = m_now;
    values.guest = textField(text("LastName") + u' ' + text("FirstName"), 100);
    values.agency = textField(text("Agency"), 100);
    values.street = textField(text("Street"), 100);
    values.city = textField(text("City"), 100);
    values.phone = textField(text("Phone"), 20);
    values.email = textField(text("EMail"), 50);
    values.price = QVariant::fromValue(AmountValue(text("Amount")));
    values.persons = persons;
    values.kind = QStringLiteral("C");
    values.expiry = Blank;
    values.comment = textField(QStringLiteral("*WEB* ") + text("Notes"), 100);
    values.voucher = textField(text("NPren1"), 20);
    values.country = textField(text("Country"), 6);
    values.customerType = QStringLiteral("WEB");
    const Fields fields = ReservationCardFields(values);

    if (card)
        m_session.update(tables::SchedaPrenotazione, card->rowKey(), fields);
    else
        m_session.insert(tables::SchedaPrenotazione, fields);
}

// Every "*" line of the reservation goes before the new ones are written.
void RegistrationWriter::removeOldChargeLines(qint64 N)
{
    m_session.removeWhere(tables::Arrangiamento,
                          Criteria()
                              .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                              .eq(QStringLiteral("CodiceCliente"), N)
                              .startsWith(QStringLiteral("NumeroCamera"), QStringLiteral("*")));
}

// A rewrite replaces the rooms of the card by those of the new stay: the old ones, taken out of
// the counts and the board before, must not stay behind blocking their rooms.
void RegistrationWriter::removeRooms(qint64 N)
{
    m_session.removeWhere(tables::CamerePrenotazione,
                          Criteria()
                              .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                              .eq(QStringLiteral("NumeroPrenotazione"), N));
}

// A room the staff chose may have been given to another stay since (by another workstation or
// run): it is not given twice. Units of work on one store run one after the other, so every
// registration committed before this one is seen here.
void RegistrationWriter::checkRoomsStillFree()
{
    for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r) {
        if (!m_assignments.isRoomToRegister(r) || m_assignments.roomNumber(r).trimmed().isEmpty())
            continue;
        const QString room = writtenRoomNumber(r);
        if (RoomOccupancy::forStay(m_session, m_DataFrom, m_DataTo, room).isBlocked(room))
            throw RegistrationRefused(
                StaffText::of(
                    "RegisterReservation",
                    QT_TRANSLATE_NOOP("RegisterReservation",
                                      "la camera %1 non è più libera per questo soggiorno"),
                    room),
                false);
    }
}

void RegistrationWriter::writeRooms(qint64 N, int nights)
{
    for (int r = RoomAssignments::FirstRoom; r <= RoomAssignments::LastRoom; ++r) {
        if (m_assignments.isRoomToRegister(r))
            writeRoom(N, r, nights);
    }
}

Fields RegistrationWriter::roomFields(qint64 N, int r) const
{
    const double persons = NumericValue(m_assignments.persons(r));
    const Money amount = m_assignments.priceAmount(r);
    return {
        {QStringLiteral("NumeroHotel"), tables::HotelNumber},
        {QStringLiteral("NumeroPrenotazione"), N},
        {QStringLiteral("DataRegistrazione"), m_today},
        {QStringLiteral("DataModifica"), m_today},
        {QStringLiteral("OraRegistrazione"), m_now},
        {QStringLiteral("TipoPrenotazione"), QStringLiteral("C")},
        {QStringLiteral("DataArrivo"), m_DataFrom},
        {QStringLiteral("DataPartenza"), m_DataTo},
        {QStringLiteral("TipoCamera"), textField(m_assignments.tamsaRoomType(r), 6)},
        {QStringLiteral("NumeroCamera"), writtenRoomNumber(r)},
        {QStringLiteral("QuantitàCamere"), 1},
        {QStringLiteral("Trattamento"), textField(m_assignments.arrangement(r), 6)},
        {QStringLiteral("NumeroPersone"), persons > 0 ? persons : 2.0},
        {QStringLiteral("GiorniTariffa"), 1},
        {QStringLiteral("Note"), Blank},
        {QStringLiteral("Prezzo"), QVariant::fromValue(amount)},
        {QStringLiteral("Totale"), QVariant::fromValue(amount)},
        {QStringLiteral("CodiceAllotment"), 0},
        {QStringLiteral("OffertaS"), Blank},
        {QStringLiteral("Food"), 1},
        {QStringLiteral("Beverage"), 1},
    };
}

// A room of the reservation with its day lines.
void RegistrationWriter::writeRoom(qint64 N, int r, int nights)
{
    Fields room = roomFields(N, r);
    // The room ends with the arrangement and the amount of the last day walked.
    if (const auto last = writeDayLines(N, r, nights)) {
        room.set(QStringLiteral("Trattamento"), last->arrangement);
        room.set(QStringLiteral("Prezzo"), QVariant::fromValue(last->amount));
        room.set(QStringLiteral("Totale"), QVariant::fromValue(last->amount));
    }
    m_session.insert(tables::CamerePrenotazione, room);
}

// One day line per price row of the room's booking-engine room type. The card's earlier lines
// are gone; a later price row of the same day rewrites the line written here for it.
std::optional<RegistrationWriter::LastDay> RegistrationWriter::writeDayLines(qint64 N, int r,
                                                                             int nights)
{
    const QString bookingRoomType = m_assignments.bookingRoomType(r);
    const bool dailyPrices = priceFormFlag(r) > 0;
    // One line per day, the last price of a day repeated in the answer counting; the lines
    // go in together, in the order their days first came.
    QList<Fields> lines;
    QHash<QString, qsizetype> lineOfDay;
    std::optional<LastDay> last;
    for (const Record& price : pricesOfRoom(bookingRoomType, r)) {
        const QString day = price.text(QStringLiteral("DayDate"));
        const auto rate = rateMapping(bookingRoomType, price.text(QStringLiteral("RatePlan")));
        const QString arrangement =
            rate ? rate->text(QStringLiteral("ArranTamsa")) : m_context.settings.DefaultArrangement;
        const Money dayPrice = AmountValue(price.text(QStringLiteral("Price")));
        last = LastDay{arrangement, dailyPrices ? dayPrice : dayPrice.dividedBy(nights)};
        Fields line = dayLine(N, r, day, rate, arrangement, last->amount);
        if (const auto existing = lineOfDay.constFind(day); existing != lineOfDay.cend()) {
            lines[*existing] = std::move(line);
        } else {
            lineOfDay.insert(day, lines.size());
            lines.append(std::move(line));
        }
    }
    m_session.insertRows(tables::Arrangiamento, lines);
    return last;
}

Fields RegistrationWriter::dayLine(qint64 N, int r, const QString& day,
                                   const std::optional<Record>& rate, const QString& arrangement,
                                   const Money& amount) const
{
    const QDate date = fromBooksDate(day);
    if (!date.isValid())
        throw RegistrationRefused(
            StaffText::of("RegisterReservation",
                          QT_TRANSLATE_NOOP("RegisterReservation",
                                            "il giorno di prezzo \"%1\" non è una data"),
                          day),
            false);
    return {
        {QStringLiteral("NumeroHotel"), tables::HotelNumber},
        {QStringLiteral("CodiceCliente"), N},
        {QStringLiteral("NumeroCamera"), QStringLiteral("*") + m_assignments.roomNumber(r).left(6)},
        {QStringLiteral("Calendario"), Blank},
        {QStringLiteral("Tariffario"), Blank},
        {QStringLiteral("Arrangiamento"), arrangement},
        {QStringLiteral("VoceAddebito"), rate ? rate->integer(QStringLiteral("CodeTamsa"))
                                              : qint64(m_context.settings.DefaultChargeCode)},
        {QStringLiteral("Descrizione"),
         rate ? rate->text(QStringLiteral("Description")) : ChargeDescription},
        {QStringLiteral("Quantità"), 1},
        {QStringLiteral("ImportoUnitario"), QVariant::fromValue(amount)},
        {QStringLiteral("ImportoTotale"), QVariant::fromValue(amount)},
        {QStringLiteral("NumeroConto"), 1},
        {QStringLiteral("Pacchetto"), 1},
        {QStringLiteral("DataInizio"), day},
        {QStringLiteral("DataFine"), date.addDays(1).toString(BooksDateForm)},
        {QStringLiteral("OffertaS"), Blank},
        {QStringLiteral("TipoArran"), QStringLiteral("C")},
    };
}

// The nights of room r come from its own room stay: the price rows of its slot (rooms 6 to 10
// share the fifth). Rows stored without a slot belong to every room of their type.
QList<Record> RegistrationWriter::pricesOfRoom(const QString& bookingRoomType, int r)
{
    const QList<Record> rows = m_session.findAll(
        tables::ReservationsPrice, Criteria()
                                       .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                                       .eq(QStringLiteral("NPren"), m_NPren)
                                       .eq(QStringLiteral("Room"), bookingRoomType));
    QList<Record> own;
    QList<Record> unslotted;
    for (const Record& row : rows) {
        const qint64 slot = row.integer(QStringLiteral("RoomSlot"));
        if (slot == std::min(r, 5))
            own.append(row);
        else if (slot <= 0)
            unslotted.append(row);
    }
    return own.isEmpty() ? unslotted : own;
}

std::optional<Record> RegistrationWriter::rateMapping(const QString& bookingRoomType,
                                                      const QString& ratePlan)
{
    const QString key = bookingRoomType + u'\n' + ratePlan;
    if (const auto known = m_rates.constFind(key); known != m_rates.cend())
        return *known;
    const auto rate = m_session.findFirst(
        tables::RatesSet, Criteria()
                              .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                              .eq(QStringLiteral("Rooms"), bookingRoomType)
                              .eq(QStringLiteral("Sigla"), ratePlan));
    m_rates.insert(key, rate);
    return rate;
}

// Rooms 1 to 4 have their own flag; rooms 5 to 10 share the fifth.
double RegistrationWriter::priceFormFlag(int r) const
{
    return m_reservation.number(QStringLiteral("Room%1_Q").arg(std::min(r, 5)));
}

void RegistrationWriter::updateAvailability(qint64 N, AvailabilityDirection direction)
{
    const AvailabilityResult result = UpdateAvailability(m_session, m_held, m_context.daysInMonth,
                                                         QStringLiteral("P"), qint32(N), direction);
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

RegistrationResult RegistrationWriter::closeCancellation(qint64 N, const QString& guest)
{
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

void RegistrationWriter::signalWorkstations()
{
    const QStringList failed = WriteSignalFiles(m_context.workDir);
    if (!failed.isEmpty())
        m_context.questions->warn(
            Texts::tr("Impossibile scrivere i file di segnalazione ai terminali: %1")
                .arg(failed.join(QStringLiteral(", "))),
            Texts::tr("Velmora"));
}

} // namespace

RegistrationResult RegisterReservation(KestrinContext& context, Session& session,
                                       const Record& reservation,
                                       const RoomAssignments& assignments)
{
    return RegistrationWriter(context, session, reservation, assignments).run();
}

} // namespace kestrin
