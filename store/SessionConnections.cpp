/*
 * Holds the connections one session has opened, keyed by the driver's connection key, together
 * with the single unit of work they all share. begin() only records the unit's durability, its
 * snapshot flag and a fresh savepoint list; a connection joins the unit, with its backend BEGIN,
 * the first time forDatabase() hands it out while the unit is open. Every statement passes through
 * execute(), either prepared and cached per connection by its SQL text, or run once as plain text.
 * write() and read() first try SQLite's own path when the connection has one, and fall back to Qt.
 * Failures become StoreError through fail(); a lock timeout rolls back the whole unit and marks it
 * abandoned, so a later commit() reports it. commit() and rollback() walk every joined connection,
 * then set each connection back to synced durability.
 */
#include "store/SessionConnections.h"

#include "store/PlainCause.h"
#include "store/SqliteWrites.h"
#include "store/StoreDriver.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSqlRecord>
#include <optional>

namespace kestrin {

namespace {

// Gives tr() the SessionConnections context for the messages thrown here.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SessionConnections)
};

// The name of the value bound at a position. Qt formats a name for every value bound by
// position; bound by a name made once, a value costs a look-up only.
const QString& markName(qsizetype position)
{
    // Built on the first call: ":kv0" through ":kv1023", one per position.
    static const QStringList names = [] {
        QStringList made;
        for (int i = 0; i < 1024; ++i) // more than a statement of rows added together holds
            made.append(QStringLiteral(":kv%1").arg(i));
        return made;
    }();
    // A position past the table is formatted into this per-thread string, so the returned
    // reference holds only until the next such call on the same thread; position 1500, for
    // example, yields ":kv1500".
    static thread_local QString beyond;
    if (position < names.size())
        return names[position];
    beyond = QStringLiteral(":kv%1").arg(position);
    return beyond;
}

// The statement with each mark "?" outside quoted names and texts replaced by its name.
QString withNamedMarks(const QString& sql)
{
    QString named;
    named.reserve(sql.size() + 64);
    // Marks are numbered in order of appearance, so the n-th "?" becomes :kv(n-1), which is the
    // name execute() binds value n-1 to.
    qsizetype next = 0;
    QChar quote;
    // Inside quotes, everything is copied until the same quote character comes again. A doubled
    // quote closes and at once reopens, so 'it''s' stays one text, and in WHERE "a?" = ? only the
    // last mark becomes :kv0.
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            quote = c == quote ? QChar() : quote;
            named += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            named += c;
        } else if (c == u'?') {
            named += markName(next++);
        } else {
            named += c;
        }
    }
    return named;
}

} // namespace

SessionConnections::SessionConnections(StoreDriver& driver, int lockTimeoutSeconds)
    : m_driver(driver), m_lockTimeoutSeconds(lockTimeoutSeconds)
{}

SessionConnections::~SessionConnections()
{
    // A unit still open is undone before its connections close.
    if (m_inTransaction) {
        try {
            rollback();
        } catch (const StoreError&) {
            // Nothing more can be done; the backend drops the transaction with the connection.
        }
    }
    // Cached queries are dropped before the connections are closed.
    forgetStatements();
    QStringList names;
    for (auto& connection : m_connections) {
        connection.db.close();
        names.append(connection.name);
    }
    // The Connection entries, which hold QSqlDatabase handles, are cleared first: Qt expects no
    // handle to a connection to remain when removeDatabase() is called for it.
    m_connections.clear();
    for (const QString& name : names)
        QSqlDatabase::removeDatabase(name);
}

SessionConnections::Connection& SessionConnections::forDatabase(const QString& database)
{
    // Databases that the driver maps to one key share a single connection.
    const QString key = m_driver.connectionKey(database);
    auto it = m_connections.find(key);
    if (it == m_connections.end()) {
        Connection connection;
        connection.db = m_driver.openConnection(key, database);
        connection.name = connection.db.connectionName();
        connection.writes = SqliteWrites::of(connection.db);
        it = m_connections.insert(key, connection);
    }
    // Outside a unit, a connection whose durability could not be set back when the last unit ended
    // is retried here, before it runs anything.
    if (m_inTransaction)
        join(*it, database);
    else if (it->durability != Durability::Synced)
        setDurability(*it, Durability::Synced);
    return *it;
}

void SessionConnections::join(Connection& connection, const QString& database)
{
    // A connection joins a unit at most once.
    if (connection.inTransaction)
        return;
    setDurability(connection, m_durability);
    run(connection, {m_snapshot ? m_driver.snapshotBeginSql() : m_driver.beginSql(), {}},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile iniziare un'operazione su %1"),
                  database),
        Kept::Once);
    // Marked before the statements below run, so that if one of them fails, rollback() still
    // undoes this connection's BEGIN.
    connection.inTransaction = true;
    // A snapshot unit only reads, so it takes neither the unit lock nor a durability setting.
    if (m_snapshot)
        return;
    if (const QString lock = m_driver.unitLockSql(); !lock.isEmpty())
        run(connection, {lock, {}},
            StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                        "Impossibile iniziare un'operazione su %1 dopo le altre"),
                      database),
            Kept::Once);
    if (const QString durability = m_driver.unitDurabilitySql(m_durability); !durability.isEmpty())
        run(connection, {durability, {}},
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile iniziare un'operazione su %1"),
                      database),
            Kept::Once);
    // Savepoints opened before this connection joined are replayed, so a later
    // rollbackToSavepoint() or releaseSavepoint() finds them here too.
    for (const QString& name : std::as_const(m_savepoints))
        run(connection, {QStringLiteral("SAVEPOINT ") + StoreDriver::quote(name), {}},
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile segnare un punto di ripristino")),
            Kept::Once);
}

void SessionConnections::setDurability(Connection& connection, Durability durability)
{
    if (connection.durability == durability)
        return;
    if (const QString sql = m_driver.connectionDurabilitySql(durability); !sql.isEmpty())
        run(connection, {sql, {}},
            StoreTask(QT_TRANSLATE_NOOP(
                "StoreTask", "Impossibile stabilire quando i salvataggi raggiungono il disco")),
            Kept::Once);
    // Recorded only after the statement succeeds; on failure the old value stays and the change is
    // tried again next time.
    connection.durability = durability;
}

void SessionConnections::restoreDurability()
{
    for (auto& connection : m_connections) {
        try {
            // Errors are swallowed: the connection keeps its non-synced mark, and forDatabase()
            // retries it.
            setDurability(connection, Durability::Synced);
        } catch (const StoreError&) {
            // Tried again before the connection's next statement; the unit itself has ended.
        }
    }
}

// Clears the Qt cache and the SQLite path's statements together, so neither can run against a
// table's old shape.
void SessionConnections::forgetStatements()
{
    for (auto& connection : m_connections) {
        connection.statements.clear();
        if (connection.writes)
            connection.writes->forget();
    }
}

QSqlQuery* SessionConnections::prepared(Connection& connection, const QString& sql,
                                        QSqlError& error)
{
    // The cache key is the caller's SQL text, before its marks are renamed.
    auto it = connection.statements.find(sql);
    if (it == connection.statements.end()) {
        QSqlQuery query(connection.db);
        query.setForwardOnly(true);
        // A statement that cannot be prepared fails as one that cannot run: said with what it
        // was for and its cause (often a connection that was lost).
        if (!query.prepare(withNamedMarks(sql))) {
            // A statement that fails to prepare is not cached, so the next call prepares it
            // afresh.
            error = query.lastError();
            return nullptr;
        }
        it = connection.statements.insert(sql, query);
    }
    return &*it;
}

QSqlError SessionConnections::execute(Connection& connection, const SqlStatement& statement,
                                      Kept kept, const std::function<void(QSqlQuery&)>& read)
{
    // Statements run once are run as text: some (CREATE, SAVEPOINT) cannot be prepared on
    // every backend, and they carry no values.
    Q_ASSERT(kept == Kept::Prepared || statement.binds.isEmpty());
    std::optional<QSqlQuery> once;
    QSqlQuery* query = nullptr;
    if (kept == Kept::Prepared) {
        QSqlError failed;
        query = prepared(connection, statement.sql, failed);
        if (!query)
            return failed;
    } else {
        once.emplace(connection.db);
        once->setForwardOnly(true);
        query = &*once;
    }
    // Value i is bound to the name that withNamedMarks() gave the i-th "?".
    for (qsizetype i = 0; i < statement.binds.size(); ++i)
        query->bindValue(markName(i), statement.binds[i]);
    const bool ok = kept == Kept::Prepared ? query->exec() : query->exec(statement.sql);
    // finish() runs on every return after exec, including the error return, and after read has
    // consumed the rows. This releases the result before the cached query is run again.
    const auto finish = qScopeGuard([query] { query->finish(); });
    if (!ok)
        return query->lastError();
    if (read)
        read(*query);
    return QSqlError();
}

void SessionConnections::run(Connection& connection, const SqlStatement& statement,
                             const StoreTask& what, Kept kept,
                             const std::function<void(QSqlQuery&)>& read)
{
    const QSqlError error = execute(connection, statement, kept, read);
    if (error.type() != QSqlError::NoError)
        fail(what, error);
}

void SessionConnections::fail(const StoreTask& what, const QSqlError& error)
{
    // failLocked() throws, so the general error below is reached only for other failures.
    if (m_driver.isLockTimeout(error))
        failLocked(what, error.text());
    throw StoreError(FailedTask(what, DescribeFailure(error)));
}

SessionConnections::Written SessionConnections::write(Connection& connection,
                                                      const SqlStatement& statement,
                                                      const StoreTask& what, bool addedRowKey)
{
    // If the SQLite path did not run the statement (ran false), it falls through to Qt. If it ran
    // and failed, its code and text are reported as a statement error.
    if (connection.writes) {
        const SqliteWrites::Outcome outcome = connection.writes->run(statement);
        if (outcome.ran && outcome.code == 0)
            return {outcome.changes, outcome.lastRowId};
        if (outcome.ran)
            fail(what, QSqlError(QString(), outcome.error, QSqlError::StatementError,
                                 QString::number(outcome.code)));
    }
    Written written;
    // lastInsertId() is read only when a key was asked for.
    run(connection, statement, what, Kept::Prepared, [&written, addedRowKey](QSqlQuery& query) {
        written.changes = query.numRowsAffected();
        if (addedRowKey)
            written.lastRowId = query.lastInsertId().toLongLong();
    });
    return written;
}

void SessionConnections::read(Connection& connection, const SqlStatement& statement,
                              const StoreTask& what,
                              const std::function<void(const QStringList&)>& columns,
                              const std::function<void(QVariantList&)>& row)
{
    // On SQLite the rows are read straight from the library: Qt's driver would fill a record of
    // every column and a list of values of its own for each row first.
    if (connection.writes) {
        const SqliteWrites::Outcome outcome = connection.writes->read(statement, columns, row);
        if (outcome.ran && outcome.code == 0)
            return;
        if (outcome.ran)
            fail(what, QSqlError(QString(), outcome.error, QSqlError::StatementError,
                                 QString::number(outcome.code)));
    }
    run(connection, statement, what, Kept::Prepared, [&](QSqlQuery& query) {
        const QSqlRecord layout = query.record();
        QStringList names;
        for (int i = 0; i < layout.count(); ++i)
            names.append(layout.fieldName(i));
        columns(names);
        QVariantList values;
        while (query.next()) {
            // One list is cleared and refilled for each row; the callback receives it by
            // reference, so it must copy anything it keeps beyond the call.
            values.clear();
            for (int i = 0; i < layout.count(); ++i)
                values.append(query.value(i));
            row(values);
        }
    });
}

void SessionConnections::failLocked(const StoreTask& what, const QString& error)
{
    // Whatever the unit of work wrote so far goes too, so nothing is left half-written.
    if (m_inTransaction) {
        try {
            rollback();
        } catch (const StoreError&) {
            // The backend drops the transaction with the connection in any case.
        }
        // Once set, a commit() outside a unit throws instead of silently doing nothing, so the
        // caller learns that the unit's writes are gone.
        m_abandoned = true;
    }
    throw StoreError(Texts::tr("%1: i dati sono bloccati da un'altra postazione. Attesi %2 "
                               "secondi; nulla di questa operazione è stato salvato. (%3)")
                         .arg(what.describe())
                         .arg(m_lockTimeoutSeconds)
                         .arg(error.trimmed()));
}

void SessionConnections::begin(Durability durability, bool snapshot)
{
    // Units do not nest; savepoints serve for steps within one.
    if (m_inTransaction)
        throw StoreError(Texts::tr("Un'operazione è già aperta"));
    // Nothing reaches the backend here; each connection begins when it joins.
    m_inTransaction = true;
    m_snapshot = snapshot;
    m_durability = durability;
    m_abandoned = false;
    m_savepoints.clear();
}

void SessionConnections::commit()
{
    if (!m_inTransaction) {
        if (m_abandoned)
            throw StoreError(Texts::tr("L'operazione era già stata annullata perché "
                                       "un'altra postazione teneva un blocco"));
        return;
    }
    // Each connection commits in turn; once one fails, the rest are undone.
    QString failure;
    // Connections are committed in hash order. After the first failure, that connection and every
    // later joined one are rolled back. For example, with A, B and C joined in that order and B's
    // COMMIT failing, B and C are undone and A stays committed. Errors from those ROLLBACKs are
    // ignored.
    for (auto& connection : m_connections) {
        if (!connection.inTransaction)
            continue;
        if (failure.isEmpty()) {
            const QSqlError error =
                execute(connection, {QStringLiteral("COMMIT"), {}}, Kept::Once, {});
            if (error.type() != QSqlError::NoError)
                failure = DescribeFailure(error);
        }
        if (!failure.isEmpty())
            execute(connection, {QStringLiteral("ROLLBACK"), {}}, Kept::Once, {});
        connection.inTransaction = false;
    }
    // The unit's state is cleared before any throw, so the session can begin again.
    m_inTransaction = false;
    m_savepoints.clear();
    restoreDurability();
    if (!failure.isEmpty())
        throw StoreError(Texts::tr("Impossibile salvare l'operazione: %1").arg(failure));
    // Told only after every connection committed.
    if (m_onCommit)
        m_onCommit();
}

void SessionConnections::rollback()
{
    if (!m_inTransaction)
        return;
    // Told before any ROLLBACK is sent, and even if one then fails.
    if (m_onRollback)
        m_onRollback();
    QString failure;
    for (auto& connection : m_connections) {
        if (!connection.inTransaction)
            continue;
        const QSqlError error =
            execute(connection, {QStringLiteral("ROLLBACK"), {}}, Kept::Once, {});
        // Every joined connection is still tried; only the first error's text is reported.
        if (error.type() != QSqlError::NoError && failure.isEmpty())
            failure = error.text();
        connection.inTransaction = false;
    }
    m_inTransaction = false;
    m_savepoints.clear();
    restoreDurability();
    if (!failure.isEmpty())
        throw StoreError(Texts::tr("Impossibile annullare l'operazione: %1").arg(failure));
}

void SessionConnections::everyJoined(const QString& sql, const StoreTask& what)
{
    for (auto& connection : m_connections) {
        // Only connections already in the unit take the statement; later joiners replay
        // m_savepoints in join().
        if (!connection.inTransaction)
            continue;
        // A step of the unit of work is set and ended once per row written in a long unit:
        // on SQLite its few statements are kept prepared.
        if (connection.writes) {
            const SqliteWrites::Outcome outcome = connection.writes->run({sql, {}});
            if (outcome.code != 0)
                fail(what, QSqlError(QString(), outcome.error, QSqlError::StatementError,
                                     QString::number(outcome.code)));
            continue;
        }
        run(connection, {sql, {}}, what, Kept::Once);
    }
}

void SessionConnections::savepoint(const QString& name)
{
    if (!m_inTransaction)
        throw StoreError(Texts::tr("Un punto di ripristino richiede un'operazione aperta"));
    everyJoined(
        QStringLiteral("SAVEPOINT ") + StoreDriver::quote(name),
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile segnare un punto di ripristino")));
    // Recorded only after every joined connection accepted it.
    m_savepoints.append(name);
}

void SessionConnections::rollbackToSavepoint(const QString& name)
{
    if (m_onRollback)
        m_onRollback();
    // ROLLBACK TO leaves the savepoint open, so m_savepoints is unchanged.
    everyJoined(QStringLiteral("ROLLBACK TO SAVEPOINT ") + StoreDriver::quote(name),
                StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                            "Impossibile annullare un passo dell'operazione")));
}

void SessionConnections::releaseSavepoint(const QString& name)
{
    everyJoined(QStringLiteral("RELEASE SAVEPOINT ") + StoreDriver::quote(name),
                StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                            "Impossibile confermare un passo dell'operazione")));
    // Releasing a savepoint also releases any opened after it; with [a, b, c] open, releasing b
    // leaves [a].
    const qsizetype i = m_savepoints.lastIndexOf(name);
    if (i >= 0)
        m_savepoints.resize(i);
}

} // namespace kestrin
