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

void logOnce(Session& session, const QDateTime& at, const QString& npren, const QString& text)
{
    if (!npren.isEmpty()) {
        ActivityFilter filter;
        filter.kind = activity::Intake;
        filter.NPren = npren;
        for (const ActivityEntry& entry : ReadActivity(session, filter)) {
            if (entry.description == text)
                return;
        }
    }
    LogActivityQuietly(session, at, activity::Intake, npren, text);
}

} // namespace

void LogIntakeProblems(KestrinContext& context, const IntakeSummary& intake,
                       const QString& answerFile)
{
    if (intake.notRead.isEmpty() && intake.handRooms.isEmpty())
        return;
    try {
        Session session(context.storeConfig());
        const QDateTime at = context.now();
        for (const NotReadReservation& r : intake.notRead) {
            if (r.identifier.isEmpty()) {
                logOnce(session, at, QString(),
                        QStringLiteral("Prenotazione n. %1 della risposta %2 non letta: %3")
                            .arg(r.position)
                            .arg(QDir::toNativeSeparators(answerFile), r.reason));
            } else if (r.rowMarked) {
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
