/*
 * Checks that the staff language is chosen at start-up from a Language entry in Kestrin.ini, or
 * else from the system locale, and that the choice reaches the main window's title, button and
 * menus, a question the core asks, and Qt's own dialog buttons. A parameterized suite runs every
 * entry of Cases through both tests. startUp writes the ini file when the case has one, reads it,
 * chooses the language and installs it. The fixture's destructor reinstalls Italian whatever the
 * case chose.
 */
#include "context/KestrinContext.h"
#include "context/StaffLanguage.h"
#include "desk/DeskTopActions.h"
#include "gui/PRDeskTop.h"
#include "gui/RoomQuestionDialog.h"
#include "support/ScriptedQuestions.h"
#include "support/TempWorkDir.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>

using namespace kestrin;

namespace {

// What the staff see first: the main window's title, a button and a menu, and a question the
// core puts to them.
struct StaffTexts
{
    QString title;
    QString button;
    QStringList menus;
    // The text of the single question that AskManualDownloadDate records in the scripted
    // questions.
    QString question;
};

struct LanguageCase
{
    const char* name;
    const char* iniFile; // Kestrin.ini, or nullptr for none
    // Passed to QLocale by name; "C" is the C locale, which gives Italian unless the ini asks for
    // English.
    const char* systemLocale;
    StaffTexts expected;
};

const StaffTexts English{u"Tamsa <--> Velmora Interface"_qs,
                         u"Reservations with details"_qs,
                         {u"&Settings"_qs, u"&Reservations"_qs, u"&View"_qs},
                         u"Enter the date to download in the form DD/MM/YYYY"_qs};
const StaffTexts Italian{u"Interfaccia Tamsa <--> Velmora"_qs,
                         u"reservations With Details"_qs,
                         {u"&Impostazioni"_qs, u"&Prenotazioni"_qs, u"&Visualizza"_qs},
                         u"Inserire la data da scaricare nel formato GG/MM/YYYY"_qs};

// An ini Language entry overrides the system locale in both directions. Without one, only an
// English locale (en_US) gives English, while it_IT and C give Italian.
const LanguageCase Cases[] = {
    {"EnglishSystem", nullptr, "en_US", English},
    {"EnglishFromKestrinIni", "[General]\nLanguage=en\n", "it_IT", English},
    {"EnglishFromKestrinIniInCLocale", "[General]\nLanguage=en\n", "C", English},
    {"ItalianSystem", nullptr, "it_IT", Italian},
    {"CLocale", nullptr, "C", Italian},
    {"ItalianFromKestrinIniOnEnglishSystem", "[General]\nLanguage=it\n", "en_GB", Italian},
};

class LanguageTest : public test::TempWorkDirTest,
                     public ::testing::WithParamInterface<LanguageCase>
{
protected:
    LanguageTest()
    {
        // The window built in the tests opens its store in this work directory, so the schema is
        // put there first.
        installSchema(u"KESTRIN.DBT"_qs);
        m_context.workDir = workDir();
        // A two-second lock timeout keeps a test from waiting long on a locked store.
        m_context.ini.LockTimeoutSeconds = 2;
    }
    // The other window tests read the program's own texts.
    ~LanguageTest() override { InstallStaffLanguage(StaffLanguage::Italian); }

    // The language as the program chooses it at start-up.
    StaffLanguage startUp(const LanguageCase& c)
    {
        // With no file written, the cases expect the choice to follow the system locale alone.
        if (c.iniFile)
            writeFile(u"Kestrin.ini"_qs, c.iniFile);
        const KestrinIni ini = KestrinIni::read(workDir());
        // A malformed ini lists its complaints in problems; they are printed so that a failing
        // case shows why.
        EXPECT_TRUE(ini.problems.isEmpty()) << ini.problems.join(u'\n').toStdString();
        // Example: Language=en with an it_IT locale gives English, and Language=it on en_GB gives
        // Italian.
        const StaffLanguage language =
            ChooseStaffLanguage(ini.Language, QLocale(QString::fromLatin1(c.systemLocale)));
        // Both are in place on an installed system: the translation is built in, Qt's Italian
        // catalogue is a dependency.
        EXPECT_EQ(InstallStaffLanguage(language), QString());
        return language;
    }

    KestrinContext m_context;
    test::ScriptedQuestions m_questions;
};

} // namespace

TEST_P(LanguageTest, WindowAndCoreSpeakTheChosenLanguage)
{
    const LanguageCase& c = GetParam();
    // Only the installation matters here, so the returned language is dropped.
    startUp(c);

    // m_questions stands in for the message boxes, so the question the core asks ends up in
    // m_questions.shown().
    PRDeskTop window(m_context, DeskTopActions(), &m_questions);
    EXPECT_EQ(window.windowTitle(), c.expected.title);
    EXPECT_EQ(window.findChild<QPushButton*>(u"T4"_qs)->text(), c.expected.button);
    QStringList menus;
    // menuBar()->actions() gives the top-level menus in order, and text() keeps their & shortcut
    // markers.
    for (const QAction* menu : window.menuBar()->actions())
        menus.append(menu->text());
    EXPECT_EQ(menus, c.expected.menus);

    DaysInMonth days;
    // The expected result is no date; what matters is the wording of the one question recorded.
    EXPECT_EQ(AskManualDownloadDate(m_questions, days, QDate(2026, 3, 14)), std::nullopt);
    ASSERT_EQ(m_questions.shown().size(), 1);
    EXPECT_EQ(m_questions.shown()[0].text, c.expected.question);
}

// Qt's own buttons follow: Italian from Qt's catalogue, English as Qt has them.
TEST_P(LanguageTest, QtDialogButtonsFollow)
{
    const LanguageCase& c = GetParam();
    // The language is kept because it decides the expected Cancel text and dialog title.
    const StaffLanguage language = startUp(c);

    RoomQuestion question;
    question.summary = u"NUOVA PRENOTAZIONE DAL WEB!"_qs;
    // A single free room gives the dialog something to list; its contents are not examined.
    question.freeRooms = {{u"101"_qs, u"DOPPIA"_qs, 2, QString()}};
    RoomQuestionDialog dialog(question);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // "Annulla" comes from Qt's Italian catalogue, which InstallStaffLanguage installs; English is
    // Qt's built-in text.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(),
              language == StaffLanguage::Italian ? u"Annulla"_qs : u"Cancel"_qs);
    EXPECT_EQ(dialog.windowTitle(), language == StaffLanguage::Italian ? u"Prenotazioni on-line"_qs
                                                                       : u"Online reservations"_qs);
}

// Each instance is named after the case's name field, for example
// Languages/LanguageTest.QtDialogButtonsFollow/CLocale.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::ValuesIn(Cases),
                         [](const auto& c) { return std::string(c.param.name); });
