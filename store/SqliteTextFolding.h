#pragma once

#include <QSqlDatabase>

namespace kestrin {

// Name of the SQLite function that folds a text to one case ("È" and "è", "DBL" and "dbl" give
// the same text); text criteria and the indexes that serve them are built on it.
inline constexpr const char* SqliteFoldFunction = "kestrin_fold";

// Opens a connection of the QSQLITE driver that knows the fold function. From the first call
// on, every SQLite connection the process opens gets the function before it can touch a table,
// so no connection of this program meets an index built on it without knowing it. Returns
// false when the file cannot be opened (the reason is in db.lastError()); throws StoreError
// when Qt's driver uses an SQLite library of its own, which the function cannot reach.
bool openWithTextFolding(QSqlDatabase& db);

} // namespace kestrin
