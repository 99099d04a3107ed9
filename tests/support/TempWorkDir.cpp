#include "support/TempWorkDir.h"

#include "store/PostgresConnection.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QFile>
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
    if (quick.option(QStringLiteral("connect_timeout")).isEmpty())
        quick.setOption(QStringLiteral("connect_timeout"), QStringLiteral("5"));
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("kestrin-test-admin-%1").arg(serial.fetch_add(1));
    try {
        QSqlDatabase db = quick.open(name);
        QSqlQuery query(db);
        if (!query.exec(sql))
            problem = query.lastError().text();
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
    if (m_postgresDatabase.isEmpty())
        return;
    // FORCE ends sessions a failed test may have left open.
    const QString problem = onAdminConnection(
        QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_postgresDatabase));
    if (!problem.isEmpty())
        ADD_FAILURE() << "Cannot drop the test database " << m_postgresDatabase.toStdString()
                      << ": " << problem.toStdString();
}

void TempWorkDirTest::SetUp()
{
    if (usesPostgres() && !postgresConfig())
        GTEST_SKIP() << "PostgreSQL is not available, this run on PostgreSQL is skipped: "
                     << m_postgresProblem.toStdString();
}

bool TempWorkDirTest::usesPostgres()
{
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

std::optional<StoreConfig> TempWorkDirTest::postgresConfig() const
{
    if (!m_postgresTried) {
        m_postgresTried = true;
        if (qEnvironmentVariableIsEmpty(AdminVariable)) {
            m_postgresProblem = QStringLiteral("%1 (the admin connection of a test server) is "
                                               "not set")
                                    .arg(QLatin1String(AdminVariable));
        } else {
            static std::atomic<int> serial{0};
            const QString name = QStringLiteral("kestrin_test_%1_%2")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(serial.fetch_add(1));
            m_postgresProblem =
                onAdminConnection(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 "
                                                 "ENCODING 'UTF8'")
                                      .arg(name));
            if (m_postgresProblem.isEmpty()) {
                m_postgresDatabase = name;
                auto connection = PostgresConnection::parse(qEnvironmentVariable(AdminVariable));
                connection->dbname = name;
                m_postgresConnection = connection->toString();
            }
        }
    }
    if (m_postgresDatabase.isEmpty())
        return std::nullopt;
    StoreConfig config = sqliteConfig();
    config.backend = StoreConfig::Backend::Postgres;
    config.connection = m_postgresConnection;
    return config;
}

StoreConfig TempWorkDirTest::storeConfig() const
{
    if (!usesPostgres())
        return sqliteConfig();
    if (const auto config = postgresConfig())
        return *config;
    ADD_FAILURE() << "PostgreSQL is not available: " << m_postgresProblem.toStdString();
    return sqliteConfig();
}

QString TempWorkDirTest::installSchema(const QString& name, const QString& as) const
{
    QFile source(QStringLiteral(":/schema/") + name);
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kestrin::test
