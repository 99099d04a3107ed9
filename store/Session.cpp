/*
 * Session runs each table operation the same way. shape() takes the table's columns from the
 * catalogue and reads them on the table's database connection when they are not yet known;
 * connectionFor picks the connection; m_sql builds the statement; m_connections runs it with a
 * StoreTask naming what failed. Values read pass through the driver's fromStorage, and changes go
 * through write, whose result gives the changed count or the new key. m_sql, m_catalogue and
 * m_connections all borrow *m_driver, so m_driver must be declared before them.
 */
#include "store/Session.h"

#include "store/DriverFactory.h"
#include "store/StoreDriver.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Session)
};

} // namespace

Session::Session(const StoreConfig& config)
    : m_config(config), m_driver(makeStoreDriver(config)), m_sql(*m_driver), m_catalogue(*m_driver),
      m_connections(*m_driver, config.lockTimeoutSeconds)
{
    // After a rollback the catalogue forgets what it knew of indexes, so they are read again from
    // the store.
    m_connections.onRollback([this] { m_catalogue.forgetIndexes(); });
    // Lets the driver act once a unit of work is saved.
    m_connections.onCommit([this] { m_driver->committed(); });
}

Session::~Session() = default;

const TableShape& Session::shape(const TableRef& table)
{
    // A known shape costs no SQL; otherwise it is read on the connection of the table's database.
    if (const TableShape* known = m_catalogue.known(table))
        return *known;
    return m_catalogue.shape(table, m_connections.forDatabase(table.database).db);
}

QList<Record> Session::select(const TableRef& table, const Criteria& criteria, const OrderBy& order,
                              int limit, bool lock, const QStringList& fields)
{
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    QList<Record> rows;
    QList<QString> names;
    QList<const Column*> columns;
    QList<int> positions;
    m_connections.read(
        connection, m_sql.select(info, criteria, order, limit, lock, fields),
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile leggere la tabella %1 di %2"),
                  info.name, info.database),
        [&](const QStringList& read) {
            // Index 0 is the row key. A column the shape does not know is skipped, and positions
            // maps each kept column to its place in the row: with [key, unknown, Name, Rate],
            // positions is [2, 3].
            for (int i = 1; i < read.size(); ++i) {
                const Column* column = info.find(read[i]);
                if (!column)
                    continue; // the backend's own order column
                // Uses the shape's spelling, so Record names match the catalogue whatever case the
                // backend reports.
                names.append(column->name);
                columns.append(column);
                positions.append(i);
            }
        },
        [&](QVariantList& read) {
            QVariantList values;
            values.reserve(positions.size());
            for (int c = 0; c < positions.size(); ++c)
                values.append(m_driver->fromStorage(read[positions[c]], *columns[c]));
            rows.append(Record(read[0].toLongLong(), names, values));
        });
    return rows;
}

std::optional<Record> Session::findFirst(const TableRef& table, const Criteria& criteria,
                                         const QStringList& fields)
{
    // No order is given, so the row returned is whichever one the backend yields first.
    QList<Record> rows = select(table, criteria, {}, 1, false, fields);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<Record> Session::findAll(const TableRef& table, const Criteria& criteria,
                               const OrderBy& order, int limit, const QStringList& fields)
{
    return select(table, criteria, order, limit, false, fields);
}

std::optional<Record> Session::findFirstForUpdate(const TableRef& table, const Criteria& criteria,
                                                  const QStringList& fields)
{
    // Refused before any SQL is sent, because a row lock needs an open unit of work.
    if (!inTransaction())
        throw StoreError(
            Texts::tr("Una riga di %1 si può bloccare solo dentro un'operazione").arg(table.table));
    QList<Record> rows = select(table, criteria, {}, 1, true, fields);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

qint64 Session::count(const TableRef& table, const Criteria& criteria)
{
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    qint64 n = 0;
    m_connections.run(
        connection, m_sql.count(info, criteria),
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile contare le righe di %1"), info.name),
        SessionConnections::Kept::Prepared, [&n](QSqlQuery& query) {
            // With no row, n stays at 0.
            if (query.next())
                n = query.value(0).toLongLong();
        });
    return n;
}

QStringList Session::queryPlan(const TableRef& table, const Criteria& criteria)
{
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    const SqlStatement select = m_sql.select(info, criteria, {}, -1, false);
    // A plan cannot be asked for a prepared statement on every backend: the values go in as
    // literals the driver writes, each in place of its mark outside the quoted names.
    QString sql = m_driver->explainSql();
    qsizetype next = 0;
    bool quoted = false;
    for (const QChar c : select.sql) {
        // Each double quote flips the state, so a doubled quote inside a name flips it twice and
        // changes nothing.
        quoted = c == u'"' ? !quoted : quoted;
        // Each mark outside quotes, up to the number of binds, gets the next value as the driver
        // formats it; any further marks are copied as they are.
        if (c != u'?' || quoted || next >= select.binds.size()) {
            sql += c;
            continue;
        }
        // A field typed like the bind lets formatValue choose the form of the literal for that
        // type.
        QSqlField field(QString(), select.binds[next].metaType());
        field.setValue(select.binds[next++]);
        sql += connection.db.driver()->formatValue(field);
    }
    QStringList lines;
    // The values are now part of the text, so the statement carries no binds.
    m_connections.run(
        connection, {sql, {}},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile spiegare una lettura di %1"),
                  info.name),
        SessionConnections::Kept::Once, [&lines](QSqlQuery& query) {
            while (query.next()) // the plan's text is its last column
                lines.append(query.value(query.record().count() - 1).toString());
        });
    return lines;
}

qint64 Session::insert(const TableRef& table, const Fields& fields)
{
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    const StoreTask what(
        QT_TRANSLATE_NOOP("StoreTask", "Impossibile aggiungere una riga a %1 di %2"), info.name,
        info.database);
    // Without a RETURNING form, the key comes from the write's lastRowId. With one, it comes from
    // the first row the insert returns, or is 0 if there is none.
    if (m_driver->returningRowKeySql().isEmpty())
        return m_connections.write(connection, m_sql.insert(info, fields), what, true).lastRowId;
    qint64 key = 0;
    m_connections.run(connection, m_sql.insert(info, fields), what,
                      SessionConnections::Kept::Prepared, [&key](QSqlQuery& query) {
                          if (query.next())
                              key = query.value(0).toLongLong();
                      });
    return key;
}

void Session::insertRows(const TableRef& table, const QList<Fields>& rows)
{
    if (rows.isEmpty())
        return;
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    // Within the number of values every SQLite build takes in one statement.
    constexpr qsizetype MaxValues = 999;
    // Values per row are counted on the first row, with a floor of 1 so an empty row cannot divide
    // by zero. With 7 fields, 999 / 7 gives 142 rows a statement, so 300 rows go as 142, 142 and
    // 16.
    const qsizetype perRow = std::max<qsizetype>(1, rows.first().values().size());
    const qsizetype perStatement = std::max<qsizetype>(1, MaxValues / perRow);
    for (auto first = rows.cbegin(); first != rows.cend();) {
        // Never goes past the end: the last batch takes only the rows that are left.
        const auto last = first + std::min(perStatement, rows.cend() - first);
        m_connections.write(
            connection, m_sql.insertRows(info, first, last),
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile aggiungere righe a %1 di %2"),
                      info.name, info.database));
        first = last;
    }
}

int Session::updateWhere(const TableRef& table, const Criteria& criteria, const Fields& fields)
{
    // With nothing to set, no SQL is sent and 0 rows are reported changed.
    if (fields.isEmpty())
        return 0;
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    return int(m_connections
                   .write(connection, m_sql.updateWhere(info, criteria, fields),
                          StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                                      "Impossibile modificare righe di %1 di %2"),
                                    info.name, info.database))
                   .changes);
}

void Session::update(const TableRef& table, qint64 rowKey, const Fields& fields)
{
    // As in updateWhere, empty fields send no SQL.
    if (fields.isEmpty())
        return;
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    m_connections.write(
        connection, m_sql.update(info, rowKey, fields),
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile modificare una riga di %1 di %2"),
                  info.name, info.database));
}

void Session::remove(const TableRef& table, qint64 rowKey)
{
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    m_connections.write(
        connection, m_sql.remove(info, rowKey),
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile eliminare una riga di %1 di %2"),
                  info.name, info.database));
}

int Session::removeWhere(const TableRef& table, const Criteria& criteria)
{
    const TableShape& info = shape(table);
    Connection& connection = connectionFor(info);
    // Returns the count of deleted rows, narrowed to int.
    return int(m_connections
                   .write(connection, m_sql.removeWhere(info, criteria),
                          StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                                      "Impossibile eliminare righe di %1 di %2"),
                                    info.name, info.database))
                   .changes);
}

QStringList Session::integrityProblems()
{
    // Checked only through the connection of the Kestrin database.
    return m_driver->integrityProblems(m_connections.forDatabase(QStringLiteral("Kestrin")).db);
}

} // namespace kestrin
