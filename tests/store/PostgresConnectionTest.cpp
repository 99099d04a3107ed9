#include "store/PostgresConnection.h"

#include <gtest/gtest.h>

using namespace kestrin;

namespace {

using Options = QList<std::pair<QString, QString>>;

struct ConnectionCase
{
    QString text;
    QString host;
    int port;
    QString dbname;
    QString user;
    QString password;
    Options options;
};

TEST(PostgresConnection, ReadsKeywordTextAndUrlsAndWritesThemBack)
{
    const QList<ConnectionCase> cases{
        {QStringLiteral("host=127.0.0.1 port=5433 dbname=hotel user=kestrin "
                        "password='s3 cr\\'et\\\\'"),
         QStringLiteral("127.0.0.1"),
         5433,
         QStringLiteral("hotel"),
         QStringLiteral("kestrin"),
         QStringLiteral("s3 cr'et\\"),
         {}},
        {QStringLiteral("  host = db1   sslmode=disable dbname = 'Albergo Sole' "),
         QStringLiteral("db1"),
         -1,
         QStringLiteral("Albergo Sole"),
         QString(),
         QString(),
         {{QStringLiteral("sslmode"), QStringLiteral("disable")}}},
        {QStringLiteral("postgresql://kestrin:p%40ss%20w@db.example:6543/Alberghi"
                        "?sslmode=require&application_name=desk"),
         QStringLiteral("db.example"),
         6543,
         QStringLiteral("Alberghi"),
         QStringLiteral("kestrin"),
         QStringLiteral("p@ss w"),
         {{QStringLiteral("sslmode"), QStringLiteral("require")},
          {QStringLiteral("application_name"), QStringLiteral("desk")}}},
        {QStringLiteral("postgres://localhost/hotel"),
         QStringLiteral("localhost"),
         -1,
         QStringLiteral("hotel"),
         QString(),
         QString(),
         {}},
        {QString(), QString(), -1, QString(), QString(), QString(), {}},
    };
    for (const ConnectionCase& c : cases) {
        const auto parsed = PostgresConnection::parse(c.text);
        ASSERT_TRUE(parsed) << c.text.toStdString();
        EXPECT_EQ(parsed->host, c.host) << c.text.toStdString();
        EXPECT_EQ(parsed->port, c.port) << c.text.toStdString();
        EXPECT_EQ(parsed->dbname, c.dbname) << c.text.toStdString();
        EXPECT_EQ(parsed->user, c.user) << c.text.toStdString();
        EXPECT_EQ(parsed->password, c.password) << c.text.toStdString();
        EXPECT_EQ(parsed->options, c.options) << c.text.toStdString();
        EXPECT_FALSE(!c.password.isEmpty() && parsed->describe().contains(c.password));

        const auto again = PostgresConnection::parse(parsed->toString());
        ASSERT_TRUE(again) << parsed->toString().toStdString();
        EXPECT_EQ(again->toString(), parsed->toString());
        EXPECT_EQ(again->password, c.password);
    }
}

TEST(PostgresConnection, RefusesTextLibpqWouldRefuse)
{
    const QStringList bad{
        QStringLiteral("host"),
        QStringLiteral("host=db password='open"),
        QStringLiteral("port=abc"),
        QStringLiteral("postgresql://db:99999999999/x"),
    };
    for (const QString& text : bad) {
        QString error;
        EXPECT_FALSE(PostgresConnection::parse(text, &error)) << text.toStdString();
        EXPECT_FALSE(error.isEmpty()) << text.toStdString();
    }
}

} // namespace
