#include "context/SettingsFile.h"

#include "support/TempWorkDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace kestrin;
using kestrin::test::TempWorkDirTest;

namespace {

const QString FileName = QStringLiteral("KestrinParam.txt");

// The file's permission bits as the system keeps them.
int modeBits(const QString& file)
{
    struct stat info = {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    return int(info.st_mode & 07777);
}

SettingsForm filledForm()
{
    SettingsForm form;
    form.active = true;
    form.fields = {QStringLiteral(" https://inv.example/ws "),
                   QStringLiteral("8443"),
                   QStringLiteral("/wbservices/"),
                   QStringLiteral("hotel"),
                   QStringLiteral("s3cr&t=è"),
                   QStringLiteral("H 42"),
                   QStringLiteral("P1"),
                   QStringLiteral("BB"),
                   QStringLiteral("12ab")};
    return form;
}

class SettingsFileTest : public TempWorkDirTest
{
protected:
    SettingsFile file() const { return SettingsFile(workDir()); }
};

} // namespace

TEST_F(SettingsFileTest, SaveWritesTenLinesAndTheSettingsAtOnce)
{
    Settings settings;
    ASSERT_EQ(file().save(filledForm(), settings), std::nullopt);

    // In the Windows code page the file comes in; the address as typed, the setting trimmed.
    EXPECT_EQ(readFile(FileName), QByteArray(" 1 \r\n https://inv.example/ws \r\n8443\r\n"
                                             "/wbservices/\r\nhotel\r\ns3cr&t=\xe8\r\nH 42\r\n"
                                             "P1\r\nBB\r\n12ab\r\n"));
    EXPECT_EQ(modeBits(path(FileName)), 0640);
    EXPECT_EQ(settings.ActiveFlag, QStringLiteral("1"));
    EXPECT_EQ(settings.ServiceUrl, QStringLiteral("https://inv.example/ws"));
    EXPECT_EQ(settings.AccountPassword, QStringLiteral("s3cr&t=è"));
    EXPECT_EQ(settings.HotelCode, QStringLiteral("H 42"));
    EXPECT_EQ(settings.DefaultArrangement, QStringLiteral("BB"));
    EXPECT_EQ(settings.DefaultChargeCode, 12);

    // The window and the next activation read back what was saved.
    const SettingsForm shown = file().fillForm();
    EXPECT_TRUE(shown.active);
    EXPECT_EQ(shown.fields, filledForm().fields);
    Settings loaded;
    file().load(loaded);
    EXPECT_EQ(loaded.ServiceUrl, settings.ServiceUrl);
    EXPECT_EQ(loaded.ServicePort, QStringLiteral("8443"));
    EXPECT_EQ(loaded.ServicePath, QStringLiteral("/wbservices/"));
    EXPECT_EQ(loaded.AccountName, QStringLiteral("hotel"));
    EXPECT_EQ(loaded.AccountPassword, settings.AccountPassword);
    EXPECT_EQ(loaded.PortalsId, QStringLiteral("P1"));
    EXPECT_EQ(loaded.DefaultChargeCode, 12);
    EXPECT_EQ(loaded.InteractiveMode, QStringLiteral("1"));
}

// Readable by the owner and the hotel's group (the service, the other desks), never by others.
TEST_F(SettingsFileTest, SavingOverAnOpenFileKeepsItFromOtherUsers)
{
    writeFile(FileName, " 0 \r\n");
    QFile::setPermissions(path(FileName), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    Settings settings;
    SettingsForm form = filledForm();
    form.active = false;
    ASSERT_EQ(file().save(form, settings), std::nullopt);
    EXPECT_TRUE(readFile(FileName).startsWith(" 0 \r\n https://"));
    EXPECT_EQ(modeBits(path(FileName)), 0640);
    EXPECT_EQ(settings.ActiveFlag, QStringLiteral("0"));
}

#ifdef Q_OS_UNIX
// A desk saving the settings keeps the file's group: the service reads it through that group.
TEST_F(SettingsFileTest, SavingKeepsTheFilesGroup)
{
    writeFile(FileName, " 0 \r\n");
    const QFileInfo before(path(FileName));
    const gid_t other = before.groupId() == 100 ? 101 : 100;
    if (::chown(QFile::encodeName(path(FileName)).constData(), uid_t(-1), other) != 0)
        GTEST_SKIP() << "this user cannot give the file another group";
    Settings settings;
    ASSERT_EQ(file().save(filledForm(), settings), std::nullopt);
    EXPECT_EQ(QFileInfo(path(FileName)).groupId(), uint(other));
    EXPECT_EQ(modeBits(path(FileName)), 0640);
}
#endif

TEST_F(SettingsFileTest, ChargeCodeRoundsHalvesToEvenWithin16Bits)
{
    struct Case
    {
        const char* text;
        std::optional<qint16> expected;
    };
    const Case cases[] = {
        {"12ab", 12},
        {"", 0},
        {"abc", 0},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {" 7 ", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.5", std::nullopt},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"1e9", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChargeCodeValue(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(SettingsFileTest, ReadsShortDamagedAndForeignFiles)
{
    // Settings held before a file is read keep their value where the file has no line (or
    // no readable value) for them; the window shows its own default there.
    const QString defaultUrl = SettingsForm::designDefaults().fields[SettingsForm::HostName];
    const QString kept = QStringLiteral("kept");
    struct Case
    {
        const char* bytes;
        bool active;        // the window's check box
        QString activeFlag; // after loading
        QString formUrl;    // the window's "Host name"
        QString url;        // ServiceUrl after loading
        QString hotel;      // HotelCode after loading
        qint16 chargeCode;  // after loading; -1 was held before
    };
    const Case cases[] = {
        {" 1 \r\nu\r\n\r\n\r\n\r\n\r\nH\r\n\r\n\r\n5\r\n", true, QStringLiteral("1"),
         QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("H"), 5},
        // Line 1 bare or with blanks after it; any other value unchecks.
        {"1\r\nu\r\n", true, QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("u"), kept,
         -1},
        {"1  \r\nu\r\n", true, QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("u"), kept,
         -1},
        {" 2 \r\nu\r\n", false, QStringLiteral("2"), QStringLiteral("u"), QStringLiteral("u"), kept,
         -1},
        {" yes \r\n", false, QStringLiteral("yes"), defaultUrl, kept, kept, -1},
        {"", false, kept, defaultUrl, kept, kept, -1},
        // Lines ended by LF only, the last one without its end.
        {" 1 \nu\n\n\n\n\nH\n\n\n7", true, QStringLiteral("1"), QStringLiteral("u"),
         QStringLiteral("u"), QStringLiteral("H"), 7},
        // A charge code beyond 16 bits is skipped; the lines before it are read.
        {" 0 \r\nu\r\n\r\n\r\n\r\n\r\nH\r\n\r\n\r\n99999\r\n", false, QStringLiteral("0"),
         QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("H"), -1},
        // Written by the old Windows program in its code page, where 0x80-0x9F are not the
        // control characters of Latin-1.
        {" 1 \r\nu\r\n\r\n\r\n\r\n\r\nH\xe8l\r\n", true, QStringLiteral("1"), QStringLiteral("u"),
         QStringLiteral("u"), QStringLiteral("H\u00e8l"), -1},
        {" 1 \r\nu\r\n\r\n\r\n\r\n\r\n\x80 \x93H\x94\x96\x9c\r\n", true, QStringLiteral("1"),
         QStringLiteral("u"), QStringLiteral("u"),
         QStringLiteral("\u20ac \u201cH\u201d\u2013\u0153"), -1},
        // UTF-8 of earlier versions of this program.
        {" 1 \r\nu\r\n\r\n\r\n\r\n\r\nH\xc3\xa8l \xe2\x82\xac\r\n", true, QStringLiteral("1"),
         QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("H\u00e8l \u20ac"), -1},
        // Lines ended by CR LF and by LF alone in one file; blanks around the address.
        {" 1 \r\n  https://ota.example/x \n443\r\n/\n\r\n\nH\r\n\n\r\n8\n", true,
         QStringLiteral("1"), QStringLiteral("  https://ota.example/x "),
         QStringLiteral("https://ota.example/x"), QStringLiteral("H"), 8},
    };
    for (const Case& c : cases) {
        writeFile(FileName, c.bytes);
        const SettingsForm form = file().fillForm();
        EXPECT_EQ(form.active, c.active) << c.bytes;
        EXPECT_EQ(form.fields[SettingsForm::HostName], c.formUrl) << c.bytes;

        Settings settings;
        settings.ActiveFlag = settings.ServiceUrl = settings.HotelCode = kept;
        settings.DefaultChargeCode = -1;
        file().load(settings);
        EXPECT_EQ(settings.ActiveFlag, c.activeFlag) << c.bytes;
        EXPECT_EQ(settings.ServiceUrl, c.url) << c.bytes;
        EXPECT_EQ(settings.HotelCode, c.hotel) << c.bytes;
        EXPECT_EQ(settings.DefaultChargeCode, c.chargeCode) << c.bytes;
    }
}

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndKeepsTheSettings)
{
    const SettingsForm form = file().fillForm();
    EXPECT_FALSE(form.active);
    EXPECT_EQ(form.fields[SettingsForm::Port], QStringLiteral("443"));
    EXPECT_EQ(form.fields[SettingsForm::Uri], QStringLiteral("/wbservices/"));
    EXPECT_TRUE(form.fields[SettingsForm::HostName].startsWith(QStringLiteral("https://")));
    EXPECT_EQ(form.fields[SettingsForm::Password], QString());

    Settings settings;
    settings.AccountName = QStringLiteral("before");
    settings.DefaultChargeCode = 3;
    file().load(settings);
    EXPECT_EQ(settings.AccountName, QStringLiteral("before"));
    EXPECT_EQ(settings.DefaultChargeCode, 3);
    EXPECT_EQ(settings.InteractiveMode, QStringLiteral("1"));
}

TEST_F(SettingsFileTest, RefusedSaveChangesNeitherFileNorSettings)
{
    Settings settings;
    ASSERT_EQ(file().save(filledForm(), settings), std::nullopt);
    const QByteArray before = readFile(FileName);
    const Settings saved = settings;

    SettingsForm tooLarge = filledForm();
    tooLarge.fields[SettingsForm::ChargeCode] = QStringLiteral("40000");
    tooLarge.fields[SettingsForm::HotelId] = QStringLiteral("changed");
    SettingsForm lineBreak = filledForm();
    lineBreak.fields[SettingsForm::Password] = QStringLiteral("two\nlines");
    SettingsForm outsideCodePage = filledForm();
    outsideCodePage.fields[SettingsForm::Password] = QStringLiteral("\u0142\u00f3d\u017a");
    for (const SettingsForm& form : {tooLarge, lineBreak, outsideCodePage}) {
        const auto error = file().save(form, settings);
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->contains(QDir::toNativeSeparators(path(FileName))))
            << error->toStdString();
        EXPECT_EQ(readFile(FileName), before);
        EXPECT_EQ(settings.HotelCode, saved.HotelCode);
        EXPECT_EQ(settings.AccountPassword, saved.AccountPassword);
    }
}

TEST_F(SettingsFileTest, UnwritableFileIsReportedByName)
{
    // A folder in the file's place cannot be replaced, whoever runs the test.
    ASSERT_TRUE(QDir(workDir()).mkdir(FileName));
    Settings settings;
    const auto error = file().save(filledForm(), settings);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QDir::toNativeSeparators(path(FileName)))) << error->toStdString();
    EXPECT_EQ(settings.AccountPassword, QString());
    EXPECT_EQ(settings.DefaultChargeCode, 0);
}

TEST_F(SettingsFileTest, EveryByteOfTheCodePageIsWrittenBackUnchanged)
{
    QByteArray bytes(" 1 \r\nhttps://h\r\n443\r\n/\r\nacc\r\n");
    for (int b = 0x20; b <= 0xff; ++b) {
        if (b != 0x7f)
            bytes.append(char(b));
    }
    bytes.append("\r\nH1\r\nP\r\nBB\r\n1\r\n");
    writeFile(FileName, bytes);
    Settings settings;
    ASSERT_EQ(file().save(file().fillForm(), settings), std::nullopt);
    EXPECT_EQ(readFile(FileName), bytes);
    EXPECT_TRUE(settings.AccountPassword.contains(QStringLiteral("\u20ac")));
    EXPECT_TRUE(file().problems().isEmpty()) << file().problems().join(u'\n').toStdString();
}
