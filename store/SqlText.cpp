#include "store/SqlText.h"

#include "store/StoreDriver.h"
#include "store/StoreValues.h"
#include "store/TableShape.h"

#include <QHash>

namespace kestrin {

QString SqlText::tableSql(const TableShape& table) const
{
    return m_driver.tableSql(table.database, table.name);
}

QString SqlText::where(const TableShape& table, const Criteria& criteria, QVariantList& binds) const
{
    static const QHash<Criteria::Op, QString> ops{
        {Criteria::Op::Equal, QStringLiteral("=")},
        {Criteria::Op::NotEqual, QStringLiteral("<>")},
        {Criteria::Op::Less, QStringLiteral("<")},
        {Criteria::Op::LessOrEqual, QStringLiteral("<=")},
        {Criteria::Op::Greater, QStringLiteral(">")},
        {Criteria::Op::GreaterOrEqual, QStringLiteral(">=")},
    };
    QStringList parts;
    for (const auto& condition : criteria.conditions()) {
        const Column& column = table.column(condition.field);
        // Text compares without regard to case: both sides folded, as the indexes are.
        const bool text = isText(column);
        const QString mark = text ? m_driver.foldedSql(QStringLiteral("?")) : QStringLiteral("?");
        const QString field = text ? m_driver.foldedSql(StoreDriver::quote(column.name))
                                   : StoreDriver::quote(column.name);
        switch (condition.op) {
        case Criteria::Op::StartsWith: {
            // Every text that begins with the prefix lies between the prefix and the prefix
            // followed by the last character there is: a range that an index serves.
            QString prefix = criterionValue(m_driver, table, column, condition.value).toString();
            if (prefix.isNull())
                prefix = QStringLiteral(""); // bound as an empty text, not as no value

            parts.append(QStringLiteral("%1 >= %2 AND %1 < %2").arg(field, mark));
            binds.append(prefix);
            binds.append(prefix + QString::fromUcs4(U"\U0010FFFF"));
            break;
        }
        case Criteria::Op::In: {
            const QVariantList values = condition.value.toList();
            if (values.isEmpty()) {
                parts.append(QStringLiteral("1 = 0"));
                break;
            }
            QStringList marks;
            for (const QVariant& v : values) {
                marks.append(mark);
                binds.append(criterionValue(m_driver, table, column, v));
            }
            parts.append(field + QStringLiteral(" IN (") + marks.join(u',') + u')');
            break;
        }
        default:
            parts.append(field + u' ' + ops.value(condition.op) + u' ' + mark);
            binds.append(criterionValue(m_driver, table, column, condition.value));
        }
    }
    return parts.isEmpty() ? QString()
                           : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QList<std::pair<QString, QVariant>> SqlText::assignedValues(const TableShape& table,
                                                            const Fields& fields) const
{
    // A field set twice keeps its last value, as an assignment would; the server backend
    // refuses a column named twice in one statement.
    QList<std::pair<QString, QVariant>> values;
    QHash<QString, qsizetype> position;
    for (const auto& [name, value] : fields.values()) {
        const Column& column = table.column(name);
        const QVariant stored = storableValue(m_driver, table, column, value);
        const auto known = position.constFind(column.name);
        if (known != position.cend()) {
            values[*known].second = stored;
        } else {
            position.insert(column.name, values.size());
            values.append({column.name, stored});
        }
    }
    return values;
}

QString SqlText::set(const TableShape& table, const Fields& fields, QVariantList& binds) const
{
    QStringList sets;
    for (const auto& [name, value] : assignedValues(table, fields)) {
        sets.append(StoreDriver::quote(name) + QStringLiteral(" = ?"));
        binds.append(value);
    }
    return sets.join(u',');
}

SqlStatement SqlText::select(const TableShape& table, const Criteria& criteria,
                             const OrderBy& order, int limit, bool lock) const
{
    SqlStatement statement;
    QString& sql = statement.sql;
    sql = QStringLiteral("SELECT %1 AS kestrin_key, * FROM %2")
              .arg(m_driver.rowKeySql(), tableSql(table));
    sql += where(table, criteria, statement.binds);
    QStringList orderParts;
    for (const QString& field : order)
        orderParts.append(StoreDriver::quote(table.column(field).name));
    orderParts.append(m_driver.rowKeySql());
    sql += QStringLiteral(" ORDER BY ") + orderParts.join(QStringLiteral(", "));
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    if (lock)
        sql += m_driver.lockClause();
    return statement;
}

SqlStatement SqlText::count(const TableShape& table, const Criteria& criteria) const
{
    SqlStatement statement;
    statement.sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableSql(table)) +
                    where(table, criteria, statement.binds);
    return statement;
}

SqlStatement SqlText::insert(const TableShape& table, const Fields& fields) const
{
    SqlStatement statement;
    const QList<std::pair<QString, QVariant>> values = assignedValues(table, fields);
    if (values.isEmpty()) {
        statement.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableSql(table));
    } else {
        QStringList quoted;
        QStringList marks;
        for (const auto& [name, value] : values) {
            quoted.append(StoreDriver::quote(name));
            marks.append(QStringLiteral("?"));
            statement.binds.append(value);
        }
        statement.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tableSql(table), quoted.join(u','), marks.join(u','));
    }
    statement.sql += m_driver.returningRowKeySql();
    return statement;
}

SqlStatement SqlText::update(const TableShape& table, qint64 rowKey, const Fields& fields) const
{
    SqlStatement statement;
    const QString sets = set(table, fields, statement.binds);
    statement.binds.append(rowKey);
    statement.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                        .arg(tableSql(table), sets, m_driver.rowKeySql());
    return statement;
}

SqlStatement SqlText::updateWhere(const TableShape& table, const Criteria& criteria,
                                  const Fields& fields) const
{
    SqlStatement statement;
    const QString sets = set(table, fields, statement.binds);
    statement.sql = QStringLiteral("UPDATE %1 SET %2").arg(tableSql(table), sets) +
                    where(table, criteria, statement.binds);
    return statement;
}

SqlStatement SqlText::remove(const TableShape& table, qint64 rowKey) const
{
    return {
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tableSql(table), m_driver.rowKeySql()),
        {rowKey}};
}

SqlStatement SqlText::removeWhere(const TableShape& table, const Criteria& criteria) const
{
    SqlStatement statement;
    statement.sql = QStringLiteral("DELETE FROM %1").arg(tableSql(table)) +
                    where(table, criteria, statement.binds);
    return statement;
}

} // namespace kestrin
