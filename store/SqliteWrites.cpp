/*
 * Runs statements directly on the sqlite3 handle behind a QSQLITE connection. of() takes the
 * handle from Qt's driver, and run() and read() both go through execute(). execute() asks bound()
 * for a cached prepared statement with every value bound, steps it to the end and resets it.
 * Prepared statements stay in m_statements, keyed by SQL text, until forget() or the destructor
 * finalizes them. When a statement has a bind of a kind boundHere() rejects, it comes back with
 * ran false and is not run, so the caller can use Qt instead.
 */
#include "store/SqliteWrites.h"

#include <QByteArray>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace kestrin {

namespace {

// The kinds of value bound here as Qt's driver stores them; any other kind goes through Qt.
bool boundHere(const QVariant& value)
{
    // UnknownType is an invalid QVariant, which bound() binds as NULL.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

bool isAscii(const QString& text)
{
    // OR-ing every UTF-16 unit stays below 0x80 only if each unit does. For example, "ab" gives
    // 0x63, while "aè" contains 0xE8 and is not ASCII. An empty text gives 0 and counts as ASCII.
    char16_t all = 0;
    for (const QChar c : text)
        all |= c.unicode();
    return all < 0x80;
}

// A text known to be ASCII, as UTF-8: the same bytes.
void copyAscii(const QString& text, char* out)
{
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    // Each unit below 0x80 is its own UTF-8 byte. `out` needs text.size() bytes, and no terminator
    // is written.
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(in[i]);
}

// A column of the row a statement stands on, as Qt's driver gives it.
QVariant columnValue(sqlite3_stmt* statement, int i)
{
    switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, i)),
                                   sqlite3_column_bytes(statement, i)));
    default: {
        // The text is read as UTF-16, and the byte count divided by 2 gives the number of QChar: 6
        // bytes give 3 characters.
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, i));
        return QVariant(
            QString(text, sqlite3_column_bytes16(statement, i) / qsizetype(sizeof(QChar))));
    }
    }
}

} // namespace

std::shared_ptr<SqliteWrites> SqliteWrites::of(const QSqlDatabase& db)
{
    // Qt's SQLite driver exposes its handle as a QVariant whose type name is "sqlite3*". No
    // driver, or any other driver, gives nullptr.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The handle inside can itself be null, for example on a connection that is not open, and then
    // nullptr is returned too.
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    return connection ? std::make_shared<SqliteWrites>(connection) : nullptr;
}

SqliteWrites::~SqliteWrites()
{
    forget();
}

void SqliteWrites::forget()
{
    // Each cached statement is finalized; the next run of the same SQL prepares it again.
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

SqliteWrites::Outcome SqliteWrites::run(const SqlStatement& statement)
{
    return execute(statement, {}, {});
}

SqliteWrites::Outcome SqliteWrites::read(const SqlStatement& statement,
                                         const std::function<void(const QStringList&)>& columns,
                                         const std::function<void(QVariantList&)>& row)
{
    return execute(statement, columns, row);
}

SqliteWrites::Outcome SqliteWrites::execute(const SqlStatement& statement,
                                            const std::function<void(const QStringList&)>& columns,
                                            const std::function<void(QVariantList&)>& row)
{
    Outcome outcome;
    // `texts` holds UTF-8 copies that are bound without SQLite copying them. It is declared before
    // the guard, and locals are destroyed in reverse order, so the statement is reset before these
    // buffers go.
    QVarLengthArray<QByteArray, 8> texts;
    sqlite3_stmt* prepared = bound(statement, texts, outcome);
    if (!prepared)
        return outcome;
    // The guard resets the statement and clears its bindings on every exit, including a failed
    // step. This leaves the cached statement reusable and no longer pointing into the bind
    // buffers.
    const auto reset = qScopeGuard([prepared] {
        sqlite3_reset(prepared);
        sqlite3_clear_bindings(prepared);
    });
    const int count = sqlite3_column_count(prepared);
    if (columns) {
        QStringList names;
        names.reserve(count);
        for (int i = 0; i < count; ++i) {
            // As Qt's driver names them: without quotes or the table before a dot.
            QString name = QString::fromUtf8(sqlite3_column_name(prepared, i)).remove(u'"');
            // For example, "t"."name" loses its quotes and becomes t.name, and the part after the
            // last dot is name. With no dot, lastIndexOf gives -1 and mid(0) keeps the whole name.
            names.append(name.mid(name.lastIndexOf(u'.') + 1));
        }
        columns(names);
    }
    QVariantList values;
    // Any step result other than ROW or DONE ends in failed() with the extended code. Rows already
    // passed to `row` stay passed.
    for (int step = sqlite3_step(prepared); step != SQLITE_DONE; step = sqlite3_step(prepared)) {
        if (step != SQLITE_ROW)
            return failed(outcome, sqlite3_extended_errcode(m_db));
        // Without a `row` callback, as in run(), the rows are stepped through but not converted.
        if (!row)
            continue;
        values.clear();
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values.append(columnValue(prepared, i));
        row(values);
    }
    // These are set only on success. sqlite3_changes64 counts the connection's latest completed
    // INSERT, UPDATE or DELETE.
    outcome.changes = sqlite3_changes64(m_db);
    outcome.lastRowId = sqlite3_last_insert_rowid(m_db);
    return outcome;
}

SqliteWrites::Outcome& SqliteWrites::failed(Outcome& outcome, int code) const
{
    // ran is true because the library was reached, and the message is the connection's latest
    // error text.
    outcome.ran = true;
    outcome.code = code;
    outcome.error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return outcome;
}

sqlite3_stmt* SqliteWrites::bound(const SqlStatement& statement,
                                  QVarLengthArray<QByteArray, 8>& texts, Outcome& outcome)
{
    // The kinds are checked before anything is prepared, so a rejected kind leaves outcome.ran
    // false and nothing done.
    for (const QVariant& value : statement.binds) {
        if (!boundHere(value))
            return nullptr;
    }
    outcome.ran = true;
    // The lookup is by exact SQL text, so the same query spelled differently is prepared and
    // cached separately.
    sqlite3_stmt* prepared = m_statements.value(statement.sql);
    if (!prepared) {
        const QByteArray sql = statement.sql.toUtf8();
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept for reuse. A statement that
        // fails to prepare is not cached.
        if (const int code = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()),
                                                SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
            code != SQLITE_OK) {
            failed(outcome, code);
            return nullptr;
        }
        m_statements.insert(statement.sql, prepared);
    }
    // The texts stay alive until the statement has run; it is reset and let go of them after.
    // Texts of plain ASCII, nearly all of them, are put one after another in one buffer kept
    // for the next statements; others are converted each on its own.
    qsizetype asciiRoom = 0;
    // Each ASCII character takes one byte, so the sum of the QString sizes is enough room. For
    // example, binds "ab" and "xyz" need 5 bytes. The buffer only grows.
    for (const QVariant& value : statement.binds) {
        if (value.typeId() == QMetaType::QString)
            asciiRoom += static_cast<const QString*>(value.constData())->size();
    }
    if (m_ascii.size() < asciiRoom)
        m_ascii.resize(asciiRoom);
    // The pointer is taken after the only resize, so it stays valid through the loop.
    char* ascii = m_ascii.data();
    for (qsizetype i = 0; i < statement.binds.size(); ++i) {
        const QVariant& value = statement.binds[i];
        // SQLite numbers parameters from 1, so bind i goes to mark i+1.
        const int mark = int(i + 1);
        int code = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            code = sqlite3_bind_null(prepared, mark);
            break;
        case QMetaType::Double:
            code = sqlite3_bind_double(prepared, mark, value.toDouble());
            break;
        case QMetaType::QString: {
            const QString* text = static_cast<const QString*>(value.constData());
            // A null QString binds NULL, while an empty one binds an empty text.
            if (text->isNull()) {
                code = sqlite3_bind_null(prepared, mark);
                break;
            }
            if (const qsizetype size = text->size(); isAscii(*text)) {
                copyAscii(*text, ascii);
                // With SQLITE_STATIC, SQLite reads m_ascii in place. It stays untouched until the
                // guard in execute() resets the statement, and only the next bound() may resize
                // it.
                code = sqlite3_bind_text(prepared, mark, ascii, int(size), SQLITE_STATIC);
                ascii += size;
                break;
            }
            // A non-ASCII text gets its own UTF-8 copy, kept in `texts` while the statement runs.
            texts.append(text->toUtf8());
            code = sqlite3_bind_text(prepared, mark, texts.last().constData(),
                                     int(texts.last().size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray* bytes = static_cast<const QByteArray*>(value.constData());
            // A null byte array binds NULL, while an empty non-null one binds a zero-length blob.
            if (bytes->isNull()) {
                code = sqlite3_bind_null(prepared, mark);
                break;
            }
            code = sqlite3_bind_blob(prepared, mark, bytes->constData(), int(bytes->size()),
                                     SQLITE_STATIC);
            break;
        }
        // Int, UInt, LongLong, ULongLong and Bool arrive here, with Bool bound as 0 or 1.
        default: // the whole numbers and truth values
            code = sqlite3_bind_int64(prepared, mark, value.toLongLong());
        }
        // The reset is done here because execute() sets up its guard only when bound() returns a
        // statement.
        if (code != SQLITE_OK) {
            failed(outcome, code);
            sqlite3_reset(prepared);
            sqlite3_clear_bindings(prepared);
            return nullptr;
        }
    }
    return prepared;
}

} // namespace kestrin
