#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace kestrin {

// The file "Kestrin.store" in a working folder: written when Kestrin makes the store (or first
// meets it), it says that the folder had a store, when it was made, and the id kept inside it.
// So a store that was deleted, emptied or damaged is told apart from a folder that never had
// one, and is never silently replaced by a new, empty store.
struct StoreMarker
{
    // Which store a marker names: the SQLite file beside it, or the database of a PostgreSQL
    // server. Each has lines of its own, so a folder moved to a server keeps both.
    enum class Kind
    {
        File,
        Server
    };

    QString id;
    QDateTime created;
    QString database; // Server: the database as "user@host:port/dbname", never the password

    static QString fileName() { return QStringLiteral("Kestrin.store"); }
    static QString path(const QString& workDir);
    // Nothing when the folder's marker names no store of that kind.
    static std::optional<StoreMarker> read(const QString& workDir, Kind kind = Kind::File);
    // A new id and the current time.
    static StoreMarker fresh();
    // Written whole or not at all; false when the folder cannot be written.
    bool write(const QString& workDir, Kind kind = Kind::File) const;
    // The marker no longer names a store of that kind: the next one opened is named instead.
    static void forget(const QString& workDir, Kind kind);
    // When it was made, as the staff read it.
    QString madeOn() const;
};

// What a command learns about a working folder's SQLite store before it opens it.
struct StoreFileState
{
    bool exists = false; // a store file with content
    QString problem;     // why it cannot be used (missing, empty, not a store); the file named
    QString warning;     // it is not the store the marker names
};
StoreFileState InspectStoreFile(const QString& workDir);

// Why the store file of a working folder cannot be opened as it stands, naming the file and how
// to put a copy back; empty when it exists with content, or when the folder never had one.
QString MissingStoreProblem(const QString& workDir, const QString& storeFile);

} // namespace kestrin
