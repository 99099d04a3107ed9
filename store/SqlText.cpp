/*
 * Builds the SQL text and bound values for the reads and writes a session runs on one table, with
 * every value passed as a mark rather than written into the text. where(), set() and the insert
 * and update builders append values to a statement's binds in the same order as their marks, so
 * each caller gets text and values together. Texts of selects, inserts, multi-row inserts and row
 * updates are cached in m_texts under keys that encode the table, the columns and the criteria
 * shape. assignedValues() keeps the last few field layouts in m_layouts, and forget() must clear
 * both caches when table shapes change.
 */
#include "store/SqlText.h"

#include "store/CaseBlindText.h"
#include "store/StoreDriver.h"
#include "store/StoreError.h"
#include "store/StoreValues.h"
#include "store/TableShape.h"

#include <QCoreApplication>
#include <QHash>
#include <QVarLengthArray>

namespace kestrin {

namespace {

// Gives tr() the SqlText context for the messages insertRows() throws.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SqlText)
};

} // namespace

// Every operator not listed, Equal among them, yields "="; for non-text columns where() writes the
// StartsWith and In text itself.
QString comparisonSql(Criteria::Op op)
{
    switch (op) {
    case Criteria::Op::NotEqual:
        return QStringLiteral("<>");
    case Criteria::Op::Less:
        return QStringLiteral("<");
    case Criteria::Op::LessOrEqual:
        return QStringLiteral("<=");
    case Criteria::Op::Greater:
        return QStringLiteral(">");
    case Criteria::Op::GreaterOrEqual:
        return QStringLiteral(">=");
    default:
        return QStringLiteral("=");
    }
}

// The driver decides how the database name qualifies the table; the SQLite driver ignores it.
QString SqlText::tableSql(const TableShape& table) const
{
    return m_driver.tableSql(table.database, table.name);
}

// Writes each condition's text and appends its values to binds in the order its marks appear; with
// no conditions it returns an empty string, so callers append nothing. criteriaBinds() must append
// the same values in the same order, because select() pairs cached text with its binds.
QString SqlText::where(const TableShape& table, const Criteria& criteria, QVariantList& binds) const
{
    QStringList parts;
    for (const auto& condition : criteria.conditions()) {
        const Column& column = table.column(condition.field);
        const QString field = StoreDriver::quote(column.name);
        const QVariantList values = conditionValues(table, column, condition);
        if (isText(column)) {
            // Text compares without regard to case, in a form an index on the column serves.
            const CaseBlindText text(m_driver);
            // The shape chosen from the values decides both the text and the binds, so the same
            // shape goes to sql() and to binds().
            const CaseBlindText::Shape shape = text.shape(condition.op, values);
            parts.append(text.sql(shape, condition.op, field, values.size()));
            text.binds(shape, condition.op, values, binds);
            continue;
        }
        // Other columns bind the converted values as they come: one for a plain comparison, the
        // two range ends for StartsWith, and one per list item for In.
        binds.append(values);
        switch (condition.op) {
        case Criteria::Op::StartsWith:
            // The two marks take the range from conditionValues(): with the prefix "AB" they get
            // "AB" and "AB" followed by U+10FFFF, so text beginning with "AB" falls between them.
            parts.append(QStringLiteral("%1 >= ? AND %1 < ?").arg(field));
            break;
        case Criteria::Op::In:
            // An empty In list becomes a condition no row meets and binds nothing; a list of three
            // gives "IN (?,?,?)".
            parts.append(values.isEmpty()
                             ? QStringLiteral("1 = 0")
                             : field + QStringLiteral(" IN (") +
                                   QStringList(values.size(), QStringLiteral("?")).join(u',') +
                                   u')');
            break;
        default:
            parts.append(field + u' ' + comparisonSql(condition.op) + QStringLiteral(" ?"));
        }
    }
    return parts.isEmpty() ? QString()
                           : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// Finds a cached layout for the same column array and the same field names in the same order,
// comparing names by their string data pointers and lengths rather than by content. Names built
// anew with equal text miss, and so does a table whose column array moved; in either case a new
// layout is made.
const SqlText::Layout* SqlText::knownLayout(const TableShape& table, const Fields& fields) const
{
    const auto& values = fields.values();
    for (const Layout& layout : std::as_const(m_layouts)) {
        if (layout.columns != table.columns.constData() || layout.names.size() != values.size())
            continue;
        bool same = true;
        for (qsizetype i = 0; same && i < values.size(); ++i) {
            const QString& name = values[i].first;
            same = name.constData() == layout.names[i].constData() &&
                   name.size() == layout.names[i].size();
        }
        if (same)
            return &layout;
    }
    return nullptr;
}

// Appends the converted value of each distinct column to binds, in the order the columns are first
// named, and returns those columns with their key. With fields A=1, B=2, A=3 the columns are A and
// B, the binds are 3 and 2, and the places are 0, 1, 0.
SqlText::Assigned SqlText::assignedValues(const TableShape& table, const Fields& fields,
                                          QVariantList& binds) const
{
    // A known layout sizes binds for its columns at once and writes each field to its slot, so a
    // repeated field still overwrites the earlier one.
    if (const Layout* layout = knownLayout(table, fields)) {
        const qsizetype first = binds.size();
        binds.resize(first + layout->assigned.columns.size());
        for (qsizetype i = 0; i < layout->places.size(); ++i) {
            const qsizetype slot = layout->places[i];
            binds[first + slot] = storableValue(m_driver, table, *layout->assigned.columns[slot],
                                                fields.values()[i].second);
        }
        return layout->assigned;
    }
    // A field set twice keeps its last value, as an assignment would; the server backend
    // refuses a column named twice in one statement.
    Layout made;
    made.columns = table.columns.constData();
    Assigned& assigned = made.assigned;
    const qsizetype count = fields.values().size();
    made.names.reserve(count);
    made.places.reserve(count);
    // The key is the database and the table, each followed by a newline, then one character per
    // assigned column holding its index in the table. Two writes that set the same columns in the
    // same first order therefore share a key.
    assigned.key.reserve(table.database.size() + table.name.size() + 2 + count);
    assigned.key.append(table.database).append(u'\n').append(table.name).append(u'\n');
    assigned.columns.reserve(count);
    // The extra slot leaves room for a value appended after these, as update() does with the row
    // key.
    binds.reserve(binds.size() + count + 1);
    // Maps each table column index to its slot among the assigned columns; -1 means the column has
    // not been named yet.
    QVarLengthArray<qsizetype, 128> slot(table.columns.size(), -1);
    const qsizetype first = binds.size();
    for (const auto& [name, value] : fields.values()) {
        const Column& column = table.column(name);
        QVariant stored = storableValue(m_driver, table, column, value);
        // The column's position, taken from its address within the table's column array.
        const qsizetype index = &column - table.columns.constData();
        made.names.append(name);
        if (slot[index] >= 0) {
            made.places.append(slot[index]);
            binds[first + slot[index]] = std::move(stored);
            continue;
        }
        slot[index] = assigned.columns.size();
        made.places.append(slot[index]);
        assigned.columns.append(&column);
        assigned.key += QChar(char16_t(index));
        binds.append(std::move(stored));
    }
    // At most eight layouts are kept and the oldest made is dropped first; a hit does not move a
    // layout to the back.
    constexpr qsizetype LayoutsKept = 8;
    if (m_layouts.size() >= LayoutsKept)
        m_layouts.removeFirst();
    m_layouts.append(std::move(made));
    return m_layouts.last().assigned;
}

// The comma-separated "column = ?" list, with the values appended to binds in the same column
// order.
QString SqlText::set(const TableShape& table, const Fields& fields, QVariantList& binds) const
{
    QStringList sets;
    for (const Column* column : assignedValues(table, fields, binds).columns)
        sets.append(StoreDriver::quote(column->name) + QStringLiteral(" = ?"));
    return sets.join(u',');
}

// Two reads share a key only when their text would match: each condition gives its column index
// and operator, In adds its value count because each value has a mark, and text columns add the
// shape that decides their form. The fields read, the order columns, the limit and L or R for the
// lock follow. The leading S keeps these keys apart from the I, M and U keys of writes in the same
// hash.
QString SqlText::selectKey(const TableShape& table, const Criteria& criteria, const OrderBy& order,
                           int limit, bool lock, const QStringList& fields) const
{
    auto indexOf = [&table](const QString& field) {
        return QChar(char16_t(&table.column(field) - table.columns.constData()));
    };
    QString key;
    key.reserve(table.database.size() + table.name.size() + 16 + 3 * criteria.conditions().size() +
                fields.size() + order.size());
    key.append(u'S').append(table.database).append(u'\n').append(table.name).append(u'\n');
    for (const auto& condition : criteria.conditions()) {
        key.append(indexOf(condition.field)).append(QChar(char16_t(condition.op)));
        if (condition.op == Criteria::Op::In)
            key.append(QString::number(condition.value.toList().size())).append(u',');
        // A text criterion's form depends on its values.
        const Column& column = table.column(condition.field);
        if (isText(column))
            key.append(QChar(char16_t(CaseBlindText(m_driver).shape(
                condition.op, conditionValues(table, column, condition)))));
    }
    key.append(u'\n');
    for (const QString& field : fields)
        key.append(indexOf(field));
    key.append(u'\n');
    for (const QString& field : order)
        key.append(indexOf(field));
    key.append(u'\n').append(QString::number(limit)).append(lock ? u'L' : u'R');
    return key;
}

// Repeats where()'s per-condition handling without building any text, for a select whose text came
// from the cache.
void SqlText::criteriaBinds(const TableShape& table, const Criteria& criteria,
                            QVariantList& binds) const
{
    for (const auto& condition : criteria.conditions()) {
        const Column& column = table.column(condition.field);
        const QVariantList values = conditionValues(table, column, condition);
        if (isText(column)) {
            const CaseBlindText text(m_driver);
            text.binds(text.shape(condition.op, values), condition.op, values, binds);
        } else {
            binds.append(values);
        }
    }
}

QVariantList SqlText::conditionValues(const TableShape& table, const Column& column,
                                      const Criteria::Condition& condition) const
{
    switch (condition.op) {
    case Criteria::Op::StartsWith: {
        if (isText(column))
            return {criterionValue(m_driver, table, column, condition.value)};
        // Not text: compared as text between the prefix and the prefix followed by the last
        // character there is.
        QString prefix = criterionValue(m_driver, table, column, condition.value).toString();
        // A null prefix becomes an empty string, so the range starts at the empty text and both
        // bounds are strings.
        if (prefix.isNull())
            prefix = QStringLiteral("");
        return {prefix, prefix + QString::fromUcs4(U"\U0010FFFF")};
    }
    case Criteria::Op::In: {
        QVariantList values;
        // Each list item is converted on its own, in list order, matching the marks of the IN
        // list.
        for (const QVariant& v : condition.value.toList())
            values.append(criterionValue(m_driver, table, column, v));
        return values;
    }
    default:
        return {criterionValue(m_driver, table, column, condition.value)};
    }
}

SqlStatement SqlText::select(const TableShape& table, const Criteria& criteria,
                             const OrderBy& order, int limit, bool lock,
                             const QStringList& fields) const
{
    // The same read repeats with other values: its text is made once.
    const QString key = selectKey(table, criteria, order, limit, lock, fields);
    if (const auto text = m_texts.constFind(key); text != m_texts.cend()) {
        // A cached text only needs its binds rebuilt; matching keys mean the marks are the same.
        SqlStatement statement{*text, {}};
        criteriaBinds(table, criteria, statement.binds);
        return statement;
    }
    SqlStatement statement;
    QString& sql = statement.sql;
    QStringList read;
    for (const QString& field : fields)
        read.append(StoreDriver::quote(table.column(field).name));
    sql = QStringLiteral("SELECT %1 AS kestrin_key, %2 FROM %3")
              .arg(m_driver.rowKeySql(),
                   read.isEmpty() ? QStringLiteral("*") : read.join(QStringLiteral(", ")),
                   tableSql(table));
    // where() fills the binds while it writes the text, so the first call for a key yields both.
    sql += where(table, criteria, statement.binds);
    QStringList orderParts;
    for (const QString& field : order)
        orderParts.append(StoreDriver::quote(table.column(field).name));
    // The row key ends every ordering, so rows that are equal on the requested columns still come
    // back in one fixed order.
    orderParts.append(m_driver.rowKeySql());
    sql += QStringLiteral(" ORDER BY ") + orderParts.join(QStringLiteral(", "));
    // A negative limit writes no LIMIT clause.
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    if (lock)
        sql += m_driver.lockClause();
    m_texts.insert(key, sql);
    return statement;
}

// Built on each call and never cached.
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
    const Assigned assigned = assignedValues(table, fields, statement.binds);
    auto text = m_texts.constFind(u'I' + assigned.key);
    if (text == m_texts.cend()) {
        QString sql;
        // With no fields the row takes every column's default.
        if (assigned.columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableSql(table));
        } else {
            QStringList quoted;
            QStringList marks;
            for (const Column* column : assigned.columns) {
                quoted.append(StoreDriver::quote(column->name));
                marks.append(QStringLiteral("?"));
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tableSql(table), quoted.join(u','), marks.join(u','));
        }
        text = m_texts.insert(u'I' + assigned.key, sql + m_driver.returningRowKeySql());
    }
    statement.sql = *text;
    return statement;
}

// All rows go in one statement, with their values appended row after row: three rows setting two
// columns give "VALUES (?,?),(?,?),(?,?)" with six binds.
SqlStatement SqlText::insertRows(const TableShape& table, QList<Fields>::const_iterator first,
                                 QList<Fields>::const_iterator last) const
{
    SqlStatement statement;
    const Assigned assigned = assignedValues(table, *first, statement.binds);
    // Refuses a first row that sets no field, or that names one field twice, which leaves fewer
    // assigned columns than fields.
    if (assigned.columns.isEmpty() || assigned.columns.size() != first->values().size())
        throw StoreError(
            Texts::tr("Le righe aggiunte insieme a %1 devono dare ogni loro campo una volta")
                .arg(table.name));
    const qsizetype rows = last - first;
    statement.binds.reserve(rows * assigned.columns.size());
    for (auto row = first + 1; row != last; ++row) {
        // Each later row must give the same key, meaning the same columns in the same first order;
        // its binds follow the previous row's.
        if (assignedValues(table, *row, statement.binds).key != assigned.key)
            throw StoreError(
                Texts::tr("Le righe aggiunte insieme a %1 devono dare gli stessi campi")
                    .arg(table.name));
    }
    // The row count is part of the key because it sets the number of value groups in the text.
    const QString textKey = u'M' + QString::number(rows) + assigned.key;
    auto text = m_texts.constFind(textKey);
    if (text == m_texts.cend()) {
        QStringList quoted;
        QStringList marks;
        for (const Column* column : assigned.columns) {
            quoted.append(StoreDriver::quote(column->name));
            marks.append(QStringLiteral("?"));
        }
        const QString row = u'(' + marks.join(u',') + u')';
        QStringList values;
        for (qsizetype i = 0; i < rows; ++i)
            values.append(row);
        text = m_texts.insert(textKey,
                              QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                  .arg(tableSql(table), quoted.join(u','), values.join(u',')));
    }
    statement.sql = *text;
    return statement;
}

// The binds are the assigned values followed by the row key, matching the SET marks and then the
// WHERE mark.
SqlStatement SqlText::update(const TableShape& table, qint64 rowKey, const Fields& fields) const
{
    SqlStatement statement;
    const Assigned assigned = assignedValues(table, fields, statement.binds);
    statement.binds.append(rowKey);
    auto text = m_texts.constFind(u'U' + assigned.key);
    if (text == m_texts.cend()) {
        QStringList sets;
        for (const Column* column : assigned.columns)
            sets.append(StoreDriver::quote(column->name) + QStringLiteral(" = ?"));
        text = m_texts.insert(u'U' + assigned.key,
                              QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                  .arg(tableSql(table), sets.join(u','), m_driver.rowKeySql()));
    }
    statement.sql = *text;
    return statement;
}

// The SET values are bound before the criteria values, the order their marks take in the text;
// this text is not cached.
SqlStatement SqlText::updateWhere(const TableShape& table, const Criteria& criteria,
                                  const Fields& fields) const
{
    SqlStatement statement;
    const QString sets = set(table, fields, statement.binds);
    statement.sql = QStringLiteral("UPDATE %1 SET %2").arg(tableSql(table), sets) +
                    where(table, criteria, statement.binds);
    return statement;
}

// Deletes one row by its key, with a single bind and no caching.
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
