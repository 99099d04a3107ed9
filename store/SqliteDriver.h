#pragma once

#include "store/StoreDriver.h"

namespace kestrin {

// Each logical database is the file <name>.sqlite in the working folder, found without regard
// to the case of its name; each has a connection of its own.
class SqliteDriver : public StoreDriver
{
public:
    SqliteDriver(QString workDir, int lockTimeoutSeconds);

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

    QString rowKeySql() const override { return QStringLiteral("rowid"); }
    QString hiddenColumn() const override { return QString(); }
    QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString lockClause() const override { return QString(); }
    bool isLockTimeout(const QSqlError& error) const override;

    QString foldedSql(const QString& expression) const override;
    bool indexExists(QSqlDatabase& db, const QString& database, const QString& index) override;
    QString explainSql() const override { return QStringLiteral("EXPLAIN QUERY PLAN "); }

    QVariant toStorage(const QVariant& value, const Column& column) const override;
    QVariant fromStorage(const QVariant& value, const Column& column) const override;

    // The file that holds a logical database: an existing one whatever the case of its name,
    // otherwise <name>.sqlite.
    QString filePath(const QString& database) const;

private:
    QString m_workDir;
    int m_lockTimeoutSeconds;
};

} // namespace kestrin
