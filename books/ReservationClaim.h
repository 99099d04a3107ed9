#pragma once

#include <QDateTime>
#include <QString>

namespace kestrin {

class Record;
class Session;

// Who claims a reservation: this process on this machine ("host/pid").
QString ThisProcessClaimOwner();

struct ClaimOutcome
{
    enum class Result
    {
        Claimed,       // ours now: the staff may be asked
        HeldElsewhere, // another workstation or process is reviewing it
        NotWaiting,    // it no longer waits for the review (handled meanwhile)
    };
    Result result = Result::NotWaiting;
    QString holder; // for HeldElsewhere: the owner of the claim
};

// Claims a waiting reservation (Registrata 0) for the review, in a unit of work of its own.
// A claim of another owner stands unless it has expired: its process is gone (same machine) or
// it is older than `expiryMinutes`. The reservation row is locked meanwhile, so two claimers
// never both succeed.
// `registrata`: the state in which it waits (1 for a registered one that arrived changed).
ClaimOutcome ClaimReservation(Session& session, const QString& npren, const QString& owner,
                              const QDateTime& now, int expiryMinutes = 30, int registrata = 0);

// Whether a claim's process is known to have ended: a process of this machine that is gone, also
// when its number was given again after a restart. Another machine's claims are never known so.
bool ClaimOfAGoneProcess(const Record& claim);

// Gives the claims on a reservation up. Inside an open unit of work it is part of it.
void ReleaseClaim(Session& session, const QString& npren);

} // namespace kestrin
