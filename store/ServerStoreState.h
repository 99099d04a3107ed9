#pragma once

#include <QString>

namespace kestrin {

// What a command learns about a store on a PostgreSQL server before it opens it, against the
// working folder's marker (StoreMarker.h). Nothing is created on the server to learn it.
struct ServerStoreState
{
    bool reached = false;  // the database answered
    bool hasStore = false; // Kestrin's tables are there
    // Why it cannot be used though the folder's marker names a store there: the database is
    // missing, holds no Kestrin tables, or holds another store. It names the database, never
    // its password.
    QString problem;
    QString database; // "user@host:port/dbname"
};
ServerStoreState InspectServerStore(const QString& workDir, const QString& connection);

} // namespace kestrin
