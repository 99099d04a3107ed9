/*
 * Tests MessageBoxQuestions by answering each of its modal dialogs from inside that dialog's own
 * event loop. The text question must show the long prompt in a read-only, fixed-pitch text area,
 * with the closing line in a separate label. It must return the typed answer on OK and a false
 * result on cancel, and it must prefill the default text. warn, tell and askYesNo must each show
 * their title with the matching message box icon.
 */
#include "gui/MessageBoxQuestions.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kestrin;

namespace {

// Answers the next modal dialog once it is up.
void whenModal(std::function<void(QWidget*)> answer)
{
    // A zero-delay timer fires only once an event loop turns, and the first loop to turn is the
    // one the modal dialog runs, so the dialog is already active. A failed ASSERT here leaves only
    // this lambda, not the test.
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        answer(modal);
    });
}

} // namespace

TEST(QuestionDialogsTest, RoomQuestionShowsSummaryAndFreeRoomsAboveTheAnswer)
{
    // The summary uses \r\n line ends, and the lines are checked by their content.
    const QString summary =
        u"NUOVA PRENOTAZIONE DAL WEB!\r\n\r\nNr.Pren. 4711001234\r\n\r\nSig./Sig.ra Rossi\r\n"
        u"dal 20/12/2026 al 22/12/2026\r\n\r\nArrivo dopo le 22\r\n\r\nn. 2 Doppia\r\n"_qs;
    QString freeRooms;
    // Rooms 101 to 159 make one long line of 59 numbers; 159 must still be found in the shown
    // text.
    for (int room = 101; room < 160; ++room)
        freeRooms += QStringLiteral("%1 ").arg(room);
    const QString prompt = summary + u"\r\n"_qs + freeRooms + u"\r\n"_qs +
                           u"Scegli la camera da assegnare alla prenotazione!"_qs;

    MessageBoxQuestions questions;
    QString shownText;
    QString lastLine;
    bool fixedPitch = false;
    QString title;
    whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        auto* text = modal->findChild<QPlainTextEdit*>(u"promptText"_qs);
        shownText = text->toPlainText();
        // The check passes only if the font is fixed-pitch and the text area is read-only.
        fixedPitch = QFontInfo(text->font()).fixedPitch() && text->isReadOnly();
        lastLine = modal->findChild<QLabel*>(u"promptLine"_qs)->text();
        modal->findChild<QLineEdit*>(u"answer"_qs)->setText(u"103"_qs);
        static_cast<QDialog*>(modal)->accept();
    });
    // The title passed here must become the window title, and the answer typed in the dialog must
    // come back as the result.
    EXPECT_EQ(questions.askText(prompt, u"Prenotazioni on-line"_qs, QString()), u"103"_qs);
    EXPECT_EQ(title, u"Prenotazioni on-line"_qs);
    EXPECT_TRUE(shownText.contains(u"Nr.Pren. 4711001234"_qs));
    EXPECT_TRUE(shownText.contains(u"159"_qs));
    EXPECT_TRUE(fixedPitch);
    EXPECT_EQ(lastLine, u"Scegli la camera da assegnare alla prenotazione!"_qs);

    // Cancel gives no answer; the default text is offered.
    QString offered;
    // Rejecting the dialog must give a false result, but the default text must already be in the
    // answer field when it opens.
    whenModal([&](QWidget* modal) {
        offered = modal->findChild<QLineEdit*>(u"answer"_qs)->text();
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_FALSE(questions.askText(u"Inserire la data da scaricare nel formato GG/MM/YYYY"_qs,
                                   u"Scarico manuale"_qs, u"11/12/2026"_qs));
    EXPECT_EQ(offered, u"11/12/2026"_qs);
}

TEST(QuestionDialogsTest, MessagesCarryTheirTitlesAndIcons)
{
    // Each case pairs one call with the title and icon its message box must show.
    struct Case
    {
        std::function<void(MessageBoxQuestions&)> ask;
        QString title;
        QMessageBox::Icon icon;
    };
    const QList<Case> cases{
        {[](MessageBoxQuestions& q) {
             q.warn(u"Non ci sono camere disponibili!"_qs, u"Velmora"_qs);
         },
         u"Velmora"_qs, QMessageBox::Warning},
        {[](MessageBoxQuestions& q) {
             q.tell(u"Numero assegnato alla prenotazione : 12"_qs, u"Velmora"_qs);
         },
         u"Velmora"_qs, QMessageBox::Information},
        {[](MessageBoxQuestions& q) {
             // Rejecting the yes/no box must count as a no.
             EXPECT_EQ(q.askYesNo(u"Stampo la scheda prenotazione?"_qs, u"Stampa prenotazioni"_qs),
                       false);
         },
         u"Stampa prenotazioni"_qs, QMessageBox::Question},
    };
    MessageBoxQuestions questions;
    for (const Case& c : cases) {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            title = box->windowTitle();
            icon = box->icon();
            // Rejecting closes each box, so the call returns and the loop moves to the next case.
            box->reject();
        });
        c.ask(questions);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(icon, c.icon);
    }
}
