#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

namespace kestrin {

// A PostgreSQL connection as libpq describes it, either as "key=value ..." text or as a
// postgresql:// URL, split into the parts QtSql's driver takes separately.
struct PostgresConnection
{
    QString host;
    int port = -1;
    QString dbname;
    QString user;
    QString password;
    QList<std::pair<QString, QString>> options; // every other libpq keyword, in order

    // Empty text gives libpq's defaults (environment, local socket). Fails on text libpq
    // would refuse (unterminated quote, a word without "=", a URL it cannot read).
    static std::optional<PostgresConnection> parse(const QString& text, QString* error = nullptr);
    // "key='value' ..." text that libpq reads back to the same connection.
    QString toString() const;
    QString option(const QString& key) const;
    void setOption(const QString& key, const QString& value);

    // Opens a QtSql connection of that name; throws StoreError naming the server on failure.
    // The password never appears in the message.
    QSqlDatabase open(const QString& connectionName) const;
    // "user@host:port/dbname", for messages.
    QString describe() const;
};

} // namespace kestrin
