/*
 * Makes the test's store fail on demand until the StoreFault is destroyed. A Write fault puts
 * triggers on one table that abort every insert, update or delete: three triggers on SQLite, and
 * one trigger calling a raising function on PostgreSQL. A Commit fault uses a deferred constraint
 * trigger on PostgreSQL. On SQLite it instead hooks every connection this process already has open
 * on the store file, with a Watch remembering whether the table was written since the last commit
 * or rollback. Triggers are made and dropped on a separate connection by run(), and the destructor
 * undoes whichever setup the constructor chose.
 */
#include "StoreFaults.h"

#include "store/DriverFactory.h"
#include "store/PostgresConnection.h"
#include "store/SqliteDriver.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kestrin::test {

namespace {

// One name for the function and the triggers lets the destructor drop them without keeping any
// other state.
const QString FaultName = QStringLiteral("kestrin_injected_failure");

// Matches on canonical file paths, so a connection opened through a different spelling of the same
// file still counts.
bool isStoreConnection(const QSqlDatabase& db, const QString& storeFile)
{
    return db.driverName() == u"QSQLITE" && db.isOpen() &&
           QFileInfo(db.databaseName()).canonicalFilePath() ==
               QFileInfo(storeFile).canonicalFilePath();
}

} // namespace

// What a commit hook knows of the unit of work it ends: whether it wrote the table.
struct StoreFault::Watch
{
    // Compared case-insensitively with the table name SQLite reports for each changed row.
    QByteArray table;
    bool wrote = false;

    // SQLite calls this once per changed row; the operation, database name and rowid are ignored.
    static void onWrite(void* self, int, const char*, const char* table, sqlite3_int64)
    {
        auto* watch = static_cast<Watch*>(self);
        if (qstricmp(table, watch->table.constData()) == 0)
            watch->wrote = true;
    }
    static int onCommit(void* self)
    {
        auto* watch = static_cast<Watch*>(self);
        // The flag is cleared before the commit is turned into a rollback, so the next unit starts
        // unmarked.
        const bool fail = watch->wrote;
        watch->wrote = false;
        return fail ? 1 : 0; // non-zero turns the COMMIT into a ROLLBACK
    }
    // Clears the flag so a unit that wrote the table and was then rolled back does not fail the
    // next commit.
    static void onRollback(void* self) { static_cast<Watch*>(self)->wrote = false; }
};

StoreFault::StoreFault(StoreConfig store, TableRef table, When when)
    : m_store(std::move(store)), m_table(std::move(table)), m_when(when),
      m_tableSql(makeStoreDriver(m_store)->tableSql(m_table.database, m_table.table))
{
    if (m_store.backend == StoreConfig::Backend::Sqlite) {
        if (m_when == When::Commit) {
            hookSqliteCommits(true);
            return;
        }
        // A SQLite trigger takes a single event, so one trigger is made per event, named with the
        // event as suffix; RAISE(ABORT) fails the statement.
        QStringList statements;
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            statements.append(QStringLiteral("CREATE TRIGGER %1_%2 BEFORE %2 ON %3 BEGIN SELECT "
                                             "RAISE(ABORT, 'injected failure'); END")
                                  .arg(FaultName, QLatin1String(event), m_tableSql));
        run(statements);
        return;
    }
    // The function is created or replaced before the trigger that calls it. The BEFORE row trigger
    // fails the write itself, while the deferred constraint trigger runs only at commit, failing
    // the commit of any transaction that wrote the table.
    run({QStringLiteral("CREATE OR REPLACE FUNCTION public.%1() RETURNS trigger LANGUAGE plpgsql "
                        "AS $$ BEGIN RAISE EXCEPTION 'injected failure on %', TG_TABLE_NAME; END "
                        "$$")
             .arg(FaultName),
         m_when == When::Write
             ? QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT OR UPDATE OR DELETE ON %2 FOR "
                              "EACH ROW EXECUTE FUNCTION public.%1()")
                   .arg(FaultName, m_tableSql)
             : QStringLiteral("CREATE CONSTRAINT TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON "
                              "%2 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
                              "public.%1()")
                   .arg(FaultName, m_tableSql)});
}

StoreFault::~StoreFault()
{
    // A SQLite Commit fault made no triggers, so only its hooks are removed.
    if (m_store.backend == StoreConfig::Backend::Sqlite && m_when == When::Commit) {
        hookSqliteCommits(false);
        return;
    }
    if (m_store.backend == StoreConfig::Backend::Sqlite)
        run({QStringLiteral("DROP TRIGGER %1_INSERT").arg(FaultName),
             QStringLiteral("DROP TRIGGER %1_UPDATE").arg(FaultName),
             QStringLiteral("DROP TRIGGER %1_DELETE").arg(FaultName)});
    else
        run({QStringLiteral("DROP TRIGGER %1 ON %2").arg(FaultName, m_tableSql)});
}

// The statements run on a connection of the test's own.
void StoreFault::run(const QStringList& statements)
{
    // Each call gets a unique connection name, since Qt holds at most one connection per name.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("kestrin-test-fault-%1").arg(serial.fetch_add(1));
    {
        QSqlDatabase db;
        if (m_store.backend == StoreConfig::Backend::Sqlite) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(SqliteDriver::storeFilePath(m_store.workDir));
            EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        } else {
            try {
                db = PostgresConnection::parse(m_store.connection)->open(name);
            } catch (const StoreError& e) {
                // Failures to connect are recorded, not thrown. The statements are still tried and
                // each fails its own expectation.
                ADD_FAILURE() << e.message().toStdString();
            }
        }
        for (const QString& sql : statements) {
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(sql))
                << sql.toStdString() << ": " << query.lastError().text().toStdString();
        }
        db.close();
    }
    // removeDatabase comes after the QSqlDatabase has left its scope, so no copy of the connection
    // is still alive.
    QSqlDatabase::removeDatabase(name);
}

void StoreFault::hookSqliteCommits(bool on)
{
    if (!on) {
        // The hooks are cleared on every connection before the Watches are freed, so no callback
        // can reach a deleted Watch.
        for (void* handle : std::as_const(m_hooked)) {
            auto* db = static_cast<sqlite3*>(handle);
            sqlite3_update_hook(db, nullptr, nullptr);
            sqlite3_commit_hook(db, nullptr, nullptr);
            sqlite3_rollback_hook(db, nullptr, nullptr);
        }
        m_hooked.clear();
        qDeleteAll(m_watches);
        m_watches.clear();
        return;
    }
    const QString storeFile = SqliteDriver::storeFilePath(m_store.workDir);
    // Only connections already open are hooked; one opened while the fault is alive carries no
    // hook. Passing false looks a connection up without opening it.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!isStoreConnection(db, storeFile))
            continue;
        const QVariant handle = db.driver()->handle();
        // QSQLITE must hand back a sqlite3* handle; if not, the ASSERT ends only this function.
        ASSERT_STREQ(handle.typeName(), "sqlite3*");
        auto* connection = *static_cast<sqlite3* const*>(handle.constData());
        // Each connection gets its own Watch, so a write on one connection never fails a commit on
        // another.
        auto* watch = new Watch{m_table.table.toUtf8()};
        m_watches.append(watch);
        sqlite3_update_hook(connection, &Watch::onWrite, watch);
        sqlite3_commit_hook(connection, &Watch::onCommit, watch);
        sqlite3_rollback_hook(connection, &Watch::onRollback, watch);
        m_hooked.append(connection);
    }
    // With no open store connection nothing would fail, so the case itself is failed.
    EXPECT_FALSE(m_hooked.isEmpty()) << "no connection of this process is open on the store";
}

} // namespace kestrin::test
