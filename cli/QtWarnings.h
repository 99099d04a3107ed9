#pragma once

#include <QString>
#include <optional>

namespace kestrin {

// Qt's database drivers write warnings of their own to standard error ("QSqlDatabasePrivate::
// removeDatabase: connection ... is still in use"), which would reach the terminal among the
// staff's lines in another language. Installed once at start, this handler keeps them off: the
// one that says something to the user (the server went away) becomes one plain line, said once;
// the rest are dropped. Other messages go where they went before.
void CatchDatabaseDriverWarnings();

// How the handler treats one message: nothing for a message that is not the drivers', an empty
// text for one that is dropped, the plain line otherwise.
std::optional<QString> DatabaseDriverWarning(const QString& message);

} // namespace kestrin
