/*
 * Writes into the activity log what an intake could not take, and writes each problem only once. A
 * reservation with an identifier is checked against the Intake entries under that identifier, by
 * exact description. One without an identifier is checked against Intake entries without one, by
 * the ending made of its digest and reason. Those entries are read once per call and then extended
 * as entries are written. A store error ends the logging and is swallowed.
 */
#include "intake/IntakeProblemsLog.h"

#include "activity/ActivityLog.h"
#include "base/FieldText.h"
#include "context/KestrinContext.h"
#include "intake/ParseReservations.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QDir>

namespace kestrin {

namespace {

// Reads every Intake entry of this identifier and writes only when none has exactly this text, so
// the same reservation with a new reason is logged again.
void logOnce(Session& session, const QDateTime& at, const QString& npren, const QString& text)
{
    ActivityFilter filter;
    filter.kind = activity::Intake;
    filter.NPren = npren;
    for (const ActivityEntry& entry : ReadActivity(session, filter)) {
        if (entry.description == text)
            return;
    }
    LogActivityQuietly(session, at, activity::Intake, npren, text);
}

// A reservation without identifier is named by its place in this answer, which changes from
// one answer to the next; it is recognised by the digest of its content and the reason.
class UnnamedLog
{
public:
    UnnamedLog(Session& session, const QDateTime& at) : m_session(session), m_at(at) {}

    void logOnce(const NotReadReservation& r, const QString& answerFile)
    {
        // Only the text's ending is compared, because the position and answer file before it
        // change from one answer to the next.
        const QString key =
            QStringLiteral("(impronta %1): %2").arg(r.fingerprint.left(16), r.reason);
        // The entries are loaded only when the first reservation without an identifier comes, and
        // only those without one are kept.
        if (!m_loaded) {
            ActivityFilter filter;
            filter.kind = activity::Intake;
            for (const ActivityEntry& entry : ReadActivity(m_session, filter)) {
                if (entry.NPren.isEmpty())
                    m_written.append(entry.description);
            }
            m_loaded = true;
        }
        for (const QString& written : std::as_const(m_written)) {
            if (written.endsWith(key))
                return;
        }
        const QString text = QStringLiteral("Prenotazione n. %1 della risposta %2 non letta %3")
                                 .arg(r.position)
                                 .arg(QDir::toNativeSeparators(answerFile), key);
        LogActivityQuietly(m_session, m_at, activity::Intake, QString(), text);
        // Remembered at once, so a duplicate later in the same answer is not written either.
        m_written.append(text);
    }

private:
    Session& m_session;
    QDateTime m_at;
    bool m_loaded = false;
    QStringList m_written;
};

} // namespace

void LogIntakeProblems(KestrinContext& context, const IntakeSummary& intake,
                       const QString& answerFile)
{
    // Nothing to log: no session is opened.
    if (intake.notRead.isEmpty() && intake.handRooms.isEmpty())
        return;
    try {
        Session session(context.storeConfig());
        const QDateTime at = context.now();
        UnnamedLog unnamed(session, at);
        for (const NotReadReservation& r : intake.notRead) {
            if (r.identifier.isEmpty()) {
                unnamed.logOnce(r, answerFile);
            } else if (r.rowMarked) {
                // Cut to 50 characters, as the identifier is stored, so the filter finds earlier
                // entries.
                logOnce(session, at, FieldText(r.identifier, 50),
                        QStringLiteral("Non letta: %1").arg(r.reason));
            } else {
                logOnce(session, at, FieldText(r.identifier, 50),
                        QStringLiteral("Nuova copia non letta, la prenotazione resta com'era: %1")
                            .arg(r.reason));
            }
        }
        for (const HandRooms& r : intake.handRooms)
            logOnce(session, at, FieldText(r.identifier, 50),
                    QStringLiteral("Camere oltre la quinta, da inserire a mano: %1").arg(r.rooms));
    } catch (const StoreError&) {
        // The log is a record of what was done; a store that cannot take it changes nothing.
    }
}

} // namespace kestrin
