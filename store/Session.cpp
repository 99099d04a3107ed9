#include "store/Session.h"

#include "base/Money.h"
#include "store/DriverFactory.h"
#include "store/StoreDriver.h"
#include "store/StoreError.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <cfenv>
#include <cmath>

namespace kestrin {

namespace {

QString lower(const QString& s)
{
    return s.toLower();
}

QString tableKey(const QString& database, const QString& table)
{
    return lower(database) + u'\n' + lower(table);
}

bool isText(const Column& column)
{
    return column.type == FieldType::Text || column.type == FieldType::Memo;
}

std::optional<qint64> wholeNumber(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Money>()) {
        // Whole numbers take amounts rounded half to even, as the books' engine did.
        return qint64(std::nearbyint(value.value<Money>().toDouble()));
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return qint64(std::nearbyint(value.toDouble()));
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    if (const auto amount = Money::parse(text))
        return qint64(std::nearbyint(amount->toDouble()));
    return std::nullopt;
}

std::optional<Money> amount(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Money::fromWhole(value.toLongLong());
    case QMetaType::Bool:
        return Money::fromWhole(value.toBool() ? 1 : 0);
    default:
        return Money::parse(value.toString());
    }
}

} // namespace

Session::Session(const StoreConfig& config) : m_config(config), m_driver(makeStoreDriver(config))
{}

Session::~Session()
{
    if (m_inTransaction) {
        try {
            rollback();
        } catch (const StoreError&) {
            // Nothing more can be done; the backend drops the transaction with the connection.
        }
    }
    m_statements.clear();
    QStringList names;
    for (auto& connection : m_connections) {
        connection.db.close();
        names.append(connection.name);
    }
    m_connections.clear();
    for (const QString& name : names)
        QSqlDatabase::removeDatabase(name);
}

Session::Connection& Session::connectionFor(const QString& database)
{
    const QString key = m_driver->connectionKey(database);
    auto it = m_connections.find(key);
    if (it == m_connections.end()) {
        Connection connection;
        connection.db = m_driver->openConnection(key, database);
        connection.name = connection.db.connectionName();
        it = m_connections.insert(key, connection);
    }
    if (m_inTransaction)
        join(*it, database);
    return *it;
}

void Session::join(Connection& connection, const QString& database)
{
    if (connection.inTransaction)
        return;
    execDirect(connection, m_driver->beginSql(),
               QStringLiteral("begin a unit of work on %1").arg(database));
    connection.inTransaction = true;
    if (const QString lock = m_driver->unitLockSql(); !lock.isEmpty())
        execDirect(connection, lock,
                   QStringLiteral("begin a unit of work on %1 after the others").arg(database));
    for (const QString& name : std::as_const(m_savepoints))
        execDirect(connection, QStringLiteral("SAVEPOINT ") + StoreDriver::quote(name),
                   QStringLiteral("set a savepoint"));
}

QSqlQuery& Session::prepared(Connection& connection, const QString& sql)
{
    const QString key = connection.name + u'\n' + sql;
    auto it = m_statements.find(key);
    if (it == m_statements.end()) {
        QSqlQuery query(connection.db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw StoreError(QStringLiteral("Cannot prepare a statement (%1): %2")
                                 .arg(sql, query.lastError().text()));
        it = m_statements.insert(key, query);
    }
    return *it;
}

void Session::exec(QSqlQuery& query, const QString& what)
{
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        if (m_driver->isLockTimeout(error))
            failLocked(what, error.text());
        throw StoreError(QStringLiteral("Cannot %1: %2").arg(what, error.text()));
    }
}

void Session::execDirect(Connection& connection, const QString& sql, const QString& what)
{
    QSqlQuery query(connection.db);
    if (!query.exec(sql)) {
        const QSqlError error = query.lastError();
        if (m_driver->isLockTimeout(error))
            failLocked(what, error.text());
        throw StoreError(QStringLiteral("Cannot %1: %2").arg(what, error.text()));
    }
}

void Session::failLocked(const QString& what, const QString& error)
{
    // Whatever the unit of work wrote so far goes too, so nothing is left half-written.
    if (m_inTransaction) {
        try {
            rollback();
        } catch (const StoreError&) {
            // The backend drops the transaction with the connection in any case.
        }
        m_abandoned = true;
    }
    throw StoreError(QStringLiteral("Cannot %1: the data is locked by another workstation. "
                                    "Waited %2 seconds; nothing of this unit of work was saved. "
                                    "(%3)")
                         .arg(what)
                         .arg(m_config.lockTimeoutSeconds)
                         .arg(error.trimmed()));
}

const Session::TableInfo& Session::tableInfo(const TableRef& table)
{
    const QString key = tableKey(table.database, table.table);
    if (auto it = m_tables.constFind(key); it != m_tables.cend())
        return *it;
    Connection& connection = connectionFor(table.database);
    auto names = m_tableNames.find(lower(table.database));
    if (names == m_tableNames.end()) {
        QHash<QString, QString> byLower;
        const QStringList list = m_driver->tables(connection.db, table.database);
        for (const QString& name : list)
            byLower.insert(lower(name), name);
        names = m_tableNames.insert(lower(table.database), byLower);
    }
    const auto actual = names->constFind(lower(table.table));
    if (actual == names->cend())
        throw StoreError(QStringLiteral("The table %1 does not exist in the database %2")
                             .arg(table.table, table.database));
    TableInfo info;
    info.database = table.database;
    info.name = *actual;
    const QList<Column> columns = m_driver->columns(connection.db, table.database, info.name);
    const QString hidden = lower(m_driver->hiddenColumn());
    for (const Column& column : columns) {
        if (!hidden.isEmpty() && lower(column.name) == hidden)
            continue;
        info.byName.insert(lower(column.name), int(info.columns.size()));
        info.columns.append(column);
    }
    return *m_tables.insert(key, info);
}

const Column& Session::columnOf(const TableInfo& info, const QString& field)
{
    const auto it = info.byName.constFind(lower(field));
    if (it == info.byName.cend())
        throw StoreError(QStringLiteral("The field %1 does not exist in the table %2 of %3")
                             .arg(field, info.name, info.database));
    return info.columns[*it];
}

QVariant Session::storable(const TableInfo& info, const Column& column, const QVariant& value)
{
    if (value.isNull() && value.metaType() != QMetaType::fromType<Money>())
        return QVariant();
    auto fail = [&]() {
        return StoreError(QStringLiteral("The value \"%1\" does not fit the field %2 of %3")
                              .arg(value.toString(), column.name, info.name));
    };
    QVariant canonical;
    switch (column.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        const QString text = value.metaType() == QMetaType::fromType<Money>()
                                 ? value.value<Money>().toShortString()
                                 : value.toString();
        if (column.type == FieldType::Text && column.size > 0 && text.size() > column.size)
            throw StoreError(QStringLiteral("The text \"%1\" is longer than the %2 characters "
                                            "of the field %3 of %4")
                                 .arg(text)
                                 .arg(column.size)
                                 .arg(column.name, info.name));
        canonical = text;
        break;
    }
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        const auto n = wholeNumber(value);
        if (!n)
            throw fail();
        canonical = *n;
        break;
    }
    case FieldType::Currency: {
        const auto m = amount(value);
        if (!m)
            throw fail();
        canonical = QVariant::fromValue(*m);
        break;
    }
    case FieldType::Single:
    case FieldType::Double: {
        if (value.metaType() == QMetaType::fromType<Money>()) {
            canonical = value.value<Money>().toDouble();
            break;
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw fail();
        canonical = d;
        break;
    }
    case FieldType::Date:
        canonical = value;
        break;
    }
    return m_driver->toStorage(canonical, column);
}

QVariant Session::criterionValue(const TableInfo& info, const Column& column, const QVariant& value)
{
    if (!isText(column) || value.isNull())
        return storable(info, column, value);
    // A value longer than its field is looked for as it was stored: cut to the field's width.
    QString text = value.metaType() == QMetaType::fromType<Money>()
                       ? value.value<Money>().toShortString()
                       : value.toString();
    if (column.type == FieldType::Text && column.size > 0)
        text.truncate(column.size);
    return text;
}

QString Session::whereSql(const TableInfo& info, const Criteria& criteria, QVariantList& binds)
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
        const Column& column = columnOf(info, condition.field);
        // Text compares without regard to case: both sides folded, as the indexes are.
        const bool text = isText(column);
        const QString mark = text ? m_driver->foldedSql(QStringLiteral("?")) : QStringLiteral("?");
        const QString field = text ? m_driver->foldedSql(StoreDriver::quote(column.name))
                                   : StoreDriver::quote(column.name);
        switch (condition.op) {
        case Criteria::Op::StartsWith: {
            // Every text that begins with the prefix lies between the prefix and the prefix
            // followed by the last character there is: a range that an index serves.
            QString prefix = criterionValue(info, column, condition.value).toString();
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
                binds.append(criterionValue(info, column, v));
            }
            parts.append(field + QStringLiteral(" IN (") + marks.join(u',') + u')');
            break;
        }
        default:
            parts.append(field + u' ' + ops.value(condition.op) + u' ' + mark);
            binds.append(criterionValue(info, column, condition.value));
        }
    }
    return parts.isEmpty() ? QString()
                           : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QString Session::selectSql(const TableInfo& info, const Criteria& criteria, const OrderBy& order,
                           int limit, bool lock, QVariantList& binds)
{
    QString sql = QStringLiteral("SELECT %1 AS kestrin_key, * FROM %2")
                      .arg(m_driver->rowKeySql(), m_driver->tableSql(info.database, info.name));
    sql += whereSql(info, criteria, binds);
    QStringList orderParts;
    for (const QString& field : order)
        orderParts.append(StoreDriver::quote(columnOf(info, field).name));
    orderParts.append(m_driver->rowKeySql());
    sql += QStringLiteral(" ORDER BY ") + orderParts.join(QStringLiteral(", "));
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    if (lock)
        sql += m_driver->lockClause();
    return sql;
}

QStringList Session::queryPlan(const TableRef& table, const Criteria& criteria)
{
    const TableInfo& info = tableInfo(table);
    Connection& connection = connectionFor(table.database);
    QVariantList binds;
    const QString select = selectSql(info, criteria, {}, -1, false, binds);
    // A plan cannot be asked for a prepared statement on every backend: the values go in as
    // literals the driver writes, each in place of its mark outside the quoted names.
    QString sql = m_driver->explainSql();
    qsizetype next = 0;
    bool quoted = false;
    for (const QChar c : select) {
        quoted = c == u'"' ? !quoted : quoted;
        if (c != u'?' || quoted || next >= binds.size()) {
            sql += c;
            continue;
        }
        QSqlField field(QString(), binds[next].metaType());
        field.setValue(binds[next++]);
        sql += connection.db.driver()->formatValue(field);
    }
    QSqlQuery query(connection.db);
    if (!query.exec(sql)) {
        const QSqlError error = query.lastError();
        throw StoreError(
            QStringLiteral("Cannot explain a read of %1: %2").arg(info.name, error.text()));
    }
    QStringList lines;
    while (query.next())
        lines.append(query.value(query.record().count() - 1).toString()); // the plan's text
    return lines;
}

QList<Record> Session::select(const TableRef& table, const Criteria& criteria, const OrderBy& order,
                              int limit, bool lock)
{
    const TableInfo& info = tableInfo(table);
    Connection& connection = connectionFor(table.database);
    QVariantList binds;
    const QString sql = selectSql(info, criteria, order, limit, lock, binds);
    QSqlQuery& query = prepared(connection, sql);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    exec(query, QStringLiteral("read the table %1 of %2").arg(info.name, info.database));

    const QSqlRecord shape = query.record();
    QList<QString> names;
    QList<const Column*> columns;
    QList<int> positions;
    for (int i = 1; i < shape.count(); ++i) {
        const auto it = info.byName.constFind(lower(shape.fieldName(i)));
        if (it == info.byName.cend())
            continue; // the backend's own order column
        names.append(info.columns[*it].name);
        columns.append(&info.columns[*it]);
        positions.append(i);
    }
    QList<Record> rows;
    while (query.next()) {
        QVariantList values;
        values.reserve(positions.size());
        for (int c = 0; c < positions.size(); ++c)
            values.append(m_driver->fromStorage(query.value(positions[c]), *columns[c]));
        rows.append(Record(query.value(0).toLongLong(), names, values));
    }
    query.finish();
    return rows;
}

std::optional<Record> Session::findFirst(const TableRef& table, const Criteria& criteria)
{
    QList<Record> rows = select(table, criteria, {}, 1, false);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<Record> Session::findAll(const TableRef& table, const Criteria& criteria,
                               const OrderBy& order, int limit)
{
    return select(table, criteria, order, limit, false);
}

std::optional<Record> Session::findFirstForUpdate(const TableRef& table, const Criteria& criteria)
{
    if (!m_inTransaction)
        throw StoreError(QStringLiteral("A row of %1 can only be locked inside a unit of work")
                             .arg(table.table));
    QList<Record> rows = select(table, criteria, {}, 1, true);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

qint64 Session::count(const TableRef& table, const Criteria& criteria)
{
    const TableInfo& info = tableInfo(table);
    Connection& connection = connectionFor(table.database);
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1")
                            .arg(m_driver->tableSql(info.database, info.name)) +
                        whereSql(info, criteria, binds);
    QSqlQuery& query = prepared(connection, sql);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    exec(query, QStringLiteral("count the rows of %1").arg(info.name));
    const qint64 n = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return n;
}

qint64 Session::insert(const TableRef& table, const Fields& fields)
{
    const TableInfo& info = tableInfo(table);
    Connection& connection = connectionFor(table.database);
    const QList<std::pair<QString, QVariant>> values = assignedValues(info, fields);
    QString sql;
    if (values.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES")
                  .arg(m_driver->tableSql(info.database, info.name));
    } else {
        QStringList quoted;
        QStringList marks;
        for (const auto& [name, value] : values) {
            quoted.append(StoreDriver::quote(name));
            marks.append(QStringLiteral("?"));
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_driver->tableSql(info.database, info.name), quoted.join(u','),
                       marks.join(u','));
    }
    const QString returning = m_driver->returningRowKeySql();
    sql += returning;
    QSqlQuery& query = prepared(connection, sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i].second);
    exec(query, QStringLiteral("add a row to %1 of %2").arg(info.name, info.database));
    qint64 key = 0;
    if (returning.isEmpty())
        key = query.lastInsertId().toLongLong();
    else if (query.next())
        key = query.value(0).toLongLong();
    query.finish();
    return key;
}

QList<std::pair<QString, QVariant>> Session::assignedValues(const TableInfo& info,
                                                            const Fields& fields)
{
    // A field set twice keeps its last value, as an assignment would; the server backend
    // refuses a column named twice in one statement.
    QList<std::pair<QString, QVariant>> values;
    QHash<QString, qsizetype> position;
    for (const auto& [name, value] : fields.values()) {
        const Column& column = columnOf(info, name);
        const QVariant stored = storable(info, column, value);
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

QString Session::setClause(const TableInfo& info, const Fields& fields, QVariantList& binds)
{
    QStringList sets;
    for (const auto& [name, value] : assignedValues(info, fields)) {
        sets.append(StoreDriver::quote(name) + QStringLiteral(" = ?"));
        binds.append(value);
    }
    return sets.join(u',');
}

int Session::updateWhere(const TableRef& table, const Criteria& criteria, const Fields& fields)
{
    if (fields.isEmpty())
        return 0;
    const TableInfo& info = tableInfo(table);
    Connection& connection = connectionFor(table.database);
    QVariantList binds;
    const QString sets = setClause(info, fields, binds);
    QString sql =
        QStringLiteral("UPDATE %1 SET %2").arg(m_driver->tableSql(info.database, info.name), sets);
    sql += whereSql(info, criteria, binds);
    QSqlQuery& query = prepared(connection, sql);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    exec(query, QStringLiteral("change rows of %1 of %2").arg(info.name, info.database));
    const int n = query.numRowsAffected();
    query.finish();
    return n;
}

void Session::update(const TableRef& table, qint64 rowKey, const Fields& fields)
{
    if (fields.isEmpty())
        return;
    const TableInfo& info = tableInfo(table);
    Connection& connection = connectionFor(table.database);
    QVariantList binds;
    const QString sets = setClause(info, fields, binds);
    binds.append(rowKey);
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(m_driver->tableSql(info.database, info.name), sets, m_driver->rowKeySql());
    QSqlQuery& query = prepared(connection, sql);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    exec(query, QStringLiteral("change a row of %1 of %2").arg(info.name, info.database));
    query.finish();
}

void Session::remove(const TableRef& table, qint64 rowKey)
{
    const TableInfo& info = tableInfo(table);
    Connection& connection = connectionFor(table.database);
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
            .arg(m_driver->tableSql(info.database, info.name), m_driver->rowKeySql());
    QSqlQuery& query = prepared(connection, sql);
    query.bindValue(0, rowKey);
    exec(query, QStringLiteral("delete a row of %1 of %2").arg(info.name, info.database));
    query.finish();
}

int Session::removeWhere(const TableRef& table, const Criteria& criteria)
{
    const TableInfo& info = tableInfo(table);
    Connection& connection = connectionFor(table.database);
    QVariantList binds;
    const QString sql =
        QStringLiteral("DELETE FROM %1").arg(m_driver->tableSql(info.database, info.name)) +
        whereSql(info, criteria, binds);
    QSqlQuery& query = prepared(connection, sql);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    exec(query, QStringLiteral("delete rows of %1 of %2").arg(info.name, info.database));
    const int n = query.numRowsAffected();
    query.finish();
    return n;
}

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
    connectionFor(database); // inside an open unit of work, the new database is part of it
    m_driver->createDatabase(database);
}

QStringList Session::tables(const QString& database)
{
    Connection& connection = connectionFor(database);
    return m_driver->tables(connection.db, database);
}

bool Session::tableExists(const TableRef& table)
{
    try {
        tableInfo(table);
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

QList<Column> Session::columns(const TableRef& table)
{
    return tableInfo(table).columns;
}

std::optional<Column> Session::column(const TableRef& table, const QString& field)
{
    const TableInfo& info = tableInfo(table);
    const auto it = info.byName.constFind(lower(field));
    if (it == info.byName.cend())
        return std::nullopt;
    return info.columns[*it];
}

void Session::forgetTable(const QString& database)
{
    m_tableNames.remove(lower(database));
    const QString prefix = lower(database) + u'\n';
    for (auto it = m_tables.begin(); it != m_tables.end();) {
        if (it.key().startsWith(prefix))
            it = m_tables.erase(it);
        else
            ++it;
    }
    // Prepared statements may describe the old shape of a table.
    m_statements.clear();
}

void Session::createTable(const TableRef& table, const Column& first)
{
    // The table and its catalogue entry are made together, or neither.
    const bool ownUnit = !m_inTransaction;
    if (ownUnit)
        begin();
    try {
        Connection& connection = connectionFor(table.database);
        execDirect(connection, m_driver->createTableSql(table.database, table.table, first),
                   QStringLiteral("create the table %1 in %2").arg(table.table, table.database));
        m_driver->tableCreated(connection.db, table.database, table.table);
        if (ownUnit)
            commit();
    } catch (const StoreError&) {
        forgetTable(table.database);
        if (ownUnit && m_inTransaction)
            rollback();
        throw;
    }
    forgetTable(table.database);
}

void Session::addColumn(const TableRef& table, const Column& column)
{
    const TableInfo& info = tableInfo(table);
    const QString database = info.database;
    const QString name = info.name;
    Connection& connection = connectionFor(database);
    execDirect(connection, m_driver->addColumnSql(database, name, column),
               QStringLiteral("add the field %1 to %2 of %3").arg(column.name, name, database));
    forgetTable(database);
}

void Session::ensureIndex(const TableRef& table, const QString& name, const QStringList& fields)
{
    const QString known = tableKey(table.database, name);
    if (m_indexes.contains(known))
        return;
    const TableInfo& info = tableInfo(table);
    // Text columns are indexed folded, the form in which criteria compare them. Such an index
    // has a name of its own, so that one made before text was folded gives way to it.
    QStringList columns;
    bool folded = false;
    for (const QString& field : fields) {
        const Column& column = columnOf(info, field);
        const QString quoted = StoreDriver::quote(column.name);
        folded = folded || isText(column);
        columns.append(isText(column) ? u'(' + m_driver->foldedSql(quoted) + u')' : quoted);
    }
    const QString indexName = folded ? name + QStringLiteral("_folded") : name;
    const QString database = info.database;
    const QString tableName = info.name;
    Connection& connection = connectionFor(database);
    // Looked for first: creating an index, even one that exists, may lock the table until the
    // unit of work ends.
    if (!m_driver->indexExists(connection.db, database, indexName)) {
        if (folded && m_driver->indexExists(connection.db, database, name))
            execDirect(connection,
                       QStringLiteral("DROP INDEX %1").arg(m_driver->tableSql(database, name)),
                       QStringLiteral("drop the index %1 on %2").arg(name, tableName));
        execDirect(connection,
                   QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(StoreDriver::quote(indexName), m_driver->tableSql(database, tableName),
                            columns.join(u',')),
                   QStringLiteral("create the index %1 on %2").arg(indexName, tableName));
        m_statements.clear();
    }
    m_indexes.insert(known);
}

void Session::begin()
{
    if (m_inTransaction)
        throw StoreError(QStringLiteral("A unit of work is already open"));
    m_inTransaction = true;
    m_abandoned = false;
    m_savepoints.clear();
}

void Session::commit()
{
    if (!m_inTransaction) {
        if (m_abandoned)
            throw StoreError(QStringLiteral("The unit of work was already undone because "
                                            "another workstation held a lock"));
        return;
    }
    // Each connection commits in turn; once one fails, the rest are undone.
    QString failure;
    for (auto& connection : m_connections) {
        if (!connection.inTransaction)
            continue;
        QSqlQuery query(connection.db);
        if (failure.isEmpty() && !query.exec(QStringLiteral("COMMIT")))
            failure = query.lastError().text();
        if (!failure.isEmpty())
            QSqlQuery(connection.db).exec(QStringLiteral("ROLLBACK"));
        connection.inTransaction = false;
    }
    m_inTransaction = false;
    m_savepoints.clear();
    if (!failure.isEmpty())
        throw StoreError(QStringLiteral("Cannot save the unit of work: %1").arg(failure));
}

void Session::rollback()
{
    if (!m_inTransaction)
        return;
    m_indexes.clear(); // one made in the unit of work is gone with it
    QString failure;
    for (auto& connection : m_connections) {
        if (!connection.inTransaction)
            continue;
        QSqlQuery query(connection.db);
        if (!query.exec(QStringLiteral("ROLLBACK")) && failure.isEmpty())
            failure = query.lastError().text();
        connection.inTransaction = false;
    }
    m_inTransaction = false;
    m_savepoints.clear();
    if (!failure.isEmpty())
        throw StoreError(QStringLiteral("Cannot undo the unit of work: %1").arg(failure));
}

void Session::savepoint(const QString& name)
{
    if (!m_inTransaction)
        throw StoreError(QStringLiteral("A savepoint needs an open unit of work"));
    for (auto& connection : m_connections) {
        if (connection.inTransaction)
            execDirect(connection, QStringLiteral("SAVEPOINT ") + StoreDriver::quote(name),
                       QStringLiteral("set a savepoint"));
    }
    m_savepoints.append(name);
}

void Session::rollbackToSavepoint(const QString& name)
{
    for (auto& connection : m_connections) {
        if (connection.inTransaction)
            execDirect(connection,
                       QStringLiteral("ROLLBACK TO SAVEPOINT ") + StoreDriver::quote(name),
                       QStringLiteral("undo a step of the unit of work"));
    }
}

void Session::releaseSavepoint(const QString& name)
{
    for (auto& connection : m_connections) {
        if (connection.inTransaction)
            execDirect(connection, QStringLiteral("RELEASE SAVEPOINT ") + StoreDriver::quote(name),
                       QStringLiteral("keep a step of the unit of work"));
    }
    const qsizetype i = m_savepoints.lastIndexOf(name);
    if (i >= 0)
        m_savepoints.resize(i);
}

} // namespace kestrin
