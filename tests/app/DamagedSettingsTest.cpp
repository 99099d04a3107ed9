#include "KestrinProcess.h"
#include "support/DemoHotelTest.h"

#include <QDir>
#include <functional>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// One way the settings of a working folder can be damaged, and what the one line about it
// must name.
struct DamagedSettings
{
    const char* name;
    const char* file;    // written over the demo hotel's
    const char* content; // {ota} and {service} stand for the simulator's addresses; null: none
    const char* named;   // the file, key and value the line names
};

void PrintTo(const DamagedSettings& c, std::ostream* os)
{
    *os << c.name;
}

const char* const GoodIni = "[BookingEngine]\nOtaBaseUrl={ota}\nTimeoutSeconds=10\n";
const char* const GoodParam = " 1 \r\n{service}\r\n443\r\n/wbservices/\r\ndemo\r\ndemo\r\nH1\r\n"
                              "DEMO\r\nBB\r\n1\r\n";

const DamagedSettings Cases[] = {
    {"UnknownBackend", "Kestrin.ini", "[Database]\nBackend=postgres\n",
     "Kestrin.ini: Database/Backend = \"postgres\" is not one of: sqlite, postgresql"},
    {"PostgresWithoutConnection", "Kestrin.ini", "[Database]\nBackend=postgresql\n",
     "Kestrin.ini: Database/Connection = \"\" is empty"},
    {"TimeoutNotANumber", "Kestrin.ini", "[BookingEngine]\nTimeoutSeconds=soon\n",
     "Kestrin.ini: BookingEngine/TimeoutSeconds = \"soon\" is not a whole number above 0"},
    {"NegativeLockTimeout", "Kestrin.ini", "[Database]\nLockTimeoutSeconds=-4\n",
     "Kestrin.ini: Database/LockTimeoutSeconds = \"-4\""},
    {"OtaAddressNotAnAddress", "Kestrin.ini", "[BookingEngine]\nOtaBaseUrl=ota server\n",
     "Kestrin.ini: BookingEngine/OtaBaseUrl = \"ota server\""},
    {"UnknownRunMode", "Kestrin.ini", "[Run]\nNewReservations=maybe\n",
     "Kestrin.ini: Run/NewReservations = \"maybe\" is not one of: ask, leave"},
    {"UnknownLanguage", "Kestrin.ini", "[General]\nLanguage=fr\n",
     "Kestrin.ini: General/Language = \"fr\" is not one of: it, en"},
    {"IniNotIni", "Kestrin.ini", "[BookingEngine\nTimeoutSeconds=5\n",
     "Kestrin.ini cannot be read"},
    {"ParamMissing", "KestrinParam.txt", nullptr, "KestrinParam.txt cannot be read"},
    {"ParamIsAFolder", "KestrinParam.txt/", nullptr, "KestrinParam.txt cannot be read"},
    {"ParamCutShort", "KestrinParam.txt", " 1 \r\n{service}\r\n443\r\n",
     "KestrinParam.txt has 3 lines instead of 10"},
    {"ParamGarbage", "KestrinParam.txt", "\x01\xff\xfe garbage",
     "KestrinParam.txt has 1 lines instead of 10"},
    {"EmptyHotelCode", "KestrinParam.txt",
     " 1 \r\n{service}\r\n443\r\n/wbservices/\r\ndemo\r\ndemo\r\n  \r\nDEMO\r\nBB\r\n1\r\n",
     "KestrinParam.txt: line 7 (\"Hotel ID\") = \"  \" is empty"},
    {"AddressWithoutScheme", "KestrinParam.txt",
     " 1 \r\n127.0.0.1/ota/\r\n443\r\n/wbservices/\r\ndemo\r\ndemo\r\nH1\r\nDEMO\r\nBB\r\n1\r\n",
     "KestrinParam.txt: line 2 (\"Host name\") = \"127.0.0.1/ota/\" is not an http or https "
     "address"},
    {"ChargeCodeTooLarge", "KestrinParam.txt",
     " 1 \r\n{service}\r\n443\r\n/wbservices/\r\ndemo\r\ndemo\r\nH1\r\nDEMO\r\nBB\r\n99999\r\n",
     "KestrinParam.txt: line 10 (\"Cod. Add.\") = \"99999\""},
};

class DamagedSettingsTest : public DemoHotelTest,
                            public ::testing::WithParamInterface<DamagedSettings>
{
protected:
    QString withAddresses(const char* text) const
    {
        return QString::fromLatin1(text)
            .replace(QStringLiteral("{ota}"), simulator.httpUrl(QString()))
            .replace(QStringLiteral("{service}"), simulator.httpUrl(QStringLiteral("/ota/")));
    }

    void damage(const DamagedSettings& c)
    {
        writeFile(QStringLiteral("Kestrin.ini"), withAddresses(GoodIni).toLatin1());
        writeFile(QStringLiteral("KestrinParam.txt"), withAddresses(GoodParam).toLatin1());
        const QString file = QString::fromLatin1(c.file);
        if (file.endsWith(u'/')) {
            QFile::remove(path(file.chopped(1)));
            ASSERT_TRUE(QDir(workDir()).mkdir(file.chopped(1)));
        } else if (!c.content) {
            ASSERT_TRUE(QFile::remove(path(file)));
        } else if (file == u"Kestrin.ini" && !QString::fromLatin1(c.content).contains(u'{')) {
            // Added to the good keys, so that only the damaged one can be the cause.
            const QByteArray content(c.content);
            writeFile(file, content.startsWith("[BookingEngine\n")
                                ? content
                                : withAddresses(GoodIni).toLatin1() + content);
        } else {
            writeFile(file, withAddresses(c.content).toLatin1());
        }
    }

    QStringList files() const
    {
        QStringList names;
        for (const QFileInfo& info :
             QDir(workDir()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            names += info.fileName() + u' ' + QString::number(info.size()) + u' ' +
                     info.lastModified().toString(Qt::ISODateWithMs);
        return names;
    }
};

} // namespace

// Nothing is downloaded or written: the simulator sees no request, no file of the folder
// changes, and the one line on standard error names the file, the key and the value.
TEST_P(DamagedSettingsTest, OneLineNamesItAndNothingIsDownloadedOrWritten)
{
    const DamagedSettings& c = GetParam();
    damage(c);
    if (HasFatalFailure())
        return;
    const QStringList before = files();
    for (const char* command : {"download", "rooms", "run"}) {
        QStringList arguments{QString::fromLatin1(command), QStringLiteral("--workdir"), workDir()};
        if (arguments.first() == u"run")
            arguments << QStringLiteral("--now");
        const KestrinRun run = KestrinProcess(workDir(), Display::None).run(arguments);
        EXPECT_EQ(run.status, 3) << command << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.firstLine().contains(QString::fromLatin1(c.named)))
            << command << ": " << run.firstLine().toStdString();
        EXPECT_TRUE(run.firstLine().contains(QDir::toNativeSeparators(workDir())));
    }
    // Kestrin.ini chooses the store: the window names the problem (on standard error, then in
    // a message box, which the test does not wait for) and prepares nothing.
    if (KestrinProcess::hasWindow() && QString::fromLatin1(c.file) == u"Kestrin.ini") {
        KestrinProcess window(workDir(), Display::Offscreen);
        window.start({QStringLiteral("--workdir"), workDir()});
        const QString said = window.waitForError(QString::fromLatin1(c.named));
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.named))) << said.toStdString();
    }
    EXPECT_TRUE(simulator.requests().isEmpty());
    EXPECT_EQ(files(), before);
}

INSTANTIATE_TEST_SUITE_P(Settings, DamagedSettingsTest, ::testing::ValuesIn(Cases),
                         [](const auto& c) { return std::string(c.param.name); });

namespace {

class SoundSettingsTest : public DemoHotelTest
{
};

} // namespace

// The same folder with sound settings downloads: the cases above fail for their damage alone.
TEST_F(SoundSettingsTest, DownloadAndWarnAboutPlainHttp)
{
    const KestrinRun run =
        KestrinProcess(workDir(), Display::None)
            .run({QStringLiteral("download"), QStringLiteral("--workdir"), workDir()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral(
        "kestrin download: warning: the account password is sent unencrypted to http://")))
        << run.err.toStdString();
    EXPECT_FALSE(simulator.requests().isEmpty());
    // The demo tool wrote the settings file, with the password, for its owner only.
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("KestrinParam.txt"))) &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
}
