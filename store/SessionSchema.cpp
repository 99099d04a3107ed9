// The session's schema operations: databases, tables, columns and indexes.
#include "store/Session.h"
#include "store/StoreDriver.h"
#include "store/StoreError.h"
#include "store/StoreValues.h"

namespace kestrin {

QStringList Session::databases()
{
    return m_driver->databases();
}

bool Session::databaseExists(const QString& database)
{
    return m_driver->databaseExists(database);
}

void Session::createDatabase(const QString& database)
{
    // Inside an open unit of work, the new database is part of it.
    m_connections.forDatabase(database);
    m_driver->createDatabase(database);
}

QStringList Session::tables(const QString& database)
{
    return m_driver->tables(m_connections.forDatabase(database).db, database);
}

bool Session::tableExists(const TableRef& table)
{
    try {
        shape(table);
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

QList<Column> Session::columns(const TableRef& table)
{
    return shape(table).columns;
}

std::optional<Column> Session::column(const TableRef& table, const QString& field)
{
    const Column* found = shape(table).find(field);
    if (!found)
        return std::nullopt;
    return *found;
}

void Session::forgetTables(const QString& database)
{
    m_catalogue.forget(database);
    m_sql.forget();
    m_connections.forgetStatements();
}

void Session::createTable(const TableRef& table, const Column& first)
{
    // The table and its catalogue entry are made together, or neither.
    const bool ownUnit = !inTransaction();
    if (ownUnit)
        begin();
    try {
        Connection& connection = m_connections.forDatabase(table.database);
        m_connections.run(
            connection, {m_driver->createTableSql(table.database, table.table, first), {}},
            QStringLiteral("create the table %1 in %2").arg(table.table, table.database),
            SessionConnections::Kept::Once);
        m_driver->tableCreated(connection.db, table.database, table.table);
        if (ownUnit)
            commit();
    } catch (const StoreError&) {
        forgetTables(table.database);
        if (ownUnit && inTransaction())
            rollback();
        throw;
    }
    forgetTables(table.database);
}

void Session::addColumn(const TableRef& table, const Column& column)
{
    const TableShape& info = shape(table);
    const QString database = info.database;
    const QString name = info.name;
    m_connections.run(
        connectionFor(info), {m_driver->addColumnSql(database, name, column), {}},
        QStringLiteral("add the field %1 to %2 of %3").arg(column.name, name, database),
        SessionConnections::Kept::Once);
    forgetTables(database);
}

void Session::ensureIndex(const TableRef& table, const QString& name, const QStringList& fields)
{
    const TableRef index{table.database, name};
    if (m_catalogue.indexKnown(index))
        return;
    const TableShape& info = shape(table);
    // Text columns are indexed folded, the form in which criteria compare them. Such an index
    // has a name of its own, so that one made before text was folded gives way to it.
    QStringList columns;
    bool folded = false;
    for (const QString& field : fields) {
        const Column& column = info.column(field);
        const QString quoted = StoreDriver::quote(column.name);
        folded = folded || isText(column);
        columns.append(isText(column) ? u'(' + m_driver->foldedSql(quoted) + u')' : quoted);
    }
    const QString indexName = folded ? name + QStringLiteral("_folded") : name;
    const QString database = info.database;
    const QString tableName = info.name;
    Connection& connection = connectionFor(info);
    // Looked for first: creating an index, even one that exists, may lock the table until the
    // unit of work ends.
    if (!m_driver->indexExists(connection.db, database, indexName)) {
        if (folded && m_driver->indexExists(connection.db, database, name))
            m_connections.run(
                connection,
                {QStringLiteral("DROP INDEX %1").arg(m_driver->tableSql(database, name)), {}},
                QStringLiteral("drop the index %1 on %2").arg(name, tableName),
                SessionConnections::Kept::Once);
        m_connections.run(connection,
                          {QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                               .arg(StoreDriver::quote(indexName),
                                    m_driver->tableSql(database, tableName), columns.join(u',')),
                           {}},
                          QStringLiteral("create the index %1 on %2").arg(indexName, tableName),
                          SessionConnections::Kept::Once);
        m_connections.forgetStatements();
    }
    m_catalogue.indexMade(index);
}

} // namespace kestrin
