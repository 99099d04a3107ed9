#include "store/PostgresConnection.h"

#include "store/StoreError.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PostgresConnection)
};

bool isUrl(const QString& text)
{
    return text.startsWith(u"postgresql://") || text.startsWith(u"postgres://");
}

// libpq's keyword=value form: values bare or in single quotes, backslash escapes either way.
std::optional<QList<std::pair<QString, QString>>> keywordPairs(const QString& text, QString* error)
{
    QList<std::pair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&]() {
        while (i < n && text[i].isSpace())
            ++i;
    };
    auto fail = [&](const QString& why) -> std::optional<QList<std::pair<QString, QString>>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Each pass reads one key, an '=', and one value; blanks are allowed on both sides of '='.
    while (true) {
        skipBlanks();
        if (i >= n)
            break;
        QString key;
        // A key ends at a blank or at '='.
        while (i < n && !text[i].isSpace() && text[i] != u'=')
            key += text[i++];
        skipBlanks();
        if (i >= n || text[i] != u'=')
            return fail(Texts::tr("manca \"=\" dopo \"%1\" nella connessione").arg(key));
        ++i;
        skipBlanks();
        QString value;
        // Inside quotes, a backslash takes the next character literally, so password='a\'b' gives
        // a'b and '\\' gives one backslash.
        if (i < n && text[i] == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'\\' && i + 1 < n) {
                    value += text[i + 1];
                    i += 2;
                } else if (text[i] == u'\'') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    value += text[i++];
                }
            }
            if (!closed)
                return fail(Texts::tr("il valore tra apici di \"%1\" non è chiuso").arg(key));
        } else {
            while (i < n && !text[i].isSpace()) {
                if (text[i] == u'\\' && i + 1 < n)
                    ++i;
                value += text[i++];
            }
        }
        pairs.append({key, value});
    }
    return pairs;
}

std::optional<QList<std::pair<QString, QString>>> urlPairs(const QString& text, QString* error)
{
    // StrictMode makes a malformed URL fail here instead of being silently repaired.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        if (error)
            *error =
                Texts::tr("l'URL della connessione non si può leggere: %1").arg(url.errorString());
        return std::nullopt;
    }
    QList<std::pair<QString, QString>> pairs;
    // Only parts present in the URL become pairs, so absent ones keep the struct's defaults and
    // thus libpq's.
    if (!url.host().isEmpty())
        pairs.append({QStringLiteral("host"), url.host()});
    if (url.port() >= 0)
        pairs.append({QStringLiteral("port"), QString::number(url.port())});
    const QString path = url.path(QUrl::FullyDecoded);
    if (path.size() > 1)
        pairs.append({QStringLiteral("dbname"), path.mid(1)});
    if (!url.userName().isEmpty())
        pairs.append({QStringLiteral("user"), url.userName(QUrl::FullyDecoded)});
    if (!url.password().isEmpty())
        pairs.append({QStringLiteral("password"), url.password(QUrl::FullyDecoded)});
    // Query items follow, decoded and in order. Because parse reads pairs in order, ?host=x
    // overrides the host taken from the authority.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto& [key, value] : items)
        pairs.append({key, value});
    return pairs;
}

QString quoted(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

} // namespace

std::optional<PostgresConnection> PostgresConnection::parse(const QString& text, QString* error)
{
    const QString trimmed = text.trimmed();
    // Empty or blank text goes to keywordPairs, which yields no pairs, so every field keeps its
    // default.
    const auto pairs = isUrl(trimmed) ? urlPairs(trimmed, error) : keywordPairs(trimmed, error);
    if (!pairs)
        return std::nullopt;
    PostgresConnection connection;
    for (const auto& [key, value] : *pairs) {
        if (key == u"host" || key == u"hostaddr") {
            connection.host = value;
        } else if (key == u"port") {
            // A port that is not a whole number fails the whole parse rather than being dropped.
            bool ok = false;
            connection.port = value.toInt(&ok);
            if (!ok) {
                if (error)
                    *error = Texts::tr("la porta \"%1\" non è un numero").arg(value);
                return std::nullopt;
            }
        } else if (key == u"dbname") {
            connection.dbname = value;
        } else if (key == u"user") {
            connection.user = value;
        } else if (key == u"password") {
            connection.password = value;
        } else {
            connection.setOption(key, value);
        }
    }
    return connection;
}

// A linear search in insertion order. An absent key gives an empty string, the same as a key set
// to an empty value.
QString PostgresConnection::option(const QString& key) const
{
    for (const auto& [name, value] : options) {
        if (name == key)
            return value;
    }
    return QString();
}

void PostgresConnection::setOption(const QString& key, const QString& value)
{
    for (auto& [name, old] : options) {
        if (name == key) {
            old = value;
            return;
        }
    }
    options.append({key, value});
}

QString PostgresConnection::toString() const
{
    // The fields come first in a fixed order, then the options as stored. Empty fields and a port
    // of -1 are left out, so libpq applies its own defaults for them.
    QStringList parts;
    if (!host.isEmpty())
        parts.append(QStringLiteral("host=") + quoted(host));
    if (port >= 0)
        parts.append(QStringLiteral("port=%1").arg(port));
    if (!dbname.isEmpty())
        parts.append(QStringLiteral("dbname=") + quoted(dbname));
    if (!user.isEmpty())
        parts.append(QStringLiteral("user=") + quoted(user));
    if (!password.isEmpty())
        parts.append(QStringLiteral("password=") + quoted(password));
    for (const auto& [key, value] : options)
        parts.append(key + u'=' + quoted(value));
    return parts.join(u' ');
}

QString PostgresConnection::describe() const
{
    QString text = user.isEmpty() ? QString() : user + u'@';
    // An empty host means libpq's local default. The password is never part of this text.
    text += host.isEmpty() ? QStringLiteral("(local)") : host;
    if (port >= 0)
        text += u':' + QString::number(port);
    if (!dbname.isEmpty())
        text += u'/' + dbname;
    return text;
}

QSqlDatabase PostgresConnection::open(const QString& connectionName) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(host);
    if (port >= 0)
        db.setPort(port);
    db.setDatabaseName(dbname);
    db.setUserName(user);
    db.setPassword(password);
    // The driver joins these with ";" and hands them on to libpq as written.
    QStringList extra;
    for (const auto& [key, value] : options)
        extra.append(key + u'=' + quoted(value));
    // Unless the text chose a connect timeout, ten seconds is added, so an unreachable server
    // fails in bounded time.
    if (option(QStringLiteral("connect_timeout")).isEmpty())
        extra.append(QStringLiteral("connect_timeout=10"));
    db.setConnectOptions(extra.join(u';'));
    if (!db.open()) {
        // The error text is copied first. Then this handle is dropped before removeDatabase, since
        // Qt warns about a name removed while a handle to it still exists.
        const QString error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        // The message names the server through describe(), which leaves out the password.
        throw StoreError(Texts::tr("Impossibile raggiungere il server PostgreSQL %1: %2")
                             .arg(describe(), error.trimmed()));
    }
    // The server's notices and warnings (such as the one it sends to every session when it is
    // shut down at once) would reach the terminal through the client library, and carry
    // nothing the staff can act on: errors alone come back, inside the failures that they end.
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = error"));
    // Amounts come back as exact decimal text, never through binary floating point.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return db;
}

} // namespace kestrin
