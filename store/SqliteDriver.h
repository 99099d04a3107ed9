#pragma once

#include "store/StoreDriver.h"

namespace kestrin {

// Every logical database of a working folder lives in one SQLite file, "Kestrin.sqlite", so that
// a unit of work over several of them is one SQLite transaction: it commits whole or not at all,
// also when the process dies or the machine stops mid-commit. Table names are unique across the
// file; a catalogue inside it says which logical database each table belongs to, so schema
// upgrade and migration still work database by database. One connection serves them all.
class SqliteDriver : public StoreDriver
{
public:
    SqliteDriver(QString workDir, int lockTimeoutSeconds);
    ~SqliteDriver() override;

    QString connectionKey(const QString& database) const override;
    QSqlDatabase openConnection(const QString& key, const QString& database) override;

    QStringList databases() override;
    bool databaseExists(const QString& database) override;
    void createDatabase(const QString& database) override;

    QString tableSql(const QString& database, const QString& table) const override;
    QStringList tables(QSqlDatabase& db, const QString& database) override;
    QList<Column> columns(QSqlDatabase& db, const QString& database, const QString& table) override;
    QString createTableSql(const QString& database, const QString& table,
                           const Column& first) const override;
    QString addColumnSql(const QString& database, const QString& table,
                         const Column& column) const override;
    void tableCreated(QSqlDatabase& db, const QString& database, const QString& table) override;

    QString rowKeySql() const override { return QStringLiteral("rowid"); }
    QString hiddenColumn() const override { return QString(); }
    QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // In WAL mode a deferred transaction reads one snapshot from its first read on.
    QString snapshotBeginSql() const override { return QStringLiteral("BEGIN DEFERRED"); }
    // SQLite sets it per connection, and only outside a transaction. In WAL mode NORMAL leaves
    // the log's sync to the next FULL commit or checkpoint.
    QString connectionDurabilitySql(Durability durability) const override
    {
        return durability == Durability::Synced ? QStringLiteral("PRAGMA synchronous=FULL")
                                                : QStringLiteral("PRAGMA synchronous=NORMAL");
    }
    QString lockClause() const override { return QString(); }
    bool isLockTimeout(const QSqlError& error) const override;

    QString foldedSql(const QString& expression) const override;
    // The store stays readable and writable by any SQLite tool: indexes use SQLite's own NOCASE,
    // and only Kestrin's statements fold the rest of the letters.
    QString caseBlindCollation() const override { return QStringLiteral("NOCASE"); }
    bool indexExists(QSqlDatabase& db, const QString& database, const QString& index) override;
    QStringList integrityProblems(QSqlDatabase& db) override;
    QString explainSql() const override { return QStringLiteral("EXPLAIN QUERY PLAN "); }

    QVariant toStorage(const QVariant& value, const Column& column) const override;
    QVariant fromStorage(const QVariant& value, const Column& column) const override;

    // The store file of a working folder: an existing one whatever the case of its name,
    // otherwise "Kestrin.sqlite".
    static QString storeFilePath(const QString& workDir);

private:
    QSqlDatabase connection();
    void ensureCatalogue(QSqlDatabase& db);
    void dropIndexesOnFoldedText(QSqlDatabase& db);
    // Gives the store an id of its own, and the folder the marker naming it (StoreMarker.h).
    void ensureIdentity(QSqlDatabase& db);

    QString m_workDir;
    int m_lockTimeoutSeconds;
    QString m_connectionName;
};

} // namespace kestrin
