#pragma once

#include "store/Durability.h"
#include "store/SqlText.h"
#include "store/StoreTask.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <memory>

namespace kestrin {

class SqliteWrites;
class StoreDriver;

// The connections one session opened and the unit of work they share. Every statement runs
// through run(): prepared, its values bound, executed; a lock held by another workstation past
// the waiting time undoes the whole unit of work.
class SessionConnections
{
public:
    struct Connection
    {
        QString name;
        QSqlDatabase db;
        bool inTransaction = false;
        Durability durability = Durability::Synced; // as set on the connection
        QHash<QString, QSqlQuery> statements;       // prepared, by SQL text
        std::shared_ptr<SqliteWrites> writes;       // SQLite's own: statements that change rows
    };
    struct Written
    {
        qint64 changes = 0;   // rows changed
        qint64 lastRowId = 0; // the key of the last row added, where the backend tells it
    };
    enum class Kept
    {
        Prepared, // prepared once per connection and kept for the session's lifetime
        Once,     // schema and unit-of-work statements, run as they come
    };

    SessionConnections(StoreDriver& driver, int lockTimeoutSeconds);
    ~SessionConnections();
    SessionConnections(const SessionConnections&) = delete;
    SessionConnections& operator=(const SessionConnections&) = delete;

    // The connection that serves the database, opened when first asked for; inside a unit of
    // work it has joined the unit.
    Connection& forDatabase(const QString& database);

    // Runs the statement and hands its result to `read` (when given) before finishing it.
    // Throws StoreError saying what could not be done.
    void run(Connection& connection, const SqlStatement& statement, const StoreTask& what,
             Kept kept = Kept::Prepared, const std::function<void(QSqlQuery&)>& read = {});
    // Runs a statement that changes rows, reading nothing back; the key of a row added only when
    // asked for (asking may run a statement of its own).
    Written write(Connection& connection, const SqlStatement& statement, const StoreTask& what,
                  bool addedRowKey = false);
    // Runs a read: the names of the result's columns go to `columns`, then each row's values to
    // `row`, as Qt's driver gives them. Throws StoreError saying what could not be done.
    void read(Connection& connection, const SqlStatement& statement, const StoreTask& what,
              const std::function<void(const QStringList&)>& columns,
              const std::function<void(QVariantList&)>& row);
    // Prepared statements may describe a table's old shape once its schema changes.
    void forgetStatements();

    bool inTransaction() const { return m_inTransaction; }
    // A deferred unit's connections are set back to synced as it ends, and before anything else
    // runs on them should that fail.
    // A snapshot unit only reads (StoreDriver::snapshotBeginSql()).
    void begin(Durability durability = Durability::Synced, bool snapshot = false);
    void commit();
    void rollback();
    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    qsizetype savepointDepth() const { return m_savepoints.size(); }
    // Told whenever the unit of work or a step of it is undone, so what was made in it is
    // forgotten.
    void onRollback(std::function<void()> undone) { m_onRollback = std::move(undone); }
    // Told when the unit of work was saved.
    void onCommit(std::function<void()> saved) { m_onCommit = std::move(saved); }

private:
    // The one path every statement takes; answers the backend's error, if any.
    QSqlError execute(Connection& connection, const SqlStatement& statement, Kept kept,
                      const std::function<void(QSqlQuery&)>& read);
    void join(Connection& connection, const QString& database);
    void setDurability(Connection& connection, Durability durability);
    void restoreDurability();
    void everyJoined(const QString& sql, const StoreTask& what);
    // The statement prepared on the connection, or null with the backend's error.
    QSqlQuery* prepared(Connection& connection, const QString& sql, QSqlError& error);
    // Throws the failure, as a lock held elsewhere when it is one.
    [[noreturn]] void fail(const StoreTask& what, const QSqlError& error);
    [[noreturn]] void failLocked(const StoreTask& what, const QString& error);

    StoreDriver& m_driver;
    int m_lockTimeoutSeconds;
    QHash<QString, Connection> m_connections; // by connection key
    QStringList m_savepoints;
    bool m_inTransaction = false;
    bool m_snapshot = false;
    Durability m_durability = Durability::Synced; // of the open unit of work
    bool m_abandoned = false;                     // undone because of another workstation's lock
    std::function<void()> m_onRollback;
    std::function<void()> m_onCommit;
};

} // namespace kestrin
