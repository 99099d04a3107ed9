#include "store/PlainCause.h"

#include <QHash>

namespace kestrin {

namespace {

// SQLite's primary result codes (the low byte of an extended code).
QString sqliteCause(int code)
{
    switch (code & 0xff) {
    case 3:  // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return QStringLiteral("permission denied");
    case 8: // SQLITE_READONLY
        return QStringLiteral("the store cannot be written (a read-only file, folder or file "
                              "system)");
    case 10: // SQLITE_IOERR
        return QStringLiteral("the disk could not be read or written");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("the store file is damaged");
    case 13: // SQLITE_FULL
        return QStringLiteral("the disk is full");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("the store file cannot be opened (no such folder, or no "
                              "permission)");
    default:
        return QString();
    }
}

// PostgreSQL's SQLSTATE codes.
QString postgresCause(const QString& state)
{
    static const QHash<QString, QString> causes{
        {QStringLiteral("23505"), QStringLiteral("it exists already (another workstation may "
                                                 "have made it at the same moment)")},
        {QStringLiteral("42P06"), QStringLiteral("it exists already")},
        {QStringLiteral("42P07"), QStringLiteral("it exists already")},
        {QStringLiteral("42701"), QStringLiteral("it exists already")},
        {QStringLiteral("42710"), QStringLiteral("it exists already")},
        {QStringLiteral("42501"), QStringLiteral("permission denied on the database server")},
        {QStringLiteral("25006"), QStringLiteral("the database server accepts no changes "
                                                 "(read-only)")},
        {QStringLiteral("40001"), QStringLiteral("another workstation changed the same data at "
                                                 "the same moment")},
        {QStringLiteral("53100"), QStringLiteral("the database server's disk is full")},
        {QStringLiteral("53200"), QStringLiteral("the database server is out of memory")},
        {QStringLiteral("53300"), QStringLiteral("the database server accepts no more "
                                                 "connections")},
    };
    if (const auto it = causes.constFind(state); it != causes.cend())
        return *it;
    if (state.startsWith(u"08") || state.startsWith(u"57P"))
        return QStringLiteral("the connection to the database server was lost (server stopped "
                              "or network down)");
    return QString();
}

} // namespace

QString PlainCause(const QSqlError& error)
{
    const QString code = error.nativeErrorCode().trimmed();
    // SQLSTATE codes have five characters; SQLite's codes are numbers of at most four digits.
    if (code.size() == 5)
        return postgresCause(code);
    bool number = false;
    const int sqlite = code.toInt(&number);
    if (number)
        return sqliteCause(sqlite);
    // The server driver gives no code when the connection itself broke.
    const QString text = error.databaseText();
    if (text.contains(QStringLiteral("server closed the connection")) ||
        text.contains(QStringLiteral("no connection to the server")) ||
        text.contains(QStringLiteral("terminating connection")))
        return postgresCause(QStringLiteral("08006"));
    return QString();
}

QString DescribeFailure(const QSqlError& error)
{
    const QString text = error.text().simplified();
    const QString cause = PlainCause(error);
    if (cause.isEmpty())
        return text;
    return text.isEmpty() ? cause : cause + QStringLiteral(" (") + text + u')';
}

} // namespace kestrin
