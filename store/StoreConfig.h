#pragma once

#include <QString>

namespace kestrin {

// Where the logical databases live and how long a unit of work waits for another's locks.
struct StoreConfig
{
    enum class Backend
    {
        Sqlite,
        Postgres
    };

    Backend backend = Backend::Sqlite;
    QString workDir = QStringLiteral("."); // SQLite: folder of the <name>.sqlite files
    QString connection;                    // PostgreSQL: libpq connection string or URL
    int lockTimeoutSeconds = 10;
};

} // namespace kestrin
