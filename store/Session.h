#pragma once

#include "store/Criteria.h"
#include "store/FieldType.h"
#include "store/Fields.h"
#include "store/Record.h"
#include "store/SessionConnections.h"
#include "store/SqlText.h"
#include "store/StoreConfig.h"
#include "store/TableCatalogue.h"
#include "store/TableRef.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kestrin {

class StoreDriver;

// One unit of work's hold on the store: the connections it opened stay open until it ends.
// Rows are read and written by table and criteria; all values are bound parameters.
// Every failure throws StoreError with a message naming the table and the backend's text.
class Session
{
public:
    explicit Session(const StoreConfig& config);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const StoreConfig& config() const { return m_config; }

    // Reading, in table order unless an order is given.
    // With fields named, only those are read: a look-up in a wide table that needs a few.
    std::optional<Record> findFirst(const TableRef& table, const Criteria& criteria = {},
                                    const QStringList& fields = {});
    QList<Record> findAll(const TableRef& table, const Criteria& criteria = {},
                          const OrderBy& order = {}, int limit = -1,
                          const QStringList& fields = {});
    // Like findFirst, and keeps the row locked until the unit of work ends.
    std::optional<Record> findFirstForUpdate(const TableRef& table, const Criteria& criteria,
                                             const QStringList& fields = {});
    qint64 count(const TableRef& table, const Criteria& criteria = {});
    // How the backend would read the rows findAll() reads, one line per step of its plan: shows
    // whether an index serves the criteria.
    QStringList queryPlan(const TableRef& table, const Criteria& criteria);

    // Writing. Values are converted to the field's kind; a text longer than the field's width
    // or a value that cannot be converted fails.
    qint64 insert(const TableRef& table, const Fields& fields);
    // Adds the rows with as few statements as the backend allows; each row sets the same fields
    // in the same order.
    void insertRows(const TableRef& table, const QList<Fields>& rows);
    void update(const TableRef& table, qint64 rowKey, const Fields& fields);
    int updateWhere(const TableRef& table, const Criteria& criteria, const Fields& fields);
    void remove(const TableRef& table, qint64 rowKey);
    int removeWhere(const TableRef& table, const Criteria& criteria);

    // Schema.
    QStringList databases();
    bool databaseExists(const QString& database);
    void createDatabase(const QString& database);
    QStringList tables(const QString& database);
    bool tableExists(const TableRef& table);
    QList<Column> columns(const TableRef& table);
    std::optional<Column> column(const TableRef& table, const QString& field);
    void createTable(const TableRef& table, const Column& first);
    void addColumn(const TableRef& table, const Column& column);
    // Creates an index when missing; used for look-ups the program makes often. Text fields are
    // indexed in the form in which criteria compare them (see CaseBlindText).
    void ensureIndex(const TableRef& table, const QString& name, const QStringList& fields);

    // The backend's own check of the store, one line per fault found (none when sound): SQLite's
    // integrity check; on a server, every table of every database reachable.
    QStringList integrityProblems();

    // Units of work; use Transaction rather than calling these directly.
    bool inTransaction() const { return m_connections.inTransaction(); }
    void begin(Durability durability = Durability::Synced) { m_connections.begin(durability); }
    // A unit of work that only reads, all of it in one snapshot of the store that writers meanwhile
    // do not change and are not kept waiting by; ended with rollback().
    void beginSnapshot() { m_connections.begin(Durability::Synced, true); }
    void commit() { m_connections.commit(); }
    void rollback() { m_connections.rollback(); }
    void savepoint(const QString& name) { m_connections.savepoint(name); }
    void rollbackToSavepoint(const QString& name) { m_connections.rollbackToSavepoint(name); }
    void releaseSavepoint(const QString& name) { m_connections.releaseSavepoint(name); }
    // The number of savepoints open in the unit of work.
    qsizetype savepointDepth() const { return m_connections.savepointDepth(); }

private:
    using Connection = SessionConnections::Connection;

    // The table's shape and the connection that serves it, in that order: a shape already
    // known opens nothing.
    const TableShape& shape(const TableRef& table);
    Connection& connectionFor(const TableShape& table)
    {
        return m_connections.forDatabase(table.database);
    }
    QList<Record> select(const TableRef& table, const Criteria& criteria, const OrderBy& order,
                         int limit, bool lock, const QStringList& fields = {});
    // The table or its columns changed.
    void forgetTables(const QString& database);
    // Runs a change of the schema inside a unit of work (see SessionSchema.cpp).
    void changeSchema(const QString& database, const std::function<void()>& change);

    StoreConfig m_config;
    std::unique_ptr<StoreDriver> m_driver;
    SqlText m_sql;
    TableCatalogue m_catalogue;
    SessionConnections m_connections; // last: ends the unit of work before the rest goes
};

} // namespace kestrin
