/*
 * Turns the confirmations the booking engine has not taken yet into text for the staff: a status
 * line with their count, and a block with one line per reservation whose last-attempt stamp is
 * shown as a readable day and time.
 */
#include "desk/PendingConfirmationsText.h"

#include <QCoreApplication>
#include <QDateTime>

namespace kestrin {

namespace {

QString staffTime(const QString& stamp)
{
    // A stamp such as 20260312143005 becomes 12/03/2026 14:30; a stamp that does not parse in this
    // exact form is shown as it stands.
    const QDateTime when = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss"));
    return when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : stamp;
}

} // namespace

QString PendingConfirmationsStatus(qsizetype count)
{
    return QCoreApplication::translate("PendingConfirmationsText", "Conferme in sospeso: %1")
        .arg(count);
}

QString PendingConfirmationsText(const QList<PendingConfirmation>& pending)
{
    // An empty list gives one sentence rather than an empty text.
    if (pending.isEmpty())
        return QCoreApplication::translate("PendingConfirmationsText",
                                           "Nessuna conferma in sospeso.");
    QStringList lines;
    for (const PendingConfirmation& p : pending)
        lines.append(QCoreApplication::translate("PendingConfirmationsText",
                                                 "Nr.Pren. %1  tentativi: %2  ultimo: %3  %4")
                         .arg(p.NPren)
                         .arg(p.attempts)
                         .arg(staffTime(p.lastTried), p.lastError.simplified())
                         .trimmed());
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace kestrin
