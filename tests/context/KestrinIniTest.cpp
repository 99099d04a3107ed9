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
    EXPECT_EQ(ini.CaCertificates, QDir(workDir()).filePath(QStringLiteral("certs/test-ca.pem")));
    EXPECT_EQ(ini.InventoryApiKey, QStringLiteral("abcdef-0123456789ABCD"));
    EXPECT_EQ(ini.PrintProgram, QStringLiteral("/usr/local/bin/stampe"));
    const StoreConfig store = storeConfigFor(workDir());
    EXPECT_EQ(store.backend, StoreConfig::Backend::Postgres);
    EXPECT_EQ(store.connection, QStringLiteral("host=db dbname=kestrin"));
    EXPECT_EQ(store.lockTimeoutSeconds, 3);
    EXPECT_EQ(store.workDir, workDir());

    for (const char* timeout : {"0", "-4", "soon", ""}) {
        writeFile(QStringLiteral("Kestrin.ini"),
                  QByteArray("[BookingEngine]\nTimeoutSeconds=") + timeout +
                      "\n[Database]\nLockTimeoutSeconds=" + timeout + "\n");
        const KestrinIni fallback = KestrinIni::read(workDir());
        EXPECT_EQ(fallback.TimeoutSeconds, 60) << timeout;
        EXPECT_EQ(fallback.LockTimeoutSeconds, 10) << timeout;
    }
}

TEST_F(KestrinIniTest, LanguageIsItalianEnglishOrTheSystemsAndAnythingElseIsReported)
{
    using Choice = KestrinIni::LanguageChoice;
    const struct
    {
        const char* file;
        Choice choice;
        bool reported;
    } cases[] = {
        {"", Choice::System, false},
        {"[General]\nLanguage=\n", Choice::System, false},
        {"[General]\nLanguage=it\n", Choice::Italian, false},
        {"[General]\nLanguage = EN \n", Choice::English, false},
        {"Language=en\n", Choice::English, false}, // keys before any section are [General]'s
        {"[General]\nLanguage=fr\n", Choice::System, true},
        {"[General]\nLanguage=english\n", Choice::System, true},
        {"[Run]\nLanguage=en\n", Choice::System, false}, // another section's key
    };
    for (const auto& c : cases) {
        writeFile(QStringLiteral("Kestrin.ini"), c.file);
        const KestrinIni ini = KestrinIni::read(workDir());
        EXPECT_EQ(ini.Language, c.choice) << c.file;
        ASSERT_EQ(ini.problems.size(), c.reported ? 1 : 0) << c.file;
        if (c.reported) {
            EXPECT_TRUE(ini.problems.first().contains(u"Kestrin.ini: General/Language = \""))
                << ini.problems.first().toStdString();
            EXPECT_TRUE(ini.problems.first().endsWith(u"non è tra i valori ammessi: it, en"));
        }
    }
}
