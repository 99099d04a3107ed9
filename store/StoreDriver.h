#pragma once

#include "store/Durability.h"
#include "store/FieldType.h"
#include "store/StoreTask.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kestrin {

// What differs between the backends, and nothing else: where a logical database lives, how
// names are qualified, column types, and how values are held. The session does the rest.
class StoreDriver
{
public:
    virtual ~StoreDriver() = default;

    // Key of the connection that serves a logical database; databases with the same key share
    // one connection (and one transaction).
    virtual QString connectionKey(const QString& database) const = 0;
    // Opens the connection for a key; the session keeps it for its lifetime.
    virtual QSqlDatabase openConnection(const QString& key, const QString& database) = 0;

    virtual QStringList databases() = 0;
    virtual bool databaseExists(const QString& database) = 0;
    // Makes an empty logical database; succeeds when it already exists.
    virtual void createDatabase(const QString& database) = 0;

    // The table as it stands in SQL text, quoted (and qualified where the backend needs it).
    virtual QString tableSql(const QString& database, const QString& table) const = 0;
    virtual QStringList tables(QSqlDatabase& db, const QString& database) = 0;
    virtual QList<Column> columns(QSqlDatabase& db, const QString& database,
                                  const QString& table) = 0;
    virtual QString createTableSql(const QString& database, const QString& table,
                                   const Column& first) const = 0;
    virtual QString addColumnSql(const QString& database, const QString& table,
                                 const Column& column) const = 0;

    // The expression that gives table order (insertion order).
    virtual QString rowKeySql() const = 0;
    // Name of a column the backend adds for table order, hidden from records ("" if none).
    virtual QString hiddenColumn() const = 0;
    virtual QString beginSql() const = 0;
    // Begins a unit that only reads, in one snapshot, without waiting for writers.
    virtual QString snapshotBeginSql() const = 0;
    // Run right after a unit of work begins ("" if nothing): makes units of work on one store
    // wait for each other, as SQLite's immediate transactions do, so that no unit's read of a
    // row it then rewrites is overtaken by another's.
    virtual QString unitLockSql() const { return QString(); }
    // Sets a connection's durability for the units of work that follow, outside any unit ("" if
    // the backend sets it per unit instead).
    virtual QString connectionDurabilitySql(Durability durability) const
    {
        Q_UNUSED(durability);
        return QString();
    }
    // Run right after a unit of work begins: sets its durability for it alone ("" if nothing).
    virtual QString unitDurabilitySql(Durability durability) const
    {
        Q_UNUSED(durability);
        return QString();
    }
    virtual QString lockClause() const = 0; // appended to a select that must lock its rows
    // Appended to an insert so that it answers the new row's key ("" when the driver's last
    // insert id gives it).
    virtual QString returningRowKeySql() const { return QString(); }
    // Whether a failure means that another workstation held a lock past the waiting time.
    virtual bool isLockTimeout(const QSqlError& error) const = 0;

    // The expression's text folded to one case, so that text criteria compare without regard
    // to case (accented letters too) and an index on the same expression serves them.
    virtual QString foldedSql(const QString& expression) const = 0;
    // A collation of the backend's own that folds plain ASCII letters, on which text columns are
    // indexed when an index on foldedSql() would need a function only this program knows (""
    // when text is indexed folded). See CaseBlindText.
    virtual QString caseBlindCollation() const { return QString(); }
    virtual bool indexExists(QSqlDatabase& db, const QString& database, const QString& index) = 0;
    // One line per fault the backend finds in the store (see Session::integrityProblems()).
    virtual QStringList integrityProblems(QSqlDatabase& db);
    // Put before a select to have the backend tell how it would read the rows.
    virtual QString explainSql() const = 0;

    virtual QVariant toStorage(const QVariant& value, const Column& column) const = 0;
    virtual QVariant fromStorage(const QVariant& value, const Column& column) const = 0;

    // Called in the same unit of work right after `table` was created in `database`.
    virtual void tableCreated(QSqlDatabase& db, const QString& database, const QString& table)
    {
        Q_UNUSED(db);
        Q_UNUSED(database);
        Q_UNUSED(table);
    }

    // Called after a unit of work was saved.
    virtual void committed() {}

    static QString quote(const QString& identifier);
    // Runs one statement with bound values (none: executed directly, for statements that cannot
    // be prepared); a failure throws StoreError saying what could not be done.
    static QSqlQuery runStatement(QSqlDatabase db, const QString& sql, const QVariantList& binds,
                                  const StoreTask& what);
};

} // namespace kestrin
