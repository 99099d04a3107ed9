#pragma once

#include "store/TableRef.h"
#include "store/TableShape.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>

namespace kestrin {

class StoreDriver;

// What a session learnt of the store's tables, read once and kept until the schema changes:
// which tables each database has, each table's shape, and the indexes made sure of.
class TableCatalogue
{
public:
    explicit TableCatalogue(StoreDriver& driver) : m_driver(driver) {}

    // nullptr when the table's shape is not known yet.
    const TableShape* known(const TableRef& table) const;
    // Reads the shape through the connection when it is not known yet. Throws StoreError when
    // the database has no such table.
    const TableShape& shape(const TableRef& table, QSqlDatabase& db);
    // The database's tables or columns changed.
    void forget(const QString& database);

    bool indexKnown(const TableRef& index) const;
    void indexMade(const TableRef& index);
    // An index made in a unit of work that was undone is gone with it.
    void forgetIndexes() { m_indexes.clear(); }

private:
    QString keyOf(const TableRef& table) const;

    StoreDriver& m_driver;
    QHash<QString, QHash<QString, QString>> m_tableNames; // database -> lower name -> name
    QHash<QString, TableShape> m_tables;                  // lower "db\ntable" -> shape
    // The callers' spellings of a table, to its key in m_tables.
    mutable QHash<std::pair<QString, QString>, QString> m_keys;
    QSet<QString> m_indexes; // lower "db\nindex" made sure of
};

} // namespace kestrin
