#include "KestrinProcess.h"
#include "support/DemoHotelTest.h"

#include <QDir>
#include <algorithm>
#include <cstring>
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
    const char* named;   // the file, key and value the line names, and why (UTF-8)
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
     "Kestrin.ini: Database/Backend = \"postgres\" non è tra i valori ammessi: sqlite, postgresql"},
    {"PostgresWithoutConnection", "Kestrin.ini", "[Database]\nBackend=postgresql\n",
     "Kestrin.ini: Database/Connection = \"\" è vuoto"},
    {"TimeoutNotANumber", "Kestrin.ini", "[BookingEngine]\nTimeoutSeconds=soon\n",
     "Kestrin.ini: BookingEngine/TimeoutSeconds = \"soon\" non è un numero intero maggiore di 0"},
    {"NegativeLockTimeout", "Kestrin.ini", "[Database]\nLockTimeoutSeconds=-4\n",
     "Kestrin.ini: Database/LockTimeoutSeconds = \"-4\""},
    {"OtaAddressNotAnAddress", "Kestrin.ini", "[BookingEngine]\nOtaBaseUrl=ota server\n",
     "Kestrin.ini: BookingEngine/OtaBaseUrl = \"ota server\""},
    {"UnknownRunMode", "Kestrin.ini", "[Run]\nNewReservations=maybe\n",
     "Kestrin.ini: Run/NewReservations = \"maybe\" non è tra i valori ammessi: ask, leave"},
    {"UnknownLanguage", "Kestrin.ini", "[General]\nLanguage=fr\n",
     "Kestrin.ini: General/Language = \"fr\" non è tra i valori ammessi: it, en"},
    {"IniNotIni", "Kestrin.ini", "[BookingEngine\nTimeoutSeconds=5\n",
     "Kestrin.ini non si può leggere"},
    {"ParamMissing", "KestrinParam.txt", nullptr, "KestrinParam.txt non si può leggere"},
    {"ParamIsAFolder", "KestrinParam.txt/", nullptr, "KestrinParam.txt non si può leggere"},
    {"ParamCutShort", "KestrinParam.txt", " 1 \r\n{service}\r\n443\r\n",
     "KestrinParam.txt dovrebbe avere 10 righe, ne ha 3"},
    {"ParamGarbage", "KestrinParam.txt", "\x01\xff\xfe garbage",
     "KestrinParam.txt dovrebbe avere 10 righe, ne ha 1"},
    {"EmptyHotelCode", "KestrinParam.txt",
     " 1 \r\n{service}\r\n443\r\n/wbservices/\r\ndemo\r\ndemo\r\n  \r\nDEMO\r\nBB\r\n1\r\n",
     "KestrinParam.txt: riga 7 (\"Hotel ID\") = \"  \" è vuota"},
    {"AddressWithoutScheme", "KestrinParam.txt",
     " 1 \r\n127.0.0.1/ota/\r\n443\r\n/wbservices/\r\ndemo\r\ndemo\r\nH1\r\nDEMO\r\nBB\r\n1\r\n",
     "KestrinParam.txt: riga 2 (\"Host name\") = \"127.0.0.1/ota/\" non è un indirizzo http o "
     "https"},
    {"ChargeCodeTooLarge", "KestrinParam.txt",
     " 1 \r\n{service}\r\n443\r\n/wbservices/\r\ndemo\r\ndemo\r\nH1\r\nDEMO\r\nBB\r\n99999\r\n",
     "KestrinParam.txt: riga 10 (\"Cod. Add.\") = \"99999\" non è un numero intero"},
};

const DamagedSettings& damageNamed(const char* name)
{
    const auto* found = std::find_if(std::begin(Cases), std::end(Cases),
                                     [&](const auto& c) { return std::strcmp(c.name, name) == 0; });
    Q_ASSERT(found != std::end(Cases));
    return *found;
}

// The demo hotel's folder, its settings damaged on demand.
class SettingsFolderTest : public DemoHotelTest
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

    QStringList in(QStringList arguments) const
    {
        return arguments << QStringLiteral("--workdir") << workDir();
    }
};

class DamagedSettingsTest : public SettingsFolderTest,
                            public ::testing::WithParamInterface<DamagedSettings>
{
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
        EXPECT_TRUE(run.firstLine().contains(QString::fromUtf8(c.named)))
            << command << ": " << run.firstLine().toStdString();
        EXPECT_TRUE(run.firstLine().contains(QDir::toNativeSeparators(workDir())));
    }
    // Kestrin.ini chooses the store: the window names the problem (on standard error, then in
    // a message box, which the test does not wait for) and prepares nothing.
    if (KestrinProcess::hasWindow() && QString::fromLatin1(c.file) == u"Kestrin.ini") {
        KestrinProcess window(workDir(), Display::Offscreen);
        window.start({QStringLiteral("--workdir"), workDir()});
        const QString said = window.waitForError(QString::fromUtf8(c.named));
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.named))) << said.toStdString();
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
        "kestrin download: attenzione: la password dell'account viaggia in chiaro verso http://")))
        << run.err.toStdString();
    EXPECT_FALSE(simulator.requests().isEmpty());
    // The demo tool wrote the settings file, with the password, for its owner and the hotel's
    // group (the service and the desks) to read, and for nobody else.
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("KestrinParam.txt"))) &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                   QFileDevice::WriteOther),
              QFileDevice::ReadGroup);
}

namespace {

// A line of the cases above, or the one about a folder in use, for staff who read English.
struct EnglishLine
{
    const char* name;
    const char* damage;  // a case above; null: sound settings, another Kestrin holds the folder
    const char* locale;  // LC_ALL of the program
    bool iniSaysEnglish; // General/Language=en added to Kestrin.ini
    const char* said;    // in the first line
};

void PrintTo(const EnglishLine& c, std::ostream* os)
{
    *os << c.name;
}

const EnglishLine EnglishLines[] = {
    // Kestrin.ini names the language and is damaged itself: its line still reads English.
    {"IniProblemWithLanguageInIni", "UnknownBackend", "C.UTF-8", true,
     "Kestrin.ini: Database/Backend = \"postgres\" is not one of: sqlite, postgresql"},
    {"IniNotIniOnEnglishSystem", "IniNotIni", "en_US.UTF-8", false,
     "Kestrin.ini cannot be read: it is not in the INI format"},
    {"ParamProblemWithLanguageInIni", "EmptyHotelCode", "C.UTF-8", true,
     "KestrinParam.txt: line 7 (\"Hotel ID\") = \"  \" is empty: the booking engine needs the "
     "hotel's code"},
    {"ParamCutShortOnEnglishSystem", "ParamCutShort", "en_GB.UTF-8", false,
     "KestrinParam.txt should have 10 lines but has 3"},
    {"FolderInUseWithLanguageInIni", nullptr, "C.UTF-8", true,
     "is in use by another Kestrin: process "},
    {"FolderInUseOnEnglishSystem", nullptr, "en_US.UTF-8", false,
     "is in use by another Kestrin: process "},
};

class EnglishLinesTest : public SettingsFolderTest,
                         public ::testing::WithParamInterface<EnglishLine>
{
};

} // namespace

// The lines about the settings and about a folder in use read in the staff's language on the
// command line (and those about Kestrin.ini in the window), whether Kestrin.ini or the system's
// locale chooses it.
TEST_P(EnglishLinesTest, SettingsAndFolderLinesReadEnglish)
{
    const EnglishLine& c = GetParam();
    KestrinProcess holder(workDir(), Display::None);
    if (c.damage) {
        damage(damageNamed(c.damage));
    } else {
        holder.start(in({QStringLiteral("run")}));
        const QString said = holder.waitForError(QStringLiteral("Kestrin lavora in"));
        ASSERT_TRUE(said.contains(QStringLiteral("Kestrin lavora in"))) << said.toStdString();
    }
    if (HasFatalFailure())
        return;
    if (c.iniSaysEnglish) {
        QFile ini(path(QStringLiteral("Kestrin.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[General]\nLanguage=en\n");
    }
    const QString said = QString::fromUtf8(c.said);
    const QString heldBy = c.damage ? QString() : QString::number(holder.pid());
    for (const QStringList& command :
         {QStringList{QStringLiteral("download")},
          QStringList{QStringLiteral("run"), QStringLiteral("--now")}}) {
        KestrinProcess process(workDir(), Display::None);
        process.setEnvironment(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
        const KestrinRun run = process.run(in(command));
        EXPECT_EQ(run.status, c.damage ? 3 : 4) << run.err.toStdString();
        // After the warning about plain http, where the folder's settings are sound.
        const QString last = run.err.trimmed().section(u'\n', -1);
        EXPECT_TRUE(last.contains(said) && last.contains(heldBy) &&
                    last.contains(QDir::toNativeSeparators(workDir())))
            << command.first().toStdString() << ": " << run.err.toStdString();
    }
    // The window says the line about Kestrin.ini on standard error too. (Beside a Kestrin that
    // holds the download lock the window opens with its schedule off: see ServiceRunTest.)
    if (KestrinProcess::hasWindow() && c.damage && said.startsWith(u"Kestrin.ini")) {
        KestrinProcess window(workDir(), Display::Offscreen);
        window.setEnvironment(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
        window.start(in({}));
        const QString shown = window.waitForError(said);
        EXPECT_TRUE(shown.contains(said) && shown.contains(heldBy)) << shown.toStdString();
    }
    EXPECT_TRUE(simulator.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, EnglishLinesTest, ::testing::ValuesIn(EnglishLines),
                         [](const auto& c) { return std::string(c.param.name); });
