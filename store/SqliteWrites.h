#pragma once

#include "store/SqlText.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrin {

// Statements that change rows, run on the SQLite handle of one of Qt's connections: each value
// bound straight, texts as UTF-8. Qt's driver hands every text over as UTF-16, which the library
// then converts value by value, and looks up every value's mark by name. The statements are
// kept prepared for the connection's lifetime.
class SqliteWrites
{
public:
    // Nothing when the connection is not one of Qt's SQLite driver.
    static std::shared_ptr<SqliteWrites> of(const QSqlDatabase& db);
    explicit SqliteWrites(sqlite3* db) : m_db(db) {}
    ~SqliteWrites();
    SqliteWrites(const SqliteWrites&) = delete;
    SqliteWrites& operator=(const SqliteWrites&) = delete;

    struct Outcome
    {
        bool ran = false;   // false: a value of a kind left to Qt's driver; nothing was done
        int code = 0;       // the library's result code when it failed, 0 when it succeeded
        QString error;      // the library's message when it failed
        qint64 changes = 0; // rows changed
        qint64 lastRowId = 0;
    };
    Outcome run(const SqlStatement& statement);
    // Before the tables change or the connection closes.
    void forget();

private:
    sqlite3* m_db;
    QHash<QString, sqlite3_stmt*> m_statements; // by SQL text
    QByteArray m_ascii;                         // the ASCII texts of the statement running
};

} // namespace kestrin
