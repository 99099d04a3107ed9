/*
 * Checks how KestrinIni::read turns Kestrin.ini in a temporary work folder into settings. A
 * missing file, or one that is damaged anywhere, gives every default. Each key is read, with
 * relative paths resolved against the folder, and numbers that are zero, negative or not numbers
 * fall back to their defaults. A value outside the accepted set keeps the default and adds one
 * entry to problems naming the file, the key and the value. storeConfigFor is checked alongside,
 * since it reads the database keys of the same file.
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
    // The null entry must stay first: nothing is written for it, so it is the only case that runs
    // before any file exists.
    const QByteArray files[] = {
        QByteArray(),                                   // no file at all
        QByteArray("\xff\xfe\x00[\x01garbage\n=\n[[["), // damaged
        // Readable keys in a file that is damaged further on are not trusted either.
        QByteArray("[BookingEngine]\nTimeoutSeconds=5\ngarbage line\n"),
        QByteArray("[Database]\nBackend=postgresql\n[BookingEngine\n"),
    };
    for (const QByteArray& bytes : files) {
        // A null array writes nothing; the later entries each overwrite the previous file.
        if (!bytes.isNull())
            writeFile(QStringLiteral("Kestrin.ini"), bytes);
        const KestrinIni ini = KestrinIni::read(workDir());
        // Every field must hold its default for every entry, including files whose first lines
        // would parse on their own.
        EXPECT_EQ(ini.OtaBaseUrl, QStringLiteral("https://ota.velmora.example"));
        EXPECT_EQ(ini.TimeoutSeconds, 60);
        EXPECT_EQ(ini.CaCertificates, QString());
        EXPECT_EQ(ini.InventoryApiKey, QStringLiteral("kovrat-Hq4TzLw8PnXe2a"));
        EXPECT_EQ(ini.PrintProgram, QStringLiteral("stampe2.exe"));
        EXPECT_EQ(ini.DatabaseBackend, QStringLiteral("sqlite"));
        EXPECT_EQ(ini.DatabaseConnection, QString());
        EXPECT_EQ(ini.LockTimeoutSeconds, 10);
        // The store settings fall back in the same way, to the SQLite backend.
        EXPECT_EQ(storeConfigFor(workDir()).backend, StoreConfig::Backend::Sqlite);
    }
}

TEST_F(KestrinIniTest, ReadsEveryKeyAndDropsUnusableNumbers)
{
    // Backend is written in mixed case and still maps to Postgres, and the quoted Connection value
    // loses its quotes.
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
    // A relative certificate path is resolved against the work folder.
    EXPECT_EQ(ini.CaCertificates, QDir(workDir()).filePath(QStringLiteral("certs/test-ca.pem")));
    EXPECT_EQ(ini.InventoryApiKey, QStringLiteral("abcdef-0123456789ABCD"));
    EXPECT_EQ(ini.PrintProgram, QStringLiteral("/usr/local/bin/stampe"));
    const StoreConfig store = storeConfigFor(workDir());
    EXPECT_EQ(store.backend, StoreConfig::Backend::Postgres);
    EXPECT_EQ(store.connection, QStringLiteral("host=db dbname=kestrin"));
    EXPECT_EQ(store.lockTimeoutSeconds, 3);
    EXPECT_EQ(store.workDir, workDir());

    // The empty value falls back as well; each iteration writes a new file with the same value for
    // both keys.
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
        // ASSERT rather than EXPECT, so first() below is never called on an empty list.
        ASSERT_EQ(ini.problems.size(), c.reported ? 1 : 0) << c.file;
        if (c.reported) {
            EXPECT_TRUE(ini.problems.first().contains(u"Kestrin.ini: General/Language = \""))
                << ini.problems.first().toStdString();
            EXPECT_TRUE(ini.problems.first().endsWith(u"non è tra i valori ammessi: it, en"));
        }
    }
}

TEST_F(KestrinIniTest, ProtocolAndAlpineBitsKeysAreReadAndCheckedLikeTheOthers)
{
    {
        // Read before any file is written, so every protocol key shows its default.
        const KestrinIni defaults = KestrinIni::read(workDir());
        EXPECT_EQ(defaults.Protocol, KestrinIni::EngineProtocol::Velmora);
        EXPECT_EQ(defaults.AlpineBits.Version, u"2022-10");
        // The default client ID is built from the version text fixed at build time.
        EXPECT_EQ(defaults.AlpineBits.ClientID, u"Kestrin/" KESTRIN_VERSION_TEXT);
        EXPECT_EQ(defaults.AlpineBits.HorizonDays, 365);
        EXPECT_TRUE(defaults.AlpineBits.Push);
        EXPECT_TRUE(defaults.AlpineBits.Reserve.isEmpty());
    }
    // The protocol value has blanks and mixed case, Push is upper case, and Reserve has a blank
    // after a comma and a zero count; all of these are accepted.
    writeFile(QStringLiteral("Kestrin.ini"), "[BookingEngine]\nProtocol = AlpineBits\n"
                                             "[AlpineBits]\nVersion=2022-10\n"
                                             "ClientID=Hotel Alpina desk 2\nHorizonDays=90\n"
                                             "Push=OFF\nReserve=DBL:1, SUI:0,FAM4:2\n");
    const KestrinIni ini = KestrinIni::read(workDir());
    EXPECT_TRUE(ini.problems.isEmpty()) << ini.problems.join(u'\n').toStdString();
    EXPECT_EQ(ini.Protocol, KestrinIni::EngineProtocol::AlpineBits);
    EXPECT_EQ(ini.AlpineBits.ClientID, u"Hotel Alpina desk 2");
    EXPECT_EQ(ini.AlpineBits.HorizonDays, 90);
    EXPECT_FALSE(ini.AlpineBits.Push);
    // The reserve list becomes a map from code to count, with a zero count kept as an entry.
    const QMap<QString, int> reserve{{u"DBL"_qs, 1}, {u"SUI"_qs, 0}, {u"FAM4"_qs, 2}};
    EXPECT_EQ(ini.AlpineBits.Reserve, reserve);

    // Each unusable value: one line naming the file, the key and the value; the default kept.
    const struct
    {
        const char* lines;
        const char16_t* key;
    } refused[] = {
        {"[BookingEngine]\nProtocol=soap\n", u"BookingEngine/Protocol"},
        {"[AlpineBits]\nVersion=2018-10\n", u"AlpineBits/Version"},
        {"[AlpineBits]\nClientID=\"desk\\r\\nX-Injected: 1\"\n", u"AlpineBits/ClientID"},
        {"[AlpineBits]\nHorizonDays=0\n", u"AlpineBits/HorizonDays"},
        {"[AlpineBits]\nPush=maybe\n", u"AlpineBits/Push"},
        {"[AlpineBits]\nReserve=DBL\n", u"AlpineBits/Reserve"},
        {"[AlpineBits]\nReserve=DBL:-1\n", u"AlpineBits/Reserve"},
        {"[AlpineBits]\nReserve=DOUBLE1:1\n", u"AlpineBits/Reserve"},
        {"[AlpineBits]\nReserve=DBL:1,DBL:2\n", u"AlpineBits/Reserve"},
    };
    for (const auto& c : refused) {
        writeFile(QStringLiteral("Kestrin.ini"), c.lines);
        const KestrinIni bad = KestrinIni::read(workDir());
        // Exactly one problem per file; an ASSERT, so first() is never called on an empty list.
        ASSERT_EQ(bad.problems.size(), 1) << c.lines;
        EXPECT_TRUE(bad.problems.first().contains(u"Kestrin.ini: "_qs + QString::fromUtf16(c.key) +
                                                  u" = \""_qs))
            << bad.problems.first().toStdString();
        // The refused key keeps its default, and so does every other field.
        EXPECT_EQ(bad.Protocol, KestrinIni::EngineProtocol::Velmora) << c.lines;
        EXPECT_EQ(bad.AlpineBits.Version, u"2022-10");
        EXPECT_EQ(bad.AlpineBits.ClientID, KestrinIni::AlpineBitsKeys::DefaultClientId());
        EXPECT_EQ(bad.AlpineBits.HorizonDays, 365);
        EXPECT_TRUE(bad.AlpineBits.Push);
        EXPECT_TRUE(bad.AlpineBits.Reserve.isEmpty());
    }
}
