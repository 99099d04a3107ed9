#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace kestrin {

class Session;

// What one intake run did.
struct IntakeSummary
{
    int read = 0;      // reservations found in the answer
    int added = 0;     // stored for the first time (to be reviewed)
    int seenAgain = 0; // already stored, overwritten
    int skipped = 0;   // could not be read or stored; named in problems
    int modified = 0;  // registered already, and arrived with another stay: the staff decide
    int cancelledAfterRegistration = 0; // registered already, now cancelled: to be carried
    QStringList problems;
    QString refused; // why the answer is not a whole XML document; nothing was stored then
};

// Stores every reservation of a reservation answer: a new one with Registrata 0 (to be
// reviewed), one seen before overwritten with its Registrata kept; nightly prices and new rate
// plans beside it. An answer that is not one complete, well-formed XML document stores nothing
// (refused says why). The answer is stored in one unit of work; each reservation is stored
// whole or not at all, and one that fails is reported and the rest go on.
// today: the date written as the creation date when the answer gives none.
IntakeSummary ParseReservations(Session& session, const QString& answer, const QDate& today);

// Indexes for the look-ups the intake makes for every reservation and night.
void EnsureIntakeIndexes(Session& session);

} // namespace kestrin
