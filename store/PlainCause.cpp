/*
 * Turns a failed statement's QSqlError into a short Italian phrase a person can act on, chosen by
 * the backend's native code. Five-character codes are PostgreSQL SQLSTATEs, looked up exactly and
 * then by class prefix. Numeric codes are SQLite result codes, reduced to their primary code. An
 * error with no usable code is matched against a few known texts of a broken connection.
 * DescribeFailure puts that phrase in front of the backend's own text, and each phrase goes
 * through the translation catalogue only at that point.
 */
#include "store/PlainCause.h"

#include <QCoreApplication>
#include <QHash>

namespace kestrin {

namespace {

// The causes are translated only when a failure is described.

// SQLite's primary result codes (the low byte of an extended code).
const char* sqliteCause(int code)
{
    // Masking keeps the primary code of an extended one: 266 & 0xff = 10, the disk read/write
    // case.
    switch (code & 0xff) {
    case 3:  // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return QT_TRANSLATE_NOOP("PlainCause", "permesso negato");
    case 8: // SQLITE_READONLY
        return QT_TRANSLATE_NOOP("PlainCause", "l'archivio non si può scrivere (un file, una "
                                               "cartella o un file system di sola lettura)");
    case 10: // SQLITE_IOERR
        return QT_TRANSLATE_NOOP("PlainCause", "il disco non si è potuto leggere o scrivere");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QT_TRANSLATE_NOOP("PlainCause", "il file dell'archivio è danneggiato");
    case 13: // SQLITE_FULL
        return QT_TRANSLATE_NOOP("PlainCause", "il disco è pieno");
    case 14: // SQLITE_CANTOPEN
        return QT_TRANSLATE_NOOP("PlainCause", "il file dell'archivio non si può aprire (la "
                                               "cartella non esiste, o manca il permesso)");
    default:
        return nullptr;
    }
}

// PostgreSQL's SQLSTATE codes.
const char* postgresCause(const QString& state)
{
    // The table is built on the first call only. An exact code here wins over the class prefixes
    // checked below.
    static const QHash<QString, const char*> causes{
        {QStringLiteral("23505"),
         QT_TRANSLATE_NOOP(
             "PlainCause",
             "esiste già (un'altra postazione può averlo creato nello stesso momento)")},
        {QStringLiteral("42P06"), QT_TRANSLATE_NOOP("PlainCause", "esiste già")},
        {QStringLiteral("42P07"), QT_TRANSLATE_NOOP("PlainCause", "esiste già")},
        {QStringLiteral("42701"), QT_TRANSLATE_NOOP("PlainCause", "esiste già")},
        {QStringLiteral("42710"), QT_TRANSLATE_NOOP("PlainCause", "esiste già")},
        {QStringLiteral("42501"),
         QT_TRANSLATE_NOOP("PlainCause", "permesso negato sul server del database")},
        {QStringLiteral("25006"),
         QT_TRANSLATE_NOOP("PlainCause",
                           "il server del database non accetta modifiche (sola lettura)")},
        {QStringLiteral("40001"),
         QT_TRANSLATE_NOOP(
             "PlainCause",
             "un'altra postazione ha modificato gli stessi dati nello stesso momento")},
        {QStringLiteral("53100"),
         QT_TRANSLATE_NOOP("PlainCause", "il disco del server del database è pieno")},
        {QStringLiteral("53200"),
         QT_TRANSLATE_NOOP("PlainCause", "il server del database ha esaurito la memoria")},
        {QStringLiteral("53300"),
         QT_TRANSLATE_NOOP("PlainCause", "il server del database non accetta altre connessioni")},
    };
    if (const auto it = causes.constFind(state); it != causes.cend())
        return *it;
    // Codes in class 08 (connection exceptions) and 57P (operator intervention, such as a server
    // shutdown) that have no exact entry all give the connection-lost phrase.
    if (state.startsWith(u"08") || state.startsWith(u"57P"))
        return QT_TRANSLATE_NOOP("PlainCause", "la connessione al server del database si è "
                                               "interrotta (server fermato o rete assente)");
    return nullptr;
}

QString translated(const char* cause)
{
    // A null cause becomes an empty string, which callers read as having nothing plain to say.
    return cause ? QCoreApplication::translate("PlainCause", cause) : QString();
}

} // namespace

QString PlainCause(const QSqlError& error)
{
    const QString code = error.nativeErrorCode().trimmed();
    // SQLSTATE codes have five characters; SQLite's codes are numbers of at most four digits.
    if (code.size() == 5)
        return translated(postgresCause(code));
    bool number = false;
    // Reached for codes of any other length. A text that is not a number, or an empty code, falls
    // through to the text checks below.
    const int sqlite = code.toInt(&number);
    if (number)
        return translated(sqliteCause(sqlite));
    // The server driver gives no code when the connection itself broke.
    const QString text = error.databaseText();
    // Matches fragments of the driver's English messages and reuses the 08006 entry, so a broken
    // connection reads the same whether or not a code came with it.
    if (text.contains(QStringLiteral("server closed the connection")) ||
        text.contains(QStringLiteral("no connection to the server")) ||
        text.contains(QStringLiteral("terminating connection")))
        return translated(postgresCause(QStringLiteral("08006")));
    return QString();
}

QString DescribeFailure(const QSqlError& error)
{
    // simplified() folds the driver's multi-line text onto one line.
    const QString text = error.text().simplified();
    const QString cause = PlainCause(error);
    if (cause.isEmpty())
        return text;
    // For example: "il disco è pieno (" followed by the backend's text and ")". When the backend
    // gives no text, the cause stands alone.
    return text.isEmpty() ? cause : cause + QStringLiteral(" (") + text + u')';
}

} // namespace kestrin
