#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kestrin {

class ReservationSource;
class Session;
struct KestrinIni;

// A reservation of the answer that could not be stored whole.
struct NotReadReservation
{
    QString identifier; // empty when it had none that could be used
    qsizetype position; // its place in the answer, from 1
    QString reason;
    bool rowMarked = false; // its row says "not read"; false: a handled row kept as it was
    // Without an identifier: what recognises it when it arrives again (its content's digest).
    QString fingerprint;
};

// A reservation stored with its first five rooms whose later rooms must be entered by hand.
struct HandRooms
{
    QString identifier;
    QString rooms; // "6 TWN, 7 SGL"
};

// What one intake run did.
struct IntakeSummary
{
    int read = 0;      // reservations found in the answer
    int added = 0;     // stored for the first time (to be reviewed)
    int seenAgain = 0; // already stored, overwritten
    int skipped = 0;   // could not be stored (a store failure); named in problems
    int modified = 0;  // registered already, and arrived with another stay: the staff decide
    int cancelledAfterRegistration = 0; // registered already, now cancelled: to be carried
    int withdrawn = 0; // waiting for review, now cancelled under its own identifier: withdrawn
    int requests = 0;  // quote requests stored for the first time (never reviewed)
    QList<NotReadReservation> notRead; // could not be read: kept where the staff see them
    QList<HandRooms> handRooms;
    QStringList problems;
    QString refused;     // why the answer is not a whole XML document; nothing was stored then
    QString engineError; // the engine answered with its own error ("code: text"); nothing stored
};

// Stores every reservation of a reservation answer, read from its bytes in one pass: a new one
// with Registrata 0 (to be reviewed), one seen before overwritten with its Registrata kept;
// one still waiting for review that arrives cancelled under its own identifier is withdrawn
// (never registered afterwards) and the engine's confirmation of the cancellation queued;
// nightly prices and new rate plans beside it. A reservation that cannot be read whole is kept
// as not read (Registrata 3, the reason in Problem) when it has a usable identifier, and
// reported. An answer that is not one complete, well-formed XML document, or that holds the
// engine's own errors, stores nothing (refused or engineError says why). The answer is stored
// in one unit of work; each reservation is stored whole or not at all.
// today: the date written as the creation date when the answer gives none.
// Under AlpineBits the answer is an OTA_ResRetrieveRS read as AlpineBitsReservation says, and
// what the intake settles by itself (a quote request stored, a booking withdrawn, a request
// that cannot be read) has its acknowledgement queued in the same unit of work.
enum class AnswerDialect
{
    Velmora,
    AlpineBits
};
// `ini`, when given, is the folder's: a folder that tells its engine the free rooms queues the
// nights of every reservation stored in the same unit of work (a waiting one counts as sold).
IntakeSummary ParseReservations(Session& session, const QByteArray& answer, const QDate& today,
                                AnswerDialect dialect = AnswerDialect::Velmora,
                                const KestrinIni* ini = nullptr);
IntakeSummary ParseReservations(Session& session, const QString& answer, const QDate& today,
                                AnswerDialect dialect = AnswerDialect::Velmora,
                                const KestrinIni* ini = nullptr);
// The same for the reservations of any source.
IntakeSummary StoreReservations(Session& session, ReservationSource& source, const QDate& today,
                                AnswerDialect dialect = AnswerDialect::Velmora,
                                const KestrinIni* ini = nullptr);

// Indexes for the look-ups the intake makes for every reservation and night.
void EnsureIntakeIndexes(Session& session);

} // namespace kestrin
