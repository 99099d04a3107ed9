#pragma once

#include "store/Criteria.h"
#include "store/FieldType.h"
#include "store/Fields.h"

#include <QHash>
#include <QString>
#include <QVariantList>

namespace kestrin {

class StoreDriver;
struct TableShape;

// The operator of a comparison other than StartsWith and In ("=", "<>", "<", ...).
QString comparisonSql(Criteria::Op op);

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

    // The row key comes first, named kestrin_key, then the fields asked for (every column when
    // none is asked for).
    SqlStatement select(const TableShape& table, const Criteria& criteria, const OrderBy& order,
                        int limit, bool lock, const QStringList& fields = {}) const;
    SqlStatement count(const TableShape& table, const Criteria& criteria) const;
    SqlStatement insert(const TableShape& table, const Fields& fields) const;
    // One statement adding every row; each row sets the same fields in the same order.
    SqlStatement insertRows(const TableShape& table, QList<Fields>::const_iterator first,
                            QList<Fields>::const_iterator last) const;
    SqlStatement update(const TableShape& table, qint64 rowKey, const Fields& fields) const;
    SqlStatement updateWhere(const TableShape& table, const Criteria& criteria,
                             const Fields& fields) const;
    SqlStatement remove(const TableShape& table, qint64 rowKey) const;
    SqlStatement removeWhere(const TableShape& table, const Criteria& criteria) const;
    // The tables changed: texts made before may name columns by an old position.
    void forget()
    {
        m_texts.clear();
        m_layouts.clear();
    }

private:
    // Names the text of a read: the table, the shape of its criteria, fields, order and limit.
    QString selectKey(const TableShape& table, const Criteria& criteria, const OrderBy& order,
                      int limit, bool lock, const QStringList& fields) const;
    // The values of the criteria, in the order of their marks in where()'s text.
    void criteriaBinds(const TableShape& table, const Criteria& criteria,
                       QVariantList& binds) const;
    // The values a condition compares with: converted as the column holds them.
    QVariantList conditionValues(const TableShape& table, const Column& column,
                                 const Criteria::Condition& condition) const;
    QString where(const TableShape& table, const Criteria& criteria, QVariantList& binds) const;
    QString set(const TableShape& table, const Fields& fields, QVariantList& binds) const;
    // The columns assigned, each once, and a key naming the table and those columns.
    struct Assigned
    {
        QList<const Column*> columns;
        QString key;
    };
    Assigned assignedValues(const TableShape& table, const Fields& fields,
                            QVariantList& binds) const;
    // The columns of fields named as a recent write named them, found by the names' own texts
    // (the same strings, not only equal ones: a program writes a table with the same names
    // over and over); an intake writes a hundred fields per reservation.
    struct Layout
    {
        const Column* columns = nullptr; // of the table's shape, which lives until forget()
        QList<QString> names;            // held, so that their texts stay where they are
        QList<qsizetype> places;         // each field's place among the assigned columns
        Assigned assigned;
    };
    const Layout* knownLayout(const TableShape& table, const Fields& fields) const;
    QString tableSql(const TableShape& table) const;

    const StoreDriver& m_driver;
    // Texts of reads, inserts and row updates by table and columns: they repeat with other
    // values.
    mutable QHash<QString, QString> m_texts;
    mutable QList<Layout> m_layouts; // the last few
};

} // namespace kestrin
