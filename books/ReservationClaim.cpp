#include "books/ReservationClaim.h"

#include "activity/ActivityLog.h"
#include "base/ProcessIdentity.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QCoreApplication>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace kestrin {

namespace {

const QString StampForm = QStringLiteral("yyyyMMddHHmmss");
// Added to the table later: a store whose schema was not upgraded yet claims without it.
const QString ProcessField = QStringLiteral("Process");

Criteria claimsOf(const QString& npren)
{
    return Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::NPren, npren);
}

// Whether the owner's process is known to be gone: only a process of this machine can be
// looked at; others expire by age alone. A claim that names its process beyond the number
// (boot and start time) is judged by them, so a number given again after a restart or to a
// later process does not keep it standing.
bool ownerIsGone(const QString& owner, const QString& process)
{
    const QString host = owner.section(u'/', 0, -2);
    bool ok = false;
    const qint64 pid = owner.section(u'/', -1).toLongLong(&ok);
    if (!ok || pid <= 0 || host != QSysInfo::machineHostName())
        return false;
    if (!process.trimmed().isEmpty())
        return ProcessIsGone(process.trimmed());
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    return false;
#endif
}

bool isExpired(const Record& claim, const QDateTime& now, int expiryMinutes)
{
    const QDateTime claimedAt =
        QDateTime::fromString(claim.text(QStringLiteral("ClaimedAt")), StampForm);
    return !claimedAt.isValid() || claimedAt.addSecs(qint64(expiryMinutes) * 60) < now ||
           ClaimOfAGoneProcess(claim);
}

} // namespace

bool ClaimOfAGoneProcess(const Record& claim)
{
    return ownerIsGone(claim.text(fields::Owner), claim.text(ProcessField));
}

QString ThisProcessClaimOwner()
{
    return QSysInfo::machineHostName() + u'/' + QString::number(QCoreApplication::applicationPid());
}

ClaimOutcome ClaimReservation(Session& session, const QString& npren, const QString& owner,
                              const QDateTime& now, int expiryMinutes, int registrata)
{
    // Not waited for on the disk: a claim only counts while its owner runs, and a power cut ends
    // the owner too. The registration inside its own unit of work is what must never repeat.
    Transaction unit(session, Durability::Deferred);
    // Locking the reservation row makes every claimer of it wait for the one before.
    const auto reservation = session.findFirstForUpdate(
        tables::Reservations, Criteria()
                                  .eq(fields::NumeroHotel, tables::HotelNumber)
                                  .eq(fields::NPren, npren)
                                  .eq(fields::Registrata, registrata));
    if (!reservation)
        return {ClaimOutcome::Result::NotWaiting, QString()};
    for (const Record& claim : session.findAll(tables::ReservationClaims, claimsOf(npren))) {
        const QString holder = claim.text(fields::Owner);
        if (holder != owner && !isExpired(claim, now, expiryMinutes))
            return {ClaimOutcome::Result::HeldElsewhere, holder};
    }
    session.removeWhere(tables::ReservationClaims, claimsOf(npren));
    Fields claim{{fields::NumeroHotel, tables::HotelNumber},
                 {fields::NPren, npren},
                 {fields::Owner, owner.left(100)},
                 {QStringLiteral("ClaimedAt"), now.toString(StampForm)}};
    if (owner == ThisProcessClaimOwner() && session.column(tables::ReservationClaims, ProcessField))
        claim.set(ProcessField, ThisProcessIdentity());
    session.insert(tables::ReservationClaims, claim);
    LogActivity(session, now, activity::Claim, npren,
                QStringLiteral("Presa in carico da %1").arg(owner));
    unit.commit();
    return {ClaimOutcome::Result::Claimed, QString()};
}

void ReleaseClaim(Session& session, const QString& npren)
{
    // A release undone by a power cut leaves a claim whose owner is gone: it expires.
    Transaction unit(session, Durability::Deferred);
    session.removeWhere(tables::ReservationClaims, claimsOf(npren));
    unit.commit();
}

} // namespace kestrin
