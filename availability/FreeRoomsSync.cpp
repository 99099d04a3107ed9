#include "availability/FreeRoomsSync.h"

#include "activity/ActivityLog.h"
#include "availability/FreeRoomsChanges.h"
#include "availability/FreeRoomsFigure.h"
#include "availability/FreeRoomsLease.h"
#include "availability/FreeRoomsPush.h"
#include "context/AlpineBitsLink.h"
#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QSet>
#include <QSysInfo>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(FreeRoomsSync)
};

using Outcome = FreeRoomsSyncResult::Outcome;

enum class Scope
{
    Outbox,    // the engine types and nights queued
    Everything // every figure over the horizon
};

QString title()
{
    return Texts::tr("Camere libere");
}

// Two contexts of one process (two desks' runs in a test, a window and its service in one
// program) are two pushers, so the name carries a number of its own.
QString pusher(KestrinContext& context)
{
    QString& name = context.alpineBits.pusher;
    if (name.isEmpty()) {
        static QAtomicInt made;
        name = QStringLiteral("%1/%2/%3")
                   .arg(QSysInfo::machineHostName())
                   .arg(QCoreApplication::applicationPid())
                   .arg(made.fetchAndAddRelaxed(1) + 1);
    }
    return name;
}

// Long enough for a handshake and two pushes that each wait their whole time-out.
int leaseSeconds(const KestrinContext& context)
{
    return std::max(300, 3 * context.ini.TimeoutSeconds + 120);
}

// The lines of the handshake that concern the free rooms: those it gives with the push wanted
// and not without.
QStringList pushMissing(const alpinebits::HandshakeOutcome& agreement)
{
    QStringList lines = alpinebits::JudgeAgreement(*agreement.agreed, true).missing;
    for (const QString& line : alpinebits::JudgeAgreement(*agreement.agreed, false).missing)
        lines.removeAll(line);
    return lines;
}

// The staff hear every push that failed: until the next one, the engine may sell rooms the
// books have given away.
FreeRoomsSyncResult told(KestrinContext& context, const QString& why)
{
    FreeRoomsSyncResult result;
    result.outcome = Outcome::NotSent;
    result.problem = Texts::tr("Le camere libere non sono state comunicate al motore di "
                               "prenotazione: %1\nSaranno comunicate al prossimo invio.")
                         .arg(why);
    context.questions->warn(result.problem, title());
    return result;
}

class Push
{
public:
    Push(KestrinContext& context, Session& session) : m_context(context), m_session(session) {}

    FreeRoomsSyncResult run(Scope scope)
    {
        FreeRoomsSyncResult result;
        result.outcome = Outcome::NothingToSend;
        if (scope == Scope::Outbox && ReadFreeRoomsChanges(m_session).isEmpty())
            return result;
        const QString owner = pusher(m_context);
        const FreeRoomsLease lease =
            ClaimFreeRoomsLease(m_session, owner, m_context.now(), leaseSeconds(m_context));
        if (!lease.held) {
            result.outcome = Outcome::HeldElsewhere;
            return result;
        }
        const auto release = qScopeGuard([&] {
            try {
                ReleaseFreeRoomsLease(m_session, owner);
            } catch (const StoreError&) {
                // The lease expires by itself.
            }
        });
        // Read under the lease: what another Kestrin sent meanwhile has gone from the outbox.
        const QList<FreeRoomsChange> changes = ReadFreeRoomsChanges(m_session);
        if (scope == Scope::Outbox && changes.isEmpty())
            return result;
        return underLease(scope, changes);
    }

private:
    FreeRoomsSyncResult underLease(Scope scope, const QList<FreeRoomsChange>& changes)
    {
        FreeRoomsSyncResult result;
        const alpinebits::HandshakeOutcome& agreement = AlpineBitsAgreement(m_context);
        if (!agreement.agreed)
            return notSent(agreement.problem);
        if (agreement.push == alpinebits::PushMode::None) {
            tellMissing(pushMissing(agreement));
            // Nothing will take them; a server that starts taking free rooms is owed a complete
            // set after its next handshake, and the comparison of every run covers the rest.
            RemoveFreeRoomsChanges(m_session, changes);
            result.outcome = Outcome::NotAccepted;
            return result;
        }
        const QDate today = m_context.now().date();
        const bool onlySets = agreement.push == alpinebits::PushMode::CompleteSets;
        const bool setDue = CompleteSetDue(m_context) && (onlySets || agreement.completeSets);
        const bool everything = scope == Scope::Everything || setDue || onlySets;
        const FreeRoomsFigure figure = everything ? wholeFigure(today) : outboxFigure(changes);
        if (figure.free.isEmpty() && !everything) {
            RemoveFreeRoomsChanges(m_session, changes); // all of it gone by or beyond the horizon
            result.outcome = Outcome::NothingToSend;
            return result;
        }
        if (scope == Scope::Everything && !figure.warnings.isEmpty())
            tellOncePerDay(figure.warnings);
        // A server that takes only complete sets gets one whenever a figure differs.
        const bool completeSet =
            setDue || (onlySets && !FreeRoomsPeriods(figure, &lastSent(figure)).isEmpty());
        FreeRoomsPushResult pushed =
            push(figure, completeSet, everything && agreement.completeSets);
        if (pushed.completeSetAsked && !everything && agreement.completeSets) {
            // Asked while told only some types and nights: the set covers everything.
            m_context.alpineBits.completeSetAsked = true;
            showWarnings(pushed.warnings);
            pushed = push(wholeFigure(today), true, true);
        }
        showWarnings(pushed.warnings);
        if (!pushed.problem.isEmpty())
            return notSent(pushed.problem);
        if (pushed.sent && pushed.completeSet) {
            m_context.alpineBits.completeSetOn = today;
            m_context.alpineBits.completeSetAsked = false;
        }
        RemoveFreeRoomsChanges(m_session, changes);
        result.outcome = pushed.sent ? Outcome::Sent : Outcome::NothingToSend;
        result.completeSet = pushed.sent && pushed.completeSet;
        result.periods = pushed.periods;
        if (pushed.sent)
            LogActivityQuietly(m_session, m_context.now(), activity::FreeRooms, QString(),
                               (pushed.completeSet
                                    ? QStringLiteral("Inviato l'elenco completo (periodi: %1)")
                                    : QStringLiteral("Inviate le variazioni (periodi: %1)"))
                                   .arg(pushed.periods));
        return result;
    }

    FreeRoomsPushResult push(const FreeRoomsFigure& figure, bool completeSet,
                             bool completeSetsAccepted)
    {
        return PushFreeRooms(m_session, AlpineBitsAccount(m_context), m_context.exchangeOptions(),
                             figure, completeSet, completeSetsAccepted, m_context.now(),
                             m_context.observer);
    }

    const SentFreeRooms& lastSent(const FreeRoomsFigure& figure)
    {
        m_lastSent = ReadSentFreeRooms(m_session, figure.first);
        return m_lastSent;
    }

    FreeRoomsFigure wholeFigure(const QDate& today)
    {
        return ComputeFreeRooms(m_session, today, m_context.ini.AlpineBits.HorizonDays,
                                m_context.ini.AlpineBits.Reserve);
    }

    // The figures of the queued engine types from today to the last night queued, within the
    // horizon; none when every change lies outside it.
    FreeRoomsFigure outboxFigure(const QList<FreeRoomsChange>& changes)
    {
        const QDate today = m_context.now().date();
        const QDate end = today.addDays(m_context.ini.AlpineBits.HorizonDays - 1);
        QSet<QString> types;
        QDate last;
        for (const FreeRoomsChange& change : changes) {
            if (!change.firstNight.isValid() || !change.lastNight.isValid() ||
                change.lastNight < today || change.firstNight > end)
                continue;
            types.insert(change.roomType.toCaseFolded());
            last = std::max(last.isValid() ? last : today, std::min(change.lastNight, end));
        }
        if (types.isEmpty())
            return {};
        FreeRoomsFigure figure = ComputeFreeRooms(m_session, today, int(today.daysTo(last)) + 1,
                                                  m_context.ini.AlpineBits.Reserve);
        for (auto it = figure.free.begin(); it != figure.free.end();)
            it = types.contains(it.key().toCaseFolded()) ? std::next(it) : figure.free.erase(it);
        return figure;
    }

    FreeRoomsSyncResult notSent(const QString& why)
    {
        LogActivityQuietly(m_session, m_context.now(), activity::FreeRooms, QString(),
                           QStringLiteral("Non inviate: %1").arg(why));
        return told(m_context, why);
    }

    void showWarnings(const QStringList& warnings)
    {
        for (const QString& warning : warnings) {
            m_context.questions->warn(
                Texts::tr("Il motore di prenotazione segnala sulle camere libere: %1").arg(warning),
                title());
            LogActivityQuietly(m_session, m_context.now(), activity::FreeRooms, QString(),
                               QStringLiteral("Avviso del motore: %1").arg(warning));
        }
    }

    // What the server lacks is said once per handshake, by the download or by the push,
    // whichever meets it first.
    void tellMissing(const QStringList& lines)
    {
        if (lines.isEmpty() || m_context.alpineBits.missingTold)
            return;
        m_context.alpineBits.missingTold = true;
        m_context.questions->warn(lines.join(u'\n'), title());
        for (const QString& line : lines)
            LogActivityQuietly(m_session, m_context.now(), activity::FreeRooms, QString(), line);
    }

    // A mapping that could sell rooms twice is said once a day, not at every push.
    void tellOncePerDay(const QStringList& lines)
    {
        const QDate today = m_context.now().date();
        if (lines.isEmpty() || m_context.alpineBits.mappingToldOn == today)
            return;
        m_context.alpineBits.mappingToldOn = today;
        m_context.questions->warn(lines.join(u'\n'), title());
        for (const QString& line : lines)
            LogActivityQuietly(m_session, m_context.now(), activity::FreeRooms, QString(), line);
    }

    KestrinContext& m_context;
    Session& m_session;
    SentFreeRooms m_lastSent;
};

// One push, and again while others queued changes during it: a Kestrin that found the lease
// taken left its rows for the holder, which looks once more after giving the lease up.
FreeRoomsSyncResult pushAndDrain(KestrinContext& context, Session& session, Scope scope)
{
    if (!PushesFreeRooms(context.ini))
        return {};
    try {
        FreeRoomsSyncResult result = Push(context, session).run(scope);
        for (int round = 0; round < 3; ++round) {
            if (result.outcome != Outcome::Sent && result.outcome != Outcome::NothingToSend)
                break;
            if (ReadFreeRoomsChanges(session).isEmpty())
                break;
            const FreeRoomsSyncResult more = Push(context, session).run(Scope::Outbox);
            if (more.outcome == Outcome::Sent) {
                result.outcome = Outcome::Sent;
                result.completeSet = result.completeSet || more.completeSet;
                result.periods += more.periods;
            } else if (more.outcome != Outcome::NothingToSend) {
                result = more;
            }
        }
        return result;
    } catch (const StoreError& e) {
        return told(context, e.message());
    }
}

} // namespace

FreeRoomsSyncResult SendFreeRoomsChanges(KestrinContext& context, Session& session)
{
    return pushAndDrain(context, session, Scope::Outbox);
}

FreeRoomsSyncResult SendFreeRoomsChanges(KestrinContext& context)
{
    if (!PushesFreeRooms(context.ini))
        return {};
    try {
        Session session(context.storeConfig());
        return SendFreeRoomsChanges(context, session);
    } catch (const StoreError& e) {
        return told(context, e.message());
    }
}

FreeRoomsSyncResult SyncFreeRooms(KestrinContext& context)
{
    if (!PushesFreeRooms(context.ini))
        return {};
    try {
        Session session(context.storeConfig());
        return pushAndDrain(context, session, Scope::Everything);
    } catch (const StoreError& e) {
        return told(context, e.message());
    }
}

} // namespace kestrin
