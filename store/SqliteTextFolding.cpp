/*
 * Registers a one-argument SQLite function that lower-cases text, and opens Qt connections that
 * can use it. registerForEveryConnection installs registerFolding as an SQLite auto extension, so
 * SQLite runs it on each connection opened afterwards in the process, binding the function name to
 * foldText. openWithTextFolding installs it before db.open(), because auto extensions act when a
 * connection opens. It then probes the function, because a Qt driver built with its own SQLite
 * copy never sees the registration.
 */
#include "store/SqliteTextFolding.h"

#include "store/StoreError.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <mutex>
#include <sqlite3.h>

namespace kestrin {

namespace {

// Texts only gives tr() the SqliteTextFolding translation context for the message thrown below.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SqliteTextFolding)
};

// Lower case, as the server backend's lower() gives it; plain ASCII without capitals, the
// usual case of codes and dates, is handed back as it is.
void foldText(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_value* value = argv[0];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    // The scan stops at the first byte of 0x80 or more, and capitals records any A to Z seen
    // before it. For example, "dbl" is returned as it is, while "DBL" and "è" go through
    // QString::toLower, giving "dbl" and "è".
    bool ascii = true;
    bool capitals = false;
    for (int i = 0; i < size && ascii; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        ascii = c < 0x80;
        capitals = capitals || (c >= 'A' && c <= 'Z');
    }
    if (ascii && !capitals) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed at the second result
        // because `folded` is destroyed on return.
        sqlite3_result_text(context, text, size, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray folded = QString::fromUtf8(text, size).toLower().toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

int registerFolding(sqlite3* db, const char** error, const sqlite3_api_routines*)
{
    Q_UNUSED(error);
    // SQLITE_DETERMINISTIC lets SQLite use the function in index expressions, and the
    // registration's result code is handed back to SQLite.
    return sqlite3_create_function_v2(db, SqliteFoldFunction, 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, &foldText, nullptr, nullptr, nullptr);
}

void registerForEveryConnection()
{
    // call_once registers the extension only once, however many calls and threads arrive.
    static std::once_flag once;
    std::call_once(once, [] {
        // The function pointer type that sqlite3_auto_extension() takes is a generic one.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registerFolding));
    });
}

} // namespace

bool openWithTextFolding(QSqlDatabase& db)
{
    registerForEveryConnection();
    if (!db.open())
        return false;
    QSqlQuery probe(db);
    // 'Èa' must come back as 'èa'. An unknown function makes exec fail, and a wrong fold gives
    // other text; both throw.
    if (!probe.exec(QStringLiteral("SELECT %1('Èa')").arg(QLatin1String(SqliteFoldFunction))) ||
        !probe.next() || probe.value(0).toString() != QStringLiteral("èa")) {
        const QString error = probe.lastError().text();
        // The probe's statement is released before db.close(), so no query is left open on the
        // connection being closed.
        probe = QSqlQuery();
        db.close();
        throw StoreError(Texts::tr("Il driver SQLite di Qt non usa la libreria SQLite del "
                                   "sistema, quindi i testi non si possono confrontare senza "
                                   "badare alle maiuscole (%1)")
                             .arg(error));
    }
    return true;
}

} // namespace kestrin
