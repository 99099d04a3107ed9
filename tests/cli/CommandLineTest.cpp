#include "KestrinProcess.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "support/TempWorkDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kestrin;
using namespace kestrin::test;

namespace {

struct CommandLineCase
{
    const char* arguments; // blank-separated; {dir} is the test's working folder
    int status;
    const char* firstLine; // the start of the first line written
};

void PrintTo(const CommandLineCase& c, std::ostream* os)
{
    *os << '"' << c.arguments << '"';
}

const CommandLineCase Cases[] = {
    {"--help", 0, "Uso: kestrin [comando] [--workdir DIR] [opzioni]"},
    {"-h", 0, "Uso: kestrin [comando] [--workdir DIR] [opzioni]"},
    {"--version", 0, "kestrin " KESTRIN_VERSION},
    {"help download", 0, "Uso: kestrin download [--workdir DIR] [--date DD/MM/YYYY]"},
    {"download --help", 0, "Uso: kestrin download [--workdir DIR] [--date DD/MM/YYYY]"},
    {"--workdir {dir} modify-inventory --help", 0,
     "Uso: kestrin modify-inventory [--workdir DIR] [--yes]"},
    {"intake --help", 0, "Uso: kestrin intake [--workdir DIR] FILE"},
    // Options before or after the command, the working folder by option or the current one.
    {"--workdir {dir} pending", 0, "Nessuna conferma in sospeso"},
    {"pending --workdir {dir}", 0, "Nessuna conferma in sospeso"},
    {"pending", 0, "Nessuna conferma in sospeso"},
    {"--workdir={dir} upgrade-schema", 0, "Schema "},
    // An option's value is never taken for the command.
    {"--date 01/01/2026 --workdir {dir} download", 3,
     "kestrin download: Il file delle impostazioni "},
    {"bogus", 2, "kestrin: comando sconosciuto 'bogus'"},
    {"--bogus", 2, "kestrin: Opzione sconosciuta 'bogus'."},
    {"--workdir {dir} --bogus", 2, "kestrin: Opzione sconosciuta 'bogus'."},
    {"pending --bogus", 2, "kestrin pending: Opzione sconosciuta 'bogus'."},
    {"download --date", 2, "kestrin download: Valore mancante dopo '--date'."},
    {"intake", 2, "kestrin intake: attende FILE, ricevuto ''"},
    {"pending extra", 2, "kestrin pending: non accetta argomenti, ricevuto 'extra'"},
    {"pending --workdir {dir}/missing", 2, "kestrin pending: la cartella di lavoro "},
    {"upgrade-schema --schema {dir}/missing.dbt", 1, "Il file dello schema "},
    {"download", 3, "kestrin download: Il file delle impostazioni "},
    {"modify-inventory --yes", 3, "kestrin modify-inventory: Il file delle impostazioni "},
    {"rooms", 3, "kestrin rooms: Il file delle impostazioni "},
    {"run --now", 3, "kestrin run: Il file delle impostazioni "},
};

class CommandLineTest : public TempWorkDirTest,
                        public ::testing::WithParamInterface<std::tuple<CommandLineCase, Display>>
{
protected:
    void SetUp() override
    {
        TempWorkDirTest::SetUp();
        Session session(sqliteConfig());
        UpgradeSchema(session, installSchema(QStringLiteral("KESTRIN.DBT")));
    }
};

} // namespace

// Every command, help and error runs the same with a display and without one, and an error in
// the arguments is one line on standard error with status 2.
TEST_P(CommandLineTest, StatusAndFirstLine)
{
    const auto& [c, display] = GetParam();
    QStringList arguments = QString::fromLatin1(c.arguments).split(u' ');
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("{dir}"), workDir());
    const KestrinRun run = KestrinProcess(workDir(), display).run(arguments);
    EXPECT_EQ(run.status, c.status) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.firstLine().startsWith(QString::fromLatin1(c.firstLine)))
        << run.firstLine().toStdString();
    if (c.status == 2) {
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandLineTest,
                         ::testing::Combine(::testing::ValuesIn(Cases),
                                            ::testing::Values(Display::Offscreen, Display::None)));

// Without a display the window cannot open: one line says so, instead of Qt's abort. A build
// without the windows says that it has none.
TEST(CommandLineWindowTest, WithoutDisplayTheWindowSaysSoAndStops)
{
    QTemporaryDir folder;
    const int status = KestrinProcess::hasWindow() ? 1 : 2;
    const QString said = KestrinProcess::hasWindow()
                             ? QStringLiteral("kestrin: nessuno schermo per la finestra principale")
                             : QStringLiteral("kestrin: questa versione non ha la finestra");
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("--workdir"), folder.path()}}) {
        KestrinProcess process(folder.path(), Display::None);
        process.setEnvironment(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        const KestrinRun run = process.run(arguments);
        EXPECT_EQ(run.status, status);
        EXPECT_TRUE(run.err.startsWith(said)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("Kestrin.lock"))));
    }
}

// The window's refusals come before it has an application object of its own, and still speak
// the staff's language: the folder's Kestrin.ini chooses it, else the system's language.
TEST(CommandLineWindowTest, TheWindowsRefusalsSpeakTheStaffsLanguage)
{
    if (!KestrinProcess::hasWindow())
        GTEST_SKIP() << "this build has no window";
    struct Case
    {
        const char* name;
        const char* language; // General/Language of Kestrin.ini, or null for no Kestrin.ini
        const char* locale;   // LC_ALL of the program
        bool folderExists;
        Display display;
        int status;
        const char* said;
        const char* other; // the same line's start in the other language
    };
    const char* noDisplayIt = "kestrin: nessuno schermo per la finestra principale";
    const char* noDisplayEn = "kestrin: no display for the main window";
    const char* noFolderIt = "kestrin: la cartella di lavoro ";
    const char* noFolderEn = "kestrin: the working folder ";
    const Case cases[] = {
        {"English chosen, Italian system", "en", "C", true, Display::None, 1, noDisplayEn,
         noDisplayIt},
        {"Italian chosen, English system", "it", "en_US.UTF-8", true, Display::None, 1, noDisplayIt,
         noDisplayEn},
        {"nothing chosen, English system", nullptr, "en_US.UTF-8", true, Display::None, 1,
         noDisplayEn, noDisplayIt},
        {"no folder, English system", nullptr, "en_US.UTF-8", false, Display::Offscreen, 2,
         noFolderEn, noFolderIt},
        {"no folder, Italian system", nullptr, "it_IT.UTF-8", false, Display::Offscreen, 2,
         noFolderIt, noFolderEn},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (c.language) {
            QFile ini(QDir(folder.path()).filePath(QStringLiteral("Kestrin.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QByteArray("[General]\nLanguage=") + c.language + "\n");
        }
        const QString workDir =
            c.folderExists ? folder.path() : QDir(folder.path()).filePath(QStringLiteral("gone"));
        KestrinProcess process(folder.path(), c.display);
        process.setEnvironment(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
        const KestrinRun run = process.run({QStringLiteral("--workdir"), workDir});
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.said)))
            << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QString::fromUtf8(c.other)))
            << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << c.name << ": " << run.err.toStdString();
    }
}
