#include "cli/QtWarnings.h"

#include <gtest/gtest.h>

using namespace kestrin;

namespace {

struct WarningCase
{
    const char* message;
    bool dropped; // kept off the terminal
};

// What Qt's database drivers write stays off the terminal; every other message goes on. A lost
// connection is said by the failure it brings (see LostServerTest).
TEST(DriverWarningsTest, OnlyTheDriversWarningsAreKeptOffTheTerminal)
{
    const WarningCase cases[] = {
        {"QSqlDatabasePrivate::removeDatabase: connection 'kestrin-postgres-3' is still in use, "
         "all queries will cease to work.",
         true},
        {"QPSQL: Unable to subscribe to notifications", true},
        {"QSqlQuery::exec: database not open", true},
        {"QPSQL: server closed the connection unexpectedly\n\tThis probably means the server "
         "terminated abnormally",
         true},
        {"Unable to free statement: no connection to the server", true},
        {"QNetworkReply: something of the network", false},
        {"a line of our own", false},
        {"the statement could not be freed", false},
    };
    for (const WarningCase& c : cases)
        EXPECT_EQ(IsDatabaseDriverWarning(QString::fromUtf8(c.message)), c.dropped) << c.message;
}

} // namespace
