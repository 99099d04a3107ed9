#pragma once

#include "store/PostgresConnection.h"
#include "store/StoreDriver.h"

#include <QHash>

namespace kestrin {

// Each logical database is a schema of one PostgreSQL database, named like the logical
// database. One connection serves them all, so a unit of work is one real transaction.
// Table order is a hidden bigserial column that every table gets when it is created.
class PostgresDriver : public StoreDriver
{
public:
    PostgresDriver(const QString& connection, int lockTimeoutSeconds);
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

    QVariant toStorage(const QVariant& value, const Column& column) const override;
    QVariant fromStorage(const QVariant& value, const Column& column) const override;

private:
    QSqlDatabase connection() const;
    // The schema's real spelling, found without regard to case; the name as given if none.
    QString schemaName(const QString& database) const;
    void loadSchemaNames() const;

    PostgresConnection m_connection;
    int m_lockTimeoutSeconds;
    mutable QString m_connectionName;
    mutable QHash<QString, QString> m_schemas; // lower-case name -> name
};

} // namespace kestrin
