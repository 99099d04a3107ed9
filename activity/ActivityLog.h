#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kestrin {

class Session;
struct KestrinContext;

// What Kestrin did, kept in its own store ("ActivityLog") with the moment and the workstation,
// so that the staff can see afterwards what happened to every download and reservation.
namespace activity {
inline const QString Download = QStringLiteral("download");
inline const QString Intake = QStringLiteral("intake");
inline const QString Registration = QStringLiteral("registration");
inline const QString Rewrite = QStringLiteral("rewrite");
inline const QString Cancellation = QStringLiteral("cancellation");
inline const QString Confirmation = QStringLiteral("confirmation");
inline const QString Claim = QStringLiteral("claim");
inline const QString Refusal = QStringLiteral("refusal");
inline const QString Declined = QStringLiteral("declined");
inline const QString Modification = QStringLiteral("modification");
inline const QString Overbooking = QStringLiteral("overbooking");
inline const QString ReviewAgain = QStringLiteral("review-again");
inline const QString FreeRooms = QStringLiteral("free-rooms"); // told to an AlpineBits engine
inline const QString Error = QStringLiteral("error");

// Every kind, in the order the staff choose among them.
QStringList kinds();
// The staff's word for a kind.
QString kindLabel(const QString& kind);
} // namespace activity

struct ActivityEntry
{
    QDateTime at;
    QString kind;
    QString NPren; // empty when the entry is about no one reservation
    QString host;
    QString description;
};

struct ActivityFilter
{
    QDate from;    // none: from the first entry
    QDate until;   // none: to the last; the whole day is included
    QString kind;  // empty: every kind
    QString NPren; // empty: every reservation
};

// This workstation, as the entries name it.
QString ActivityHost();

// Adds an entry. Inside an open unit of work it is part of it (undone with it); otherwise it
// is a unit of its own.
void LogActivity(Session& session, const QDateTime& at, const QString& kind, const QString& NPren,
                 const QString& description);
// The same, for what has been done already: a store that cannot take the entry is no reason
// to undo or report anything else.
void LogActivityQuietly(Session& session, const QDateTime& at, const QString& kind,
                        const QString& NPren, const QString& description);

// The same in a session of its own on the context's store, for the runs that hold none.
void LogActivityQuietly(KestrinContext& context, const QString& kind, const QString& NPren,
                        const QString& description);

// The entries the filter selects, oldest first.
QList<ActivityEntry> ReadActivity(Session& session, const ActivityFilter& filter = {});

// Removes the entries older than `keepDays` days before `now`; returns how many went.
int PruneActivity(Session& session, const QDateTime& now, int keepDays);

} // namespace kestrin
