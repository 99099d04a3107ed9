/*
 * Checks how KestrinIni::read turns the working folder's Kestrin.ini into settings, and how
 * storeConfigFor derives the store configuration from the same file. A missing or damaged file
 * must yield the default for every key. A sound file sets each key: a relative path is resolved,
 * the backend name is matched regardless of case, and any number that is not above zero falls back
 * to its default.
 */
#include "context/KestrinIni.h"

#include "context/StoreConfigFile.h"
#include "support/TempWorkDir.h"

#include <QDir>

using namespace kestrin;
using kestrin::test::TempWorkDirTest;

namespace {

class KestrinIniTest : public TempWorkDirTest
{
};

} // namespace

TEST_F(KestrinIniTest, MissingOrDamagedFileGivesTheDefaults)
{
    const QByteArray files[] = {
        QByteArray(),                                   // no file at all
        QByteArray("\xff\xfe\x00[\x01garbage\n=\n[[["), // damaged
        // Readable keys in a file that is damaged further on are not trusted either.
        QByteArray("[BookingEngine]\nTimeoutSeconds=5\ngarbage line\n"),
        QByteArray("[Database]\nBackend=postgresql\n[BookingEngine\n"),
    };
    for (const QByteArray& bytes : files) {
        // The null entry comes first and writes nothing, so the folder has no file yet; each later
        // entry overwrites the file the one before it left.
        if (!bytes.isNull())
            writeFile(QStringLiteral("Kestrin.ini"), bytes);
        const KestrinIni ini = KestrinIni::read(workDir());
        EXPECT_EQ(ini.OtaBaseUrl, QStringLiteral("https://ota.velmora.example"));
        EXPECT_EQ(ini.TimeoutSeconds, 60);
        EXPECT_EQ(ini.CaCertificates, QString());
        EXPECT_EQ(ini.InventoryApiKey, QStringLiteral("kovrat-Hq4TzLw8PnXe2a"));
        EXPECT_EQ(ini.PrintProgram, QStringLiteral("stampe2.exe"));
        EXPECT_EQ(ini.DatabaseBackend, QStringLiteral("sqlite"));
        EXPECT_EQ(ini.DatabaseConnection, QString());
        EXPECT_EQ(ini.LockTimeoutSeconds, 10);
        // storeConfigFor reads the same file, so a damaged file also leaves it on the SQLite
        // backend.
        EXPECT_EQ(storeConfigFor(workDir()).backend, StoreConfig::Backend::Sqlite);
    }
}

TEST_F(KestrinIniTest, ReadsEveryKeyAndDropsUnusableNumbers)
{
    writeFile(QStringLiteral("Kestrin.ini"), "[BookingEngine]\n"
                                             "OtaBaseUrl=https://127.0.0.1:8443\n"
                                             "TimeoutSeconds=5\n"
                                             "CaCertificates=certs/test-ca.pem\n"
                                             "[Inventory]\n"
                                             "ApiKey=abcdef-0123456789ABCD\n"
                                             "[Print]\n"
                                             "Program=/usr/local/bin/stampe\n"
                                             "[Database]\n"
                                             "Backend=PostgreSQL\n"
                                             "Connection=\"host=db dbname=kestrin\"\n"
                                             "LockTimeoutSeconds=3\n");
    const KestrinIni ini = KestrinIni::read(workDir());
    EXPECT_EQ(ini.OtaBaseUrl, QStringLiteral("https://127.0.0.1:8443"));
    EXPECT_EQ(ini.TimeoutSeconds, 5);
    // A relative certificate path is resolved against the working folder.
    EXPECT_EQ(ini.CaCertificates, QDir(workDir()).filePath(QStringLiteral("certs/test-ca.pem")));
    EXPECT_EQ(ini.InventoryApiKey, QStringLiteral("abcdef-0123456789ABCD"));
    EXPECT_EQ(ini.PrintProgram, QStringLiteral("/usr/local/bin/stampe"));
    const StoreConfig store = storeConfigFor(workDir());
    // The value PostgreSQL still selects the Postgres backend, so backend names match regardless
    // of case; the quotes around the connection text are not kept.
    EXPECT_EQ(store.backend, StoreConfig::Backend::Postgres);
    EXPECT_EQ(store.connection, QStringLiteral("host=db dbname=kestrin"));
    EXPECT_EQ(store.lockTimeoutSeconds, 3);
    EXPECT_EQ(store.workDir, workDir());

    // Zero, a negative number, a word and an empty value are each refused for both timeouts in one
    // file, which then fall back to 60 and 10.
    for (const char* timeout : {"0", "-4", "soon", ""}) {
        writeFile(QStringLiteral("Kestrin.ini"),
                  QByteArray("[BookingEngine]\nTimeoutSeconds=") + timeout +
                      "\n[Database]\nLockTimeoutSeconds=" + timeout + "\n");
        const KestrinIni fallback = KestrinIni::read(workDir());
        EXPECT_EQ(fallback.TimeoutSeconds, 60) << timeout;
        EXPECT_EQ(fallback.LockTimeoutSeconds, 10) << timeout;
    }
}
