#pragma once

#include <QString>

namespace kestrin {

// Qt's database drivers write warnings of their own to standard error ("QSqlDatabasePrivate::
// removeDatabase: connection ... is still in use", "Unable to free statement: no connection to
// the server"), which would reach the terminal among the staff's lines in another language.
// Installed once at start, this handler keeps them off: none tells the staff anything the
// command's own lines do not, and a lost connection to the server is named as the cause of the
// failure it brings. Other messages go where they went before.
void CatchDatabaseDriverWarnings();

// Whether the message is one of the drivers' warnings, kept off the terminal.
bool IsDatabaseDriverWarning(const QString& message);

} // namespace kestrin
