#pragma once

#include "store/Criteria.h"
#include "store/Fields.h"

#include <QString>
#include <QVariantList>

namespace kestrin {

class StoreDriver;
struct TableShape;

// A statement's text with its values, in the order of its marks.
struct SqlStatement
{
    QString sql;
    QVariantList binds;
};

// The text of the statements a session runs on rows: names quoted, every value a bound mark,
// text compared folded to one case.
class SqlText
{
public:
    explicit SqlText(const StoreDriver& driver) : m_driver(driver) {}

    // The row key comes first, named kestrin_key, then every column.
    SqlStatement select(const TableShape& table, const Criteria& criteria, const OrderBy& order,
                        int limit, bool lock) const;
    SqlStatement count(const TableShape& table, const Criteria& criteria) const;
    SqlStatement insert(const TableShape& table, const Fields& fields) const;
    SqlStatement update(const TableShape& table, qint64 rowKey, const Fields& fields) const;
    SqlStatement updateWhere(const TableShape& table, const Criteria& criteria,
                             const Fields& fields) const;
    SqlStatement remove(const TableShape& table, qint64 rowKey) const;
    SqlStatement removeWhere(const TableShape& table, const Criteria& criteria) const;

private:
    QString where(const TableShape& table, const Criteria& criteria, QVariantList& binds) const;
    QString set(const TableShape& table, const Fields& fields, QVariantList& binds) const;
    QList<std::pair<QString, QVariant>> assignedValues(const TableShape& table,
                                                       const Fields& fields) const;
    QString tableSql(const TableShape& table) const;

    const StoreDriver& m_driver;
};

} // namespace kestrin
