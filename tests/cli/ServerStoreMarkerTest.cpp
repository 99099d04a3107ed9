// A working folder whose books are on a PostgreSQL server: its marker names the store kept
// there, so that a database that went missing, was emptied or holds another store stops every
// command instead of being filled anew, while two folders may share one database.
#include "KestrinProcess.h"
#include "store/PostgresConnection.h"
#include "store/StoreError.h"
#include "store/StoreMarker.h"
#include "support/TempWorkDir.h"
#include "tools/demohotel/DemoHotel.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <functional>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// The test server trusts every local connection, so the password is never checked; it is here
// to show that no message carries it.
const QString Password = QStringLiteral("s3cret-Pw");

class ServerStoreMarkerTest : public TempWorkDirTest
{
public:
    void SetUp() override
    {
        TempWorkDirTest::SetUp();
        if (IsSkipped())
            return;
        const auto server = postgresConfig();
        if (!server)
            GTEST_SKIP() << "PostgreSQL is not available: " << postgresUnavailable().toStdString();
        store = *server;
        auto connection = PostgresConnection::parse(store.connection);
        ASSERT_TRUE(connection);
        connection->password = Password;
        store.connection = connection->toString();
        database = connection->dbname;
        writeStoreSettings(workDir(), store);
        DemoHotelOptions options;
        options.workDir = workDir();
        options.rooms = 8;
        options.reservations = 10;
        options.fillAvailability = false;
        FillDemoHotel(options);
    }

    QString folder(const QString& name) const
    {
        const QString made = path(name);
        EXPECT_TRUE(QDir().mkpath(made));
        writeStoreSettings(made, store);
        return made;
    }

    KestrinRun kestrin(const QStringList& arguments, const QString& folder = QString()) const
    {
        const QString in = folder.isEmpty() ? workDir() : folder;
        return KestrinProcess(in, Display::None)
            .run(QStringList(arguments) << QStringLiteral("--workdir") << in);
    }

    // One statement on the server, in the store's database or, with `maintenance`, beside it.
    void onServer(const QString& sql, bool maintenance = false) const
    {
        auto connection = PostgresConnection::parse(store.connection);
        ASSERT_TRUE(connection);
        if (maintenance)
            connection->dbname = QStringLiteral("postgres");
        const QString name = QStringLiteral("server-marker-test");
        {
            QSqlDatabase db = connection->open(name);
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // The number of Kestrin's tables in the store's database.
    int kestrinTables() const
    {
        auto connection = PostgresConnection::parse(store.connection);
        const QString name = QStringLiteral("server-marker-count");
        int count = -1;
        {
            QSqlDatabase db = connection->open(name);
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE "
                                          "schemaname = 'Kestrin'")) &&
                query.next())
                count = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(name);
        return count;
    }

    StoreConfig store;
    QString database;
};

TEST_F(ServerStoreMarkerTest, TheMarkerNamesTheStoreKeptOnTheServerAndASecondFolderSharesIt)
{
    const auto marker = StoreMarker::read(workDir(), StoreMarker::Kind::Server);
    ASSERT_TRUE(marker) << "no marker of the server's store";
    EXPECT_FALSE(marker->id.isEmpty());
    EXPECT_TRUE(marker->database.endsWith(u'/' + database)) << marker->database.toStdString();
    EXPECT_FALSE(StoreMarker::read(workDir(), StoreMarker::Kind::File))
        << "a marker of a SQLite file that was never made";
    EXPECT_FALSE(readFile(StoreMarker::fileName()).contains(Password.toUtf8()));

    // A second workstation's folder on the same database works, and names the same store.
    const QString second = folder(QStringLiteral("second"));
    for (const QString& in : {second, workDir()}) {
        const KestrinRun log = kestrin({QStringLiteral("log")}, in);
        EXPECT_EQ(log.status, 0) << in.toStdString() << "\n" << log.err.toStdString();
    }
    const auto shared = StoreMarker::read(second, StoreMarker::Kind::Server);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->id, marker->id);
}

// The password reaches pg_dump through its environment: a command line is visible to every user
// of the machine (ps). pg_dump is the real one, behind a script that notes what it was given.
TEST_F(ServerStoreMarkerTest, ABackupGivesPgDumpThePasswordOutsideItsCommandLine)
{
    const QString real = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (real.isEmpty())
        GTEST_SKIP() << "pg_dump is not installed";
    const QString bin = path(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    writeFile(QStringLiteral("bin/pg_dump"),
              QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nprintf '%s' "
                             "\"${PGPASSWORD-}\" > '%2'\nexec '%3' \"$@\"\n")
                  .arg(path(QStringLiteral("arguments")), path(QStringLiteral("password")), real)
                  .toUtf8());
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("bin/pg_dump")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    KestrinProcess process(workDir(), Display::None);
    process.setEnvironment(QStringLiteral("PATH"),
                           bin + u':' + qEnvironmentVariable("PATH", QStringLiteral("/usr/bin")));
    const QString copy = path(QStringLiteral("copy.dump"));
    const KestrinRun backup =
        process.run({QStringLiteral("backup"), copy, QStringLiteral("--workdir"), workDir()});
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    EXPECT_TRUE(readFile(QStringLiteral("copy.dump")).startsWith("PGDMP")) << "not a dump";
    const QByteArray arguments = readFile(QStringLiteral("arguments"));
    EXPECT_TRUE(arguments.contains(database.toUtf8())) << arguments.toStdString();
    EXPECT_FALSE(arguments.contains(Password.toUtf8())) << arguments.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("password")), Password.toUtf8());
    EXPECT_FALSE((backup.out + backup.err).contains(Password));
}

// How the store on the server went, and what every command then says.
struct ServerLoss
{
    const char* name;
    std::function<void(ServerStoreMarkerTest&)> loss;
    const char* said;
};

void PrintTo(const ServerLoss& loss, std::ostream* os)
{
    *os << loss.name;
}

class ServerLossTest : public ServerStoreMarkerTest,
                       public ::testing::WithParamInterface<ServerLoss>
{
};

const ServerLoss ServerLosses[] = {
    {"Dropped",
     [](ServerStoreMarkerTest& test) {
         test.onServer(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(test.database),
                       true);
     },
     "manca sul server"},
    {"Emptied",
     [](ServerStoreMarkerTest& test) {
         test.onServer(QStringLiteral("DROP SCHEMA \"Kestrin\" CASCADE"));
     },
     "non contiene l'archivio"},
    // Kestrin's database made anew from another working folder: another store, another id.
    {"Rebuilt",
     [](ServerStoreMarkerTest& test) {
         test.onServer(QStringLiteral("DROP SCHEMA \"Kestrin\" CASCADE"));
         const QString other = test.folder(QStringLiteral("other"));
         const KestrinRun made =
             test.kestrin({QStringLiteral("upgrade-schema"), QStringLiteral("--schema"),
                           QStringLiteral(KESTRIN_SCHEMA_DIR "/KESTRIN.DBT")},
                          other);
         ASSERT_EQ(made.status, 0) << made.err.toStdString();
         ASSERT_EQ(test.kestrin({QStringLiteral("log")}, other).status, 0);
     },
     "contiene un altro archivio"},
};

// No command and no service start fills a database in its place: each names the database
// (never its password) and how to put a copy back, with the status the service unit does not
// restart on.
TEST_P(ServerLossTest, EveryCommandStopsNamingTheDatabase)
{
    const auto before = StoreMarker::read(workDir(), StoreMarker::Kind::Server);
    ASSERT_TRUE(before);
    GetParam().loss(*this);
    if (HasFatalFailure())
        return;
    writeFile(QStringLiteral("answer.xml"), "<OTA_HotelResNotifRQ/>");
    for (const QStringList& command :
         QList<QStringList>{{QStringLiteral("log")},
                            {QStringLiteral("pending")},
                            {QStringLiteral("check")},
                            {QStringLiteral("intake"), path(QStringLiteral("answer.xml"))},
                            {QStringLiteral("upgrade-schema")},
                            {QStringLiteral("run"), QStringLiteral("--now")}}) {
        const KestrinRun run = kestrin(command);
        const std::string said = command.join(u' ').toStdString() + "\n" + run.err.toStdString();
        EXPECT_EQ(run.status, 5) << said;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().said))) << said;
        EXPECT_TRUE(run.err.contains(u'/' + database)) << said;
        EXPECT_TRUE(run.err.contains(QStringLiteral("pg_restore")) ||
                    run.err.contains(QStringLiteral("Kestrin.ini")))
            << said;
        EXPECT_FALSE((run.out + run.err).contains(Password)) << said;
    }
    const auto after = StoreMarker::read(workDir(), StoreMarker::Kind::Server);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->id, before->id) << "the marker was renewed";
    if (GetParam().name == std::string("Emptied")) {
        EXPECT_EQ(kestrinTables(), 0) << "a new store was made in the emptied database";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerLossTest, ::testing::ValuesIn(ServerLosses),
                         [](const auto& param) { return std::string(param.param.name); });

// A server that cannot be reached is the command's own failure, not a lost store: status 1,
// which the service unit restarts on.
TEST_F(ServerStoreMarkerTest, AServerOutOfReachIsNoLostStore)
{
    auto connection = PostgresConnection::parse(store.connection);
    connection->port = 9; // nothing listens there
    StoreConfig away = store;
    away.connection = connection->toString();
    writeStoreSettings(workDir(), away);
    const KestrinRun run = kestrin({QStringLiteral("log")});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u'/' + database)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(Password)) << run.err.toStdString();
}

} // namespace
