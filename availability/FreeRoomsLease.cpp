#include "availability/FreeRoomsLease.h"

#include "base/ProcessIdentity.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QSysInfo>

namespace kestrin {

namespace {

const QString Process = QStringLiteral("Process");
const QString ClaimedAt = QStringLiteral("ClaimedAt");
const QString ExpiresAt = QStringLiteral("ExpiresAt");
const QString StampForm = QStringLiteral("yyyyMMddHHmmss");

Criteria leaseRows()
{
    return Criteria().eq(fields::NumeroHotel, tables::HotelNumber);
}

// A lease stands until its time is up, unless its process is known to have ended: only one of
// this machine can be looked at, named "host/..." by its owner.
bool stands(const Record& lease, const QDateTime& now)
{
    const QDateTime expires = QDateTime::fromString(lease.text(ExpiresAt).trimmed(), StampForm);
    if (!expires.isValid() || expires <= now)
        return false;
    const QString process = lease.text(Process).trimmed();
    const bool here = lease.text(fields::Owner).section(u'/', 0, 0) == QSysInfo::machineHostName();
    return !(here && !process.isEmpty() && ProcessIsGone(process));
}

} // namespace

FreeRoomsLease ClaimFreeRoomsLease(Session& session, const QString& owner, const QDateTime& now,
                                   int seconds)
{
    // Not waited for on the disk, like a reservation's claim: a lease counts only while its
    // holder runs, and a power cut ends the holder too.
    if (session.count(tables::FreeRoomsPushLease, leaseRows()) == 0) {
        // Made once, in a unit of its own, so that every claim finds a committed row to lock.
        // Two first claims on a server may each make one: a claim locks and judges them all.
        Transaction make(session, Durability::Deferred);
        if (session.count(tables::FreeRoomsPushLease, leaseRows()) == 0)
            session.insert(tables::FreeRoomsPushLease, {{fields::NumeroHotel, tables::HotelNumber},
                                                        {fields::Owner, QString()},
                                                        {ExpiresAt, QString()}});
        make.commit();
    }
    Transaction unit(session, Durability::Deferred);
    // Locks every lease row, waiting for a claim or release under way elsewhere.
    session.updateWhere(tables::FreeRoomsPushLease, leaseRows(),
                        {{fields::NumeroHotel, tables::HotelNumber}});
    for (const Record& lease : session.findAll(tables::FreeRoomsPushLease, leaseRows())) {
        const QString holder = lease.text(fields::Owner).trimmed();
        if (!holder.isEmpty() && holder != owner && stands(lease, now))
            return {false, holder};
    }
    session.updateWhere(tables::FreeRoomsPushLease, leaseRows(),
                        {{fields::Owner, owner.left(100)},
                         {Process, ThisProcessIdentity().left(100)},
                         {ClaimedAt, now.toString(StampForm)},
                         {ExpiresAt, now.addSecs(seconds).toString(StampForm)}});
    unit.commit();
    return {true, owner};
}

void ReleaseFreeRoomsLease(Session& session, const QString& owner)
{
    // A release undone by a power cut leaves a lease whose holder is gone: it expires.
    Transaction unit(session, Durability::Deferred);
    session.updateWhere(tables::FreeRoomsPushLease, Criteria(leaseRows()).eq(fields::Owner, owner),
                        {{fields::Owner, QString()}, {ExpiresAt, QString()}});
    unit.commit();
}

} // namespace kestrin
