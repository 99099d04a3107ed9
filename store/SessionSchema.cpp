// The session's schema operations: databases, tables, columns and indexes.
#include "store/Session.h"
#include "store/StoreDriver.h"
#include "store/StoreError.h"
#include "store/StoreValues.h"

#include <functional>

namespace kestrin {

QStringList Session::databases()
{
    return m_driver->databases();
}

bool Session::databaseExists(const QString& database)
{
    return m_driver->databaseExists(database);
}

void Session::changeSchema(const QString& database, const std::function<void()>& change)
{
    // Several Kestrins may start at once on one new server database: a check for a table or an
    // index followed by its creation must not be overtaken by another's. Units of work on one
    // store wait for each other, so the change runs in one (the open one, or one of its own).
    const bool ownUnit = !inTransaction();
    if (ownUnit)
        begin();
    try {
        change();
        if (ownUnit)
            commit();
    } catch (const StoreError&) {
        forgetTables(database);
        if (ownUnit && inTransaction())
            rollback();
        throw;
    }
}

void Session::createDatabase(const QString& database)
{
    changeSchema(database, [&] {
        m_connections.forDatabase(database);
        m_driver->createDatabase(database);
    });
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
    changeSchema(table.database, [&] {
        Connection& connection = m_connections.forDatabase(table.database);
        m_connections.run(
            connection, {m_driver->createTableSql(table.database, table.table, first), {}},
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile creare la tabella %1 in %2"),
                      table.table, table.database),
            SessionConnections::Kept::Once);
        m_driver->tableCreated(connection.db, table.database, table.table);
    });
    forgetTables(table.database);
}

void Session::addColumn(const TableRef& table, const Column& column)
{
    const TableShape& info = shape(table);
    const QString database = info.database;
    const QString name = info.name;
    changeSchema(database, [&] {
        m_connections.run(
            m_connections.forDatabase(database),
            {m_driver->addColumnSql(database, name, column), {}},
            StoreTask(
                QT_TRANSLATE_NOOP("StoreTask", "Impossibile aggiungere il campo %1 a %2 di %3"),
                column.name, name, database),
            SessionConnections::Kept::Once);
    });
    forgetTables(database);
}

void Session::ensureIndex(const TableRef& table, const QString& name, const QStringList& fields)
{
    const TableRef index{table.database, name};
    if (m_catalogue.indexKnown(index))
        return;
    const TableShape& info = shape(table);
    // Text columns are indexed in the form in which criteria compare them: folded, or on the
    // backend's case-blind collation. Such an index has a name of its own, so that one made in
    // another form gives way to it.
    const QString collation = m_driver->caseBlindCollation();
    QStringList columns;
    bool text = false;
    for (const QString& field : fields) {
        const Column& column = info.column(field);
        const QString quoted = StoreDriver::quote(column.name);
        text = text || isText(column);
        if (!isText(column))
            columns.append(quoted);
        else if (collation.isEmpty())
            columns.append(u'(' + m_driver->foldedSql(quoted) + u')');
        else
            columns.append(quoted + QStringLiteral(" COLLATE ") + collation);
    }
    const QString foldedName = name + QStringLiteral("_folded");
    const QString collatedName = name + QStringLiteral("_nocase");
    const QString indexName = !text ? name : collation.isEmpty() ? foldedName : collatedName;
    const QString database = info.database;
    const QString tableName = info.name;
    // Looked for first, outside a unit of work: nearly always it exists, and a unit of work
    // would wait for every other writer of the store.
    if (!inTransaction() && m_driver->indexExists(connectionFor(info).db, database, indexName)) {
        m_catalogue.indexMade(index);
        return;
    }
    changeSchema(database, [&] {
        Connection& connection = m_connections.forDatabase(database);
        // Again, now that other Kestrins wait: one may have made it meanwhile. Creating an index,
        // even one that exists, may lock the table until the unit of work ends.
        if (m_driver->indexExists(connection.db, database, indexName))
            return;
        for (const QString& other : {name, foldedName, collatedName}) {
            if (text && other != indexName && m_driver->indexExists(connection.db, database, other))
                m_connections.run(
                    connection,
                    {QStringLiteral("DROP INDEX %1").arg(m_driver->tableSql(database, other)), {}},
                    StoreTask(
                        QT_TRANSLATE_NOOP("StoreTask", "Impossibile eliminare l'indice %1 su %2"),
                        other, tableName),
                    SessionConnections::Kept::Once);
        }
        m_connections.run(
            connection,
            {QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                 .arg(StoreDriver::quote(indexName), m_driver->tableSql(database, tableName),
                      columns.join(u',')),
             {}},
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile creare l'indice %1 su %2"),
                      indexName, tableName),
            SessionConnections::Kept::Once);
        m_connections.forgetStatements();
    });
    m_catalogue.indexMade(index);
}

} // namespace kestrin
