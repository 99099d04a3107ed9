#pragma once

#include "store/PostgresConnection.h"
#include "store/StoreDriver.h"
#include "store/StoreMarker.h"

#include <QHash>

namespace kestrin {

// Each logical database is a schema of one PostgreSQL database, named like the logical
// database. One connection serves them all, so a unit of work is one real transaction.
// Table order is a hidden bigserial column that every table gets when it is created.
// The store's id is kept in the table "kestrin_store" of Kestrin's own schema, hidden from the
// tables of that logical database.
class PostgresDriver : public StoreDriver
{
public:
    // workDir: the working folder whose marker names the store (StoreMarker.h); "" for none.
    PostgresDriver(const QString& connection, int lockTimeoutSeconds,
                   const QString& workDir = QString());
    ~PostgresDriver() override;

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

    QString rowKeySql() const override;
    QString hiddenColumn() const override;
    QString beginSql() const override { return QStringLiteral("BEGIN"); }
    QString snapshotBeginSql() const override
    {
        return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    }
    // One lock per store database, held to the end of the unit of work; waiting for it is
    // bounded by lock_timeout like any other lock.
    QString unitLockSql() const override
    {
        return QStringLiteral("SELECT pg_advisory_xact_lock(4711)");
    }
    // The commit returns before its log reaches the disk; it ends with the unit of work.
    QString unitDurabilitySql(Durability durability) const override
    {
        return durability == Durability::Deferred
                   ? QStringLiteral("SET LOCAL synchronous_commit TO OFF")
                   : QString();
    }
    QString lockClause() const override { return QStringLiteral(" FOR UPDATE"); }
    QString returningRowKeySql() const override;
    bool isLockTimeout(const QSqlError& error) const override;

    QString foldedSql(const QString& expression) const override;
    bool indexExists(QSqlDatabase& db, const QString& database, const QString& index) override;
    QString explainSql() const override { return QStringLiteral("EXPLAIN "); }
    void tableCreated(QSqlDatabase& db, const QString& database, const QString& table) override;
    void committed() override;

    QVariant toStorage(const QVariant& value, const Column& column) const override;
    QVariant fromStorage(const QVariant& value, const Column& column) const override;

private:
    QSqlDatabase connection() const;
    // The schema's real spelling, found without regard to case; the name as given if none.
    QString schemaName(const QString& database) const;
    void loadSchemaNames() const;
    // Gives a store on the server an id of its own once it has Kestrin's database, and the
    // working folder the marker naming it when it names none yet (two folders sharing the
    // database name the same store).
    void ensureIdentity(QSqlDatabase& db) const;
    // The store's id, made in the current unit of work when absent; nothing when it cannot be.
    std::optional<StoreMarker> makeIdentity(QSqlDatabase& db) const;
    std::optional<StoreMarker> storedIdentity(QSqlDatabase& db) const;

    PostgresConnection m_connection;
    int m_lockTimeoutSeconds;
    QString m_workDir;
    mutable QString m_connectionName;
    mutable QHash<QString, QString> m_schemas; // lower-case name -> name
    // Made with Kestrin's first table; the folder's marker names it once that unit is saved.
    std::optional<StoreMarker> m_identityToMark;
};

} // namespace kestrin
