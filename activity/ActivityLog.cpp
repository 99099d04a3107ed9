/*
 * Writes, reads and prunes the hotel's entries in the ActivityLog table, and gives the kinds and
 * their labels for display. Each entry stores its moment as a fixed-width stamp text and stores
 * empty text fields as a single space, which ReadActivity turns back into empty. LogActivity wraps
 * its insert in a Transaction. The quiet variants call it and swallow StoreError; one of them
 * opens its own Session from the context first. ReadActivity builds Criteria from whichever filter
 * fields are set and returns rows ordered by stamp, while PruneActivity deletes every entry before
 * a stamp cutoff inside its own Transaction.
 */
#include "activity/ActivityLog.h"

#include "context/KestrinContext.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QSysInfo>

namespace kestrin {

namespace {

// Fixed width with the most significant part first, so comparing two stamps as text orders them in
// time; the ge and lt criteria on LoggedAt depend on this.
const QString StampForm = QStringLiteral("yyyyMMddHHmmss");
const QString Blank = QStringLiteral(" ");

QString stamp(const QDateTime& at)
{
    return at.toString(StampForm);
}

QString orBlank(const QString& text)
{
    // ReadActivity maps a lone space back to empty, so empty text round-trips, and a value that
    // really was one space also reads back empty.
    return text.isEmpty() ? Blank : text;
}

} // namespace

namespace activity {

QStringList kinds()
{
    return {Download, Intake,   Registration, Rewrite,     Cancellation, Confirmation, Claim,
            Refusal,  Declined, Modification, Overbooking, ReviewAgain,  FreeRooms,    Error};
}

QString kindLabel(const QString& kind)
{
    static const QHash<QString, QString> labels{
        {Download, QStringLiteral("Scaricamento")},
        {Intake, QStringLiteral("Acquisizione")},
        {Registration, QStringLiteral("Registrazione")},
        {Rewrite, QStringLiteral("Riscrittura")},
        {Cancellation, QStringLiteral("Cancellazione")},
        {Confirmation, QStringLiteral("Conferma")},
        {Claim, QStringLiteral("Presa in carico")},
        {Refusal, QStringLiteral("Rifiuto")},
        {Declined, QStringLiteral("Nessuna camera")},
        {Modification, QStringLiteral("Modifica")},
        {Overbooking, QStringLiteral("Sovraprenotazione")},
        {ReviewAgain, QStringLiteral("Riproposta")},
        {FreeRooms, QStringLiteral("Camere libere")},
        {Error, QStringLiteral("Errore")},
    };
    // A kind missing from the table is shown as itself.
    return labels.value(kind, kind);
}

} // namespace activity

QString ActivityHost()
{
    return QSysInfo::machineHostName();
}

void LogActivity(Session& session, const QDateTime& at, const QString& kind, const QString& NPren,
                 const QString& description)
{
    Transaction unit(session);
    // NPren is cut to 50 characters and the host to 100 before the blank check. The hotel number
    // comes from tables::HotelNumber, which ReadActivity also filters on.
    session.insert(tables::ActivityLog,
                   {{fields::NumeroHotel, tables::HotelNumber},
                    {fields::LoggedAt, stamp(at)},
                    {fields::Kind, kind},
                    {fields::NPren, orBlank(NPren.left(50))},
                    {QStringLiteral("Host"), orBlank(ActivityHost().left(100))},
                    {fields::Description, orBlank(description)}});
    unit.commit();
}

void LogActivityQuietly(Session& session, const QDateTime& at, const QString& kind,
                        const QString& NPren, const QString& description)
{
    try {
        LogActivity(session, at, kind, NPren, description);
    } catch (const StoreError&) {
        // The log only tells what happened; what happened stands without it.
    }
}

void LogActivityQuietly(KestrinContext& context, const QString& kind, const QString& NPren,
                        const QString& description)
{
    try {
        // Opening the session is inside the try too, so a StoreError raised while connecting is
        // swallowed just like one raised by the insert.
        Session session(context.storeConfig());
        LogActivity(session, context.now(), kind, NPren, description);
    } catch (const StoreError&) {
        // As above.
    }
}

QList<ActivityEntry> ReadActivity(Session& session, const ActivityFilter& filter)
{
    Criteria criteria;
    criteria.eq(fields::NumeroHotel, tables::HotelNumber);
    if (filter.from.isValid())
        criteria.ge(fields::LoggedAt, stamp(filter.from.startOfDay()));
    // The bound is the start of the day after `until` and is exclusive, so every second of `until`
    // itself, up to 23:59:59, is included.
    if (filter.until.isValid())
        criteria.lt(fields::LoggedAt, stamp(filter.until.addDays(1).startOfDay()));
    if (!filter.kind.isEmpty())
        criteria.eq(fields::Kind, filter.kind);
    if (!filter.NPren.isEmpty())
        criteria.eq(fields::NPren, filter.NPren);
    QList<ActivityEntry> entries;
    // Ordering by the stamp text is time order, so the entries come oldest first.
    for (const Record& row : session.findAll(tables::ActivityLog, criteria, {fields::LoggedAt})) {
        const auto blankless = [&](const char* field) {
            const QString text = row.text(QString::fromLatin1(field));
            return text == Blank ? QString() : text;
        };
        // A stamp that does not parse gives an invalid QDateTime, and the row is still returned.
        entries.append({QDateTime::fromString(row.text(fields::LoggedAt), StampForm),
                        row.text(fields::Kind), blankless("NPren"), blankless("Host"),
                        blankless("Description")});
    }
    return entries;
}

int PruneActivity(Session& session, const QDateTime& now, int keepDays)
{
    Transaction unit(session);
    // Only strictly older entries go, so an entry stamped exactly keepDays before now stays. For
    // example, keepDays 30 removes what is stamped before now minus 30 days, to the second.
    const int removed =
        session.removeWhere(tables::ActivityLog,
                            Criteria().lt(fields::LoggedAt, stamp(now.addDays(-qint64(keepDays)))));
    unit.commit();
    return removed;
}

} // namespace kestrin
