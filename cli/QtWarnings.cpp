/*
 * Installs a Qt message handler that drops the database drivers' warning, info and debug messages,
 * recognised by how the text begins. Every other message, and critical or fatal ones from the
 * drivers too, goes on to the handler that was installed before.
 */
#include "cli/QtWarnings.h"

#include <QStringList>

namespace kestrin {

namespace {

QtMessageHandler previous = nullptr;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only the three lower levels are dropped; a critical or fatal message starting with a driver
    // prefix still passes on.
    if ((type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg) &&
        IsDatabaseDriverWarning(message))
        return;
    if (previous)
        previous(type, context, message);
}

} // namespace

bool IsDatabaseDriverWarning(const QString& message)
{
    // The PostgreSQL driver's warning about a statement it could not free names no driver.
    static const QStringList drivers{QStringLiteral("QSql"), QStringLiteral("QPSQL"),
                                     QStringLiteral("QSQLITE"),
                                     QStringLiteral("Unable to free statement")};
    for (const QString& prefix : drivers) {
        // The match is case-sensitive and only at the start, so a driver name inside a message
        // does not count.
        if (message.startsWith(prefix))
            return true;
    }
    return false;
}

void CatchDatabaseDriverWarnings()
{
    previous = qInstallMessageHandler(handle);
}

} // namespace kestrin
