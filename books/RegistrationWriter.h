#pragma once

// The registration's writer, shared by the files that hold its jobs (the unit of work and the
// staff's messages, the card and its rooms, the charge lines, the cancellation); not for use
// outside books/.

#include "availability/UpdateAvailability.h"
#include "base/FormatAmount.h"
#include "base/Money.h"
#include "books/CancellationTarget.h"
#include "books/RegisterReservation.h"
#include "books/RoomAssignments.h"
#include "context/HeldMessages.h"
#include "context/KestrinContext.h"
#include "context/StaffText.h"
#include "store/FieldNames.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QHash>
#include <optional>
#include <stdexcept>

namespace kestrin::registration {

inline const QString Blank = QStringLiteral(" ");
inline const QString Cancelled = QStringLiteral("Cancelled");
inline const QString BooksDateForm = QStringLiteral("yyyyMMdd");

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
inline QString textField(const QString& text, int width)
{
    const QString cut = text.left(width);
    return cut.isEmpty() ? Blank : cut;
}

inline bool isCancelled(const Record& card)
{
    return card.text(fields::TipoPrenotazione) == u"A";
}

class RegistrationWriter
{
public:
    RegistrationWriter(KestrinContext& context, Session& session, const Record& reservation,
                       const RoomAssignments& assignments)
        : m_context(context), m_session(session), m_reservation(reservation),
          m_assignments(assignments), m_NPren(reservation.text(fields::NPren)),
          m_DataFrom(reservation.text(fields::DataFrom)), m_DataTo(reservation.text(fields::DataTo))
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

} // namespace kestrin::registration
