#pragma once

#include "store/SqlText.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace kestrin {

// Statements that change rows, and reads, run on the SQLite handle of one of Qt's connections:
// each value bound straight, texts as UTF-8. Qt's driver hands every text over as UTF-16, which
// the library then converts value by value, and looks up every value's mark by name; a read
// through it also fills a record of every column's field and a row of values of its own for
// each row. The statements are kept prepared for the connection's lifetime.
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
    // A read: `columns` gets the names of the result's columns, as Qt's driver names them, then
    // `row` each row's values as Qt's driver gives them (whole numbers as qint64, reals as
    // double, texts as QString, blobs as QByteArray, NULL as a null QString).
    Outcome read(const SqlStatement& statement,
                 const std::function<void(const QStringList&)>& columns,
                 const std::function<void(QVariantList&)>& row);
    // Before the tables change or the connection closes.
    void forget();

private:
    // The statement prepared, with its values bound; nothing when it was not (the outcome says
    // whether it failed or was left to Qt's driver). Converted texts are kept in `texts`.
    sqlite3_stmt* bound(const SqlStatement& statement, QVarLengthArray<QByteArray, 8>& texts,
                        Outcome& outcome);
    Outcome& failed(Outcome& outcome, int code) const;
    // Runs the statement; with `row`, hands on what it reads as read() says.
    Outcome execute(const SqlStatement& statement,
                    const std::function<void(const QStringList&)>& columns,
                    const std::function<void(QVariantList&)>& row);

    sqlite3* m_db;
    QHash<QString, sqlite3_stmt*> m_statements; // by SQL text
    QByteArray m_ascii;                         // the ASCII texts of the statement running
};

} // namespace kestrin
