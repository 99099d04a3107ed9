/*
 * Caches what the driver reports about tables. It keeps each table's shape, found without regard
 * to case; each database's table names, keyed by lowercase name; and which indexes are known to
 * exist. Keys are the lowercased database and table names joined by a newline, and keyOf remembers
 * the key for each spelling. forget(database) drops that database's names and shapes so they are
 * read again.
 */
#include "store/TableCatalogue.h"

#include "store/StoreDriver.h"
#include "store/StoreError.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TableCatalogue)
};

QString tableKey(const QString& database, const QString& table)
{
    // ("Ditta", "Clienti") gives "ditta\nclienti"; the newline keeps the two names apart.
    return database.toLower() + u'\n' + table.toLower();
}

} // namespace

QString TableCatalogue::keyOf(const TableRef& table) const
{
    const std::pair<QString, QString> spelling{table.database, table.table};
    // Each distinct spelling is lowercased once, then found again by lookup.
    auto it = m_keys.constFind(spelling);
    if (it == m_keys.cend())
        it = m_keys.insert(spelling, tableKey(table.database, table.table));
    return *it;
}

const TableShape* TableCatalogue::known(const TableRef& table) const
{
    const auto it = m_tables.constFind(keyOf(table));
    return it == m_tables.cend() ? nullptr : &*it;
}

const TableShape& TableCatalogue::shape(const TableRef& table, QSqlDatabase& db)
{
    const QString key = keyOf(table);
    if (auto it = m_tables.constFind(key); it != m_tables.cend())
        return *it;
    const QString database = table.database.toLower();
    // A database's table list is fetched from the driver once and kept until forget(database).
    // Lookups are by lowercase name and yield the name as the backend spells it.
    auto names = m_tableNames.find(database);
    if (names == m_tableNames.end()) {
        QHash<QString, QString> byLower;
        const QStringList list = m_driver.tables(db, table.database);
        for (const QString& name : list)
            byLower.insert(name.toLower(), name);
        names = m_tableNames.insert(database, byLower);
    }
    const auto actual = names->constFind(table.table.toLower());
    if (actual == names->cend())
        throw StoreError(
            Texts::tr("La tabella %1 non esiste nel database %2").arg(table.table, table.database));
    TableShape shape;
    shape.database = table.database;
    // The shape carries the backend's own spelling of the table. The driver's hidden ordering
    // column is left out, compared without regard to case.
    shape.name = *actual;
    const QList<Column> columns = m_driver.columns(db, table.database, shape.name);
    const QString hidden = m_driver.hiddenColumn().toLower();
    for (const Column& column : columns) {
        if (hidden.isEmpty() || column.name.toLower() != hidden)
            shape.add(column);
    }
    return *m_tables.insert(key, shape);
}

void TableCatalogue::forget(const QString& database)
{
    m_tableNames.remove(database.toLower());
    // The trailing newline stops database "ab" from also dropping the tables of "abc".
    const QString prefix = database.toLower() + u'\n';
    for (auto it = m_tables.begin(); it != m_tables.end();) {
        if (it.key().startsWith(prefix))
            it = m_tables.erase(it);
        else
            ++it;
    }
}

bool TableCatalogue::indexKnown(const TableRef& index) const
{
    // Indexes use the same lowercased key, with the index name in place of the table name.
    return m_indexes.contains(tableKey(index.database, index.table));
}

void TableCatalogue::indexMade(const TableRef& index)
{
    m_indexes.insert(tableKey(index.database, index.table));
}

} // namespace kestrin
