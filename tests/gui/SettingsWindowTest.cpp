/*
 * Tests PRateParam, the web-service settings window, over a temporary work folder. It checks what
 * a save writes to KestrinParam.txt and copies into Settings, how Enter and Tab move the focus,
 * how a failed write is reported through the scripted questions, and how the window shows the
 * protocol chosen in Kestrin.ini. Each window reads the folder when it is built, so a second
 * window shows what the first one saved. Fields and buttons are found by object name, so these
 * lookups depend on the names the window gives them.
 */
#include "context/Settings.h"
#include "gui/PRateParam.h"
#include "support/ScriptedQuestions.h"
#include "support/TempWorkDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kestrin;

namespace {

class SettingsWindowTest : public test::TempWorkDirTest
{
protected:
    // Field i has the object name Text1_i; the tests use fields 0 to 8.
    QLineEdit* field(PRateParam& window, int i)
    {
        return window.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
    }
    // T0 saves and T1 leaves without saving, as the first test shows.
    QPushButton* button(PRateParam& window, int i)
    {
        return window.findChild<QPushButton*>(QStringLiteral("T%1").arg(i));
    }

    // Changed only by a successful save; the tests check that it stays empty otherwise.
    Settings m_settings;
    // Collects the messages the window would show; nothing is displayed.
    test::ScriptedQuestions m_questions;
};

} // namespace

TEST_F(SettingsWindowTest, RegistraWritesFileAndSettingsEsciLeavesBoth)
{
    PRateParam window(workDir(), m_settings, m_questions);
    EXPECT_EQ(window.windowTitle(), u"Parametri web services"_qs);
    // With no file in the folder yet, the window shows its own defaults, port 443 among them.
    EXPECT_EQ(field(window, 1)->text(), u"443"_qs); // design defaults without a file
    EXPECT_EQ(field(window, 4)->echoMode(), QLineEdit::Password);

    // The checked box becomes the first line of the file, written as " 1 ".
    window.findChild<QCheckBox*>(u"Chk"_qs)->setChecked(true);
    // The blanks around the address and the letters after 12 test what is kept as typed and what
    // is cleaned.
    const QStringList typed{u" https://inv.example/ws "_qs,
                            u"8443"_qs,
                            u"/ws/"_qs,
                            u"hotel"_qs,
                            u"s3cret"_qs,
                            u"H42"_qs,
                            u"P1"_qs,
                            u"BB"_qs,
                            u"12ab"_qs};
    for (int i = 0; i < 9; ++i)
        field(window, i)->setText(typed[i]);

    // "&Esci" first: nothing written, nothing changed.
    QTest::mouseClick(button(window, 1), Qt::LeftButton);
    // Leaving first shows that neither the file nor the settings are touched before a save.
    EXPECT_FALSE(QFile::exists(path(u"KestrinParam.txt"_qs)));
    EXPECT_TRUE(m_settings.HotelCode.isEmpty());

    QTest::mouseClick(button(window, 0), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The check box comes first, then the nine fields exactly as typed, each line ending in CRLF.
    EXPECT_EQ(readFile(u"KestrinParam.txt"_qs),
              QByteArray(" 1 \r\n https://inv.example/ws \r\n8443\r\n/ws/\r\nhotel\r\ns3cret\r\n"
                         "H42\r\nP1\r\nBB\r\n12ab\r\n"));
    // The file keeps what was typed; blanks around the address would make it unusable.
    EXPECT_EQ(m_settings.ServiceUrl, u"https://inv.example/ws"_qs);
    EXPECT_EQ(m_settings.AccountPassword, u"s3cret"_qs);
    // "12ab" gives the charge code 12, from its leading digits.
    EXPECT_EQ(m_settings.DefaultChargeCode, 12);
    // A successful save shows no message.
    EXPECT_TRUE(m_questions.shown().isEmpty());

    // Opened again, the window shows what was saved.
    PRateParam again(workDir(), m_settings, m_questions);
    EXPECT_TRUE(again.findChild<QCheckBox*>(u"Chk"_qs)->isChecked());
    EXPECT_EQ(field(again, 0)->text(), u" https://inv.example/ws "_qs);
}

TEST_F(SettingsWindowTest, EnterMovesTheFocusAsTheFieldsAsk)
{
    PRateParam window(workDir(), m_settings, m_questions);
    // The window must be shown and active for focus to move and to be read back.
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Where Enter in each field leaves the focus.
    const QStringList after{u"Text1_1"_qs, u"Text1_2"_qs, u"Text1_3"_qs,
                            u"Text1_4"_qs, u"Text1_5"_qs, u"Text1_6"_qs,
                            u"T0"_qs,      u"Text1_7"_qs, u"Text1_8"_qs};
    // Worked example: Enter in Text1_6 moves to the T0 button, while Enter in Text1_7 and Text1_8
    // leaves the focus where it was.
    for (int i = 0; i < 9; ++i) {
        field(window, i)->setFocus();
        QTest::keyClick(field(window, i), Qt::Key_Return);
        ASSERT_TRUE(QApplication::focusWidget()) << i;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), after[i]) << i;
    }
    // Enter never saved behind the staff's back.
    EXPECT_TRUE(window.isVisible());
    // No Enter in the loop is pressed on T0 itself, so the window must still be open and no file
    // written.
    EXPECT_FALSE(QFile::exists(path(u"KestrinParam.txt"_qs)));

    // Tab order: fields 0 to 6, the two buttons, the check box, fields 7 and 8.
    const QStringList order{u"Text1_0"_qs, u"Text1_1"_qs, u"Text1_2"_qs, u"Text1_3"_qs,
                            u"Text1_4"_qs, u"Text1_5"_qs, u"Text1_6"_qs, u"T0"_qs,
                            u"T1"_qs,      u"Chk"_qs,     u"Text1_7"_qs, u"Text1_8"_qs};
    // Starts at field 0 and follows the focus chain, skipping widgets that take no focus, such as
    // labels, so only focusable widgets are compared.
    QWidget* w = field(window, 0);
    for (int i = 1; i < order.size(); ++i) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        EXPECT_EQ(w->objectName(), order[i]);
    }
}

TEST_F(SettingsWindowTest, AFileThatCannotBeWrittenIsNamed)
{
    // A folder with the file's name makes opening the file for writing fail.
    QDir(workDir()).mkdir(u"KestrinParam.txt"_qs); // a folder where the file should be
    PRateParam window(workDir(), m_settings, m_questions);
    field(window, 5)->setText(u"H42"_qs);
    QTest::mouseClick(button(window, 0), Qt::LeftButton);
    // Exactly one message, and it names the file. The settings are not updated and the window is
    // not accepted.
    ASSERT_EQ(m_questions.messages().size(), 1);
    EXPECT_TRUE(m_questions.messages()[0].contains(u"KestrinParam.txt"_qs));
    EXPECT_TRUE(m_settings.HotelCode.isEmpty());
    EXPECT_NE(window.result(), QDialog::Accepted);
}

TEST_F(SettingsWindowTest, ShowsTheProtocolKestrinIniChooses)
{
    const struct
    {
        // A null ini means no Kestrin.ini is written for that case.
        const char* ini;
        const char16_t* shown;
    } cases[] = {
        {nullptr, u"Protocollo: Velmora (Kestrin.ini)"},
        {"[BookingEngine]\nProtocol=AlpineBits\n", u"Protocollo: AlpineBits 2022-10 (Kestrin.ini)"},
        {"[BookingEngine]\nProtocol=velmora\n", u"Protocollo: Velmora (Kestrin.ini)"},
    };
    // Cases run in order and a written file is never removed, so the case without a file must stay
    // first.
    for (const auto& c : cases) {
        if (c.ini)
            writeFile(u"Kestrin.ini"_qs, c.ini);
        PRateParam window(workDir(), m_settings, m_questions);
        const auto* label = window.findChild<QLabel*>(u"Protocol"_qs);
        ASSERT_NE(label, nullptr);
        // The protocol value is matched regardless of case: the lower-case value shows the same
        // text as no file at all.
        EXPECT_EQ(label->text(), QString::fromUtf16(c.shown)) << (c.ini ? c.ini : "no file");
        // Plain text, so markup read from the file is never interpreted.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}
