#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace kestrin {

// The file "Kestrin.store" beside a working folder's store file: written when Kestrin makes the
// store, it says that the folder had a store, when it was made, and the id kept inside it. So a
// store that was deleted, emptied or damaged is told apart from a folder that never had one, and
// is never silently replaced by a new, empty store.
struct StoreMarker
{
    QString id;
    QDateTime created;

    static QString fileName() { return QStringLiteral("Kestrin.store"); }
    static QString path(const QString& workDir);
    static std::optional<StoreMarker> read(const QString& workDir);
    // A new id and the current time.
    static StoreMarker fresh();
    // Written whole or not at all; false when the folder cannot be written.
    bool write(const QString& workDir) const;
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
