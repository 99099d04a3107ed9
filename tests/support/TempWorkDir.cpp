/*
 * Gives each test a temporary folder and a store configuration, SQLite unless KESTRIN_TEST_BACKEND
 * asks for PostgreSQL. PostgreSQL databases are created through the admin connection read from
 * KESTRIN_TEST_PG, listed in m_postgresDatabases and dropped by the destructor. postgresConfig
 * makes the fixture's main database at most once and caches it, while storeConfigIn and
 * copyOfStore make another database on each call. The remaining helpers write the settings file,
 * schema files and raw files into the folder.
 */
#include "support/TempWorkDir.h"

#include "store/PostgresConnection.h"
#include "store/SqliteDriver.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace kestrin::test {

namespace {

const char* const BackendVariable = "KESTRIN_TEST_BACKEND";
const char* const AdminVariable = "KESTRIN_TEST_PG";

// Runs one statement on the admin connection of the test server; "" on success.
QString onAdminConnection(const QString& sql)
{
    QString problem;
    const auto admin = PostgresConnection::parse(qEnvironmentVariable(AdminVariable), &problem);
    if (!admin)
        return QStringLiteral("%1 cannot be read: %2").arg(QLatin1String(AdminVariable), problem);
    PostgresConnection quick = *admin;
    // Sets a 5 s connect timeout only when the admin connection names none, so an unreachable
    // server fails quickly.
    if (quick.option(QStringLiteral("connect_timeout")).isEmpty())
        quick.setOption(QStringLiteral("connect_timeout"), QStringLiteral("5"));
    // The serial gives each opened connection a distinct Qt connection name.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("kestrin-test-admin-%1").arg(serial.fetch_add(1));
    try {
        QSqlDatabase db = quick.open(name);
        QSqlQuery query(db);
        if (!query.exec(sql))
            problem = query.lastError().text();
        // Releases the query and closes the connection before removeDatabase, which expects no
        // handle still using it.
        query = QSqlQuery();
        db.close();
    } catch (const StoreError& e) {
        problem = e.message();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

} // namespace

TempWorkDirTest::TempWorkDirTest()
{
    EXPECT_TRUE(m_dir.isValid());
}

TempWorkDirTest::~TempWorkDirTest()
{
    // Drops every database this fixture made, the main one and any copies.
    for (const QString& database : std::as_const(m_postgresDatabases)) {
        // FORCE ends sessions a failed test may have left open.
        const QString problem = onAdminConnection(
            QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
        if (!problem.isEmpty())
            ADD_FAILURE() << "Cannot drop the test database " << database.toStdString() << ": "
                          << problem.toStdString();
    }
}

void TempWorkDirTest::SetUp()
{
    // Skips the test rather than failing it when PostgreSQL is requested but no database could be
    // made.
    if (usesPostgres() && !postgresConfig())
        GTEST_SKIP() << "PostgreSQL is not available, this run on PostgreSQL is skipped: "
                     << m_postgresProblem.toStdString();
}

bool TempWorkDirTest::usesPostgres()
{
    // Compared without case; unset or any other value means SQLite.
    return qEnvironmentVariable(BackendVariable)
               .compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
}

StoreConfig TempWorkDirTest::sqliteConfig() const
{
    StoreConfig config;
    config.workDir = m_dir.path();
    config.lockTimeoutSeconds = 2;
    return config;
}

std::optional<StoreConfig> TempWorkDirTest::newPostgresStore(const QString& folder) const
{
    if (qEnvironmentVariableIsEmpty(AdminVariable)) {
        m_postgresProblem = QStringLiteral("%1 (the admin connection of a test server) is not "
                                           "set")
                                .arg(QLatin1String(AdminVariable));
        return std::nullopt;
    }
    static std::atomic<int> serial{0};
    // The process id plus a per-process serial keep names distinct across parallel test processes
    // and repeated calls, for example kestrin_test_4711_0.
    const QString name = QStringLiteral("kestrin_test_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(serial.fetch_add(1));
    m_postgresProblem = onAdminConnection(
        QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    if (!m_postgresProblem.isEmpty())
        return std::nullopt;
    // Listed only after creation succeeded, so the destructor drops only databases that exist.
    m_postgresDatabases.append(name);
    // This parse already succeeded inside onAdminConnection, which is why the result is used
    // without a check.
    auto connection = PostgresConnection::parse(qEnvironmentVariable(AdminVariable));
    connection->dbname = name;
    // Starts from the SQLite config so the lock timeout carries over.
    StoreConfig config = sqliteConfig();
    config.workDir = folder;
    config.backend = StoreConfig::Backend::Postgres;
    config.connection = connection->toString();
    return config;
}

std::optional<StoreConfig> TempWorkDirTest::postgresConfig() const
{
    // The attempt is made once even when it fails; later calls return the cached empty result, and
    // m_postgresProblem keeps the reason.
    if (!m_postgresTried) {
        m_postgresTried = true;
        m_postgres = newPostgresStore(m_dir.path());
    }
    return m_postgres;
}

StoreConfig TempWorkDirTest::storeConfig() const
{
    if (!usesPostgres())
        return sqliteConfig();
    if (const auto config = postgresConfig())
        return *config;
    // Records a failure but returns a SQLite config so the test can still run.
    ADD_FAILURE() << "PostgreSQL is not available: " << m_postgresProblem.toStdString();
    return sqliteConfig();
}

StoreConfig TempWorkDirTest::storeConfigIn(const QString& folder) const
{
    QDir().mkpath(folder);
    StoreConfig config = sqliteConfig();
    config.workDir = folder;
    if (!usesPostgres())
        return config;
    // Unlike storeConfig, each call creates a fresh database.
    if (const auto fresh = newPostgresStore(folder))
        return *fresh;
    ADD_FAILURE() << "PostgreSQL is not available: " << m_postgresProblem.toStdString();
    return config;
}

void TempWorkDirTest::writeStoreSettings(const QString& folder,
                                         const std::optional<StoreConfig>& store) const
{
    // Without a store the fixture's own config is used, and an empty folder means the fixture
    // folder.
    const StoreConfig config = store ? *store : storeConfig();
    QSettings ini(
        QDir(folder.isEmpty() ? m_dir.path() : folder).filePath(QStringLiteral("Kestrin.ini")),
        QSettings::IniFormat);
    ini.setValue(QStringLiteral("Database/Backend"),
                 config.backend == StoreConfig::Backend::Postgres ? QStringLiteral("postgresql")
                                                                  : QStringLiteral("sqlite"));
    ini.setValue(QStringLiteral("Database/Connection"), config.connection);
    // Writes the file now, so that status reports any write error.
    ini.sync();
    EXPECT_EQ(ini.status(), QSettings::NoError) << ini.fileName().toStdString();
}

StoreConfig TempWorkDirTest::copyOfStore(const StoreConfig& store, const QString& folder) const
{
    QDir().mkpath(folder);
    StoreConfig copy = store;
    copy.workDir = folder;
    if (store.backend == StoreConfig::Backend::Sqlite) {
        const QFileInfo file(SqliteDriver::storeFilePath(store.workDir));
        // Copies every file whose name starts with the store file's name, hidden ones included.
        for (const QString& name :
             file.dir().entryList({file.fileName() + u'*'}, QDir::Files | QDir::Hidden)) {
            EXPECT_TRUE(QFile::copy(file.dir().filePath(name), QDir(folder).filePath(name)))
                << name.toStdString();
        }
        return copy;
    }
    static std::atomic<int> serial{0};
    auto connection = PostgresConnection::parse(store.connection);
    const QString name = QStringLiteral("kestrin_copy_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(serial.fetch_add(1));
    const QString problem = onAdminConnection(
        QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(name, connection->dbname));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    // Listed only on success, so the destructor never drops a database that was not made.
    if (problem.isEmpty())
        m_postgresDatabases.append(name);
    connection->dbname = name;
    copy.connection = connection->toString();
    return copy;
}

QString TempWorkDirTest::installSchema(const QString& name, const QString& as) const
{
    // Read from the embedded Qt resources under ":/schema/".
    QFile source(QStringLiteral(":/schema/") + name);
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
    // The file is written under `as` when it is given, otherwise under the resource name.
    const QString target = path(as.isEmpty() ? name : as);
    writeFile(as.isEmpty() ? name : as, source.readAll());
    return target;
}

void TempWorkDirTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    file.write(bytes);
}

QByteArray TempWorkDirTest::readFile(const QString& name) const
{
    QFile file(path(name));
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kestrin::test
