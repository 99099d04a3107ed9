/*
 * Checks how the staff's language is chosen from the ini choice and the system locale. It also
 * checks that installing a language switches both the built-in translation of the program's
 * Italian texts and the locale StaffLocale reports. The choice is a table of cases run through one
 * parameterised test.
 */
#include "context/StaffLanguage.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kestrin;

namespace {

struct LanguageCase
{
    const char* name;
    const char* locale; // the system's
    KestrinIni::LanguageChoice choice;
    StaffLanguage expected;
};

using Choice = KestrinIni::LanguageChoice;

// Of the system locales, only the English ones give English. Any other, the C locale included,
// gives Italian unless the ini names a language.
const LanguageCase Cases[] = {
    {"AmericanSystem", "en_US", Choice::System, StaffLanguage::English},
    {"BritishSystem", "en_GB", Choice::System, StaffLanguage::English},
    {"ItalianSystem", "it_IT", Choice::System, StaffLanguage::Italian},
    {"GermanSystem", "de_DE", Choice::System, StaffLanguage::Italian},
    {"CLocale", "C", Choice::System, StaffLanguage::Italian},
    {"IniEnglishOnItalianSystem", "it_IT", Choice::English, StaffLanguage::English},
    {"IniEnglishOnCLocale", "C", Choice::English, StaffLanguage::English},
    {"IniItalianOnEnglishSystem", "en_US", Choice::Italian, StaffLanguage::Italian},
};

class StaffLanguageTest : public ::testing::TestWithParam<LanguageCase>
{
};

} // namespace

TEST_P(StaffLanguageTest, IniChoiceOverridesTheSystemsLanguage)
{
    const LanguageCase& c = GetParam();
    EXPECT_EQ(ChooseStaffLanguage(c.choice, QLocale(QString::fromLatin1(c.locale))), c.expected);
}

// Each case's name becomes its test name, so names must be unique and valid as test identifiers.
INSTANTIATE_TEST_SUITE_P(Choices, StaffLanguageTest, ::testing::ValuesIn(Cases),
                         [](const auto& c) { return std::string(c.param.name); });

// The translation is built into the program: no file beside it is needed.
TEST(StaffLanguageInstall, EnglishTranslatesTheCoreAndItalianKeepsTheProgramsTexts)
{
    // An empty string back means the install reported no error.
    EXPECT_EQ(InstallStaffLanguage(StaffLanguage::English), QString());
    EXPECT_EQ(QCoreApplication::translate("PlainExchangeError", "scarico fermato"),
              QStringLiteral("download stopped"));
    EXPECT_EQ(StaffLocale().language(), QLocale::English);
    InstallStaffLanguage(StaffLanguage::Italian); // Qt's catalogue may be missing here
    EXPECT_EQ(QCoreApplication::translate("PlainExchangeError", "scarico fermato"),
              QStringLiteral("scarico fermato"));
    EXPECT_EQ(StaffLocale().language(), QLocale::Italian);
}
