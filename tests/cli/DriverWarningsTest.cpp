#include "cli/QtWarnings.h"

#include <gtest/gtest.h>

using namespace kestrin;

namespace {

struct WarningCase
{
    const char* message;
    std::optional<const char*> said; // nothing: not the drivers'; "": dropped
};

// What Qt's database drivers write, and what the staff then read.
TEST(DriverWarningsTest, DriverWarningsBecomeOnePlainLineOrNothing)
{
    const WarningCase cases[] = {
        {"QSqlDatabasePrivate::removeDatabase: connection 'kestrin-postgres-3' is still in use, "
         "all queries will cease to work.",
         ""},
        {"QPSQL: Unable to subscribe to notifications", ""},
        {"QSqlQuery::exec: database not open", ""},
        {"QPSQL: server closed the connection unexpectedly\n\tThis probably means the server "
         "terminated abnormally",
         "la connessione al server del database si è interrotta (server fermato o rete "
         "assente)"},
        {"QNetworkReply: something of the network", std::nullopt},
        {"a line of our own", std::nullopt},
    };
    for (const WarningCase& c : cases) {
        const auto plain = DatabaseDriverWarning(QString::fromUtf8(c.message));
        ASSERT_EQ(plain.has_value(), c.said.has_value()) << c.message;
        if (plain) {
            EXPECT_EQ(*plain, QString::fromUtf8(*c.said)) << c.message;
        }
    }
}

} // namespace
