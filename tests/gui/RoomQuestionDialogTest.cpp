/*
 * Drives the room-choice window that MessageBoxQuestions::askRoom opens, once for each staff
 * action listed in Choice. A zero-delay timer fires once askRoom's modal window is running. It
 * records the rows of the freeRooms list, the facts label and whether Ok is enabled, then runs the
 * action. askRoom's return value is then compared with the expected answer. Every run also checks
 * the shown rows, which end with a no-room row, and the facts text.
 */
#include "context/RoomQuestion.h"
#include "gui/MessageBoxQuestions.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kestrin;

namespace {

// Three free rooms for room 2 of 3. The second room's description is a single blank, which the
// list shows as an empty cell. The price keeps its comma decimal as written.
RoomQuestion doubleRoomQuestion()
{
    RoomQuestion question;
    question.summary = u"NUOVA PRENOTAZIONE DAL WEB!\r\n\r\nNr.Pren. 4711001234\r\n"_qs;
    question.freeRooms = {{u"101"_qs, u"DBL"_qs, 2, u"vista mare"_qs},
                          {u"102"_qs, u"DBL"_qs, 2, u" "_qs},
                          {u"201"_qs, u"TRP"_qs, 3, u"balcone"_qs}};
    question.room = 2;
    question.roomCount = 3;
    question.roomType = u"Doppia"_qs;
    question.guests = u"2"_qs;
    question.board = u"BB"_qs;
    question.price = u"230,5"_qs;
    return question;
}

// What the staff do in the room window, and the answer it gives.
struct Choice
{
    // Also the suffix of the test name, through the instantiation's name generator, so gtest
    // requires it to hold only letters, digits or underscores.
    const char* name;
    // Runs inside the open window, after the rows, the facts and the Ok state have been recorded.
    std::function<void(QDialog*, QTreeWidget*)> act;
    // std::nullopt when the window is cancelled; otherwise the room number of the chosen row, or
    // "-" for the no-room row.
    std::optional<QString> answer;
};

QTreeWidgetItem* row(QTreeWidget* list, int i)
{
    // Null when i is past the last row, as QTreeWidget::topLevelItem returns.
    return list->topLevelItem(i);
}

void pressOk(QDialog* dialog)
{
    // Uses the first button box found under the dialog. Clicking a disabled Ok does nothing, which
    // the last choice relies on.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
}

class RoomQuestionDialogTest : public ::testing::TestWithParam<Choice>
{
};

} // namespace

TEST_P(RoomQuestionDialogTest, TheAnswerIsTheChosenRowOrNoRoom)
{
    MessageBoxQuestions questions;
    QStringList shownRows;
    QString facts;
    bool okBeforeChoice = true;
    // With zero delay, the lambda runs from the event loop that askRoom's modal window starts, so
    // activeModalWidget is that window. A failing ASSERT here returns only from the lambda, not
    // from the test.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* list = dialog->findChild<QTreeWidget*>(u"freeRooms"_qs);
        ASSERT_TRUE(list);
        // Each row is flattened to its cells joined by '|', so empty cells still keep their
        // places, e.g. "102|DBL|2|".
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells.append(row(list, i)->text(c));
            shownRows.append(cells.join(u'|'));
        }
        facts = dialog->findChild<QLabel*>(u"facts"_qs)->text();
        okBeforeChoice =
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
        // The action runs last, because closing the window ends askRoom and the window's state
        // could no longer be read.
        GetParam().act(dialog, list);
    });
    EXPECT_EQ(questions.askRoom(doubleRoomQuestion()), GetParam().answer);
    // The no-room row comes after the free rooms, with only its first cell filled.
    EXPECT_EQ(shownRows, QStringList({u"101|DBL|2|vista mare"_qs, u"102|DBL|2|"_qs,
                                      u"201|TRP|3|balcone"_qs, u"Nessuna camera (-)|||"_qs}));
    // Four lines joined by CRLF: room number, count and type, then guests, board and price.
    EXPECT_EQ(facts, u"camera 2 di 3, Doppia\r\nospiti: 2\r\ntrattamento: BB\r\nprezzo: 230,5"_qs);
    EXPECT_FALSE(okBeforeChoice); // nothing can be answered that is not in the list
}

INSTANTIATE_TEST_SUITE_P(Choices, RoomQuestionDialogTest,
                         ::testing::Values(Choice{"ClickAndOk",
                                                  [](QDialog* d, QTreeWidget* list) {
                                                      // Selecting row 1 does not answer by itself; the Ok
                                                      // press does, giving "102".
                                                      list->setCurrentItem(row(list, 1));
                                                      pressOk(d);
                                                  },
                                                  u"102"_qs},
                                           Choice{"DoubleClick",
                                                  [](QDialog*, QTreeWidget* list) {
                                                      // The rectangle is in viewport coordinates, so the
                                                      // clicks go to the viewport at its centre.
                                                      const QRect cell =
                                                          list->visualItemRect(row(list, 2));
                                                      // A double click follows a first click.
                                                      QTest::mouseClick(list->viewport(),
                                                                        Qt::LeftButton, {},
                                                                        cell.center());
                                                      // The double click answers on its own, without Ok,
                                                      // giving "201".
                                                      QTest::mouseDClick(list->viewport(),
                                                                         Qt::LeftButton, {},
                                                                         cell.center());
                                                  },
                                                  u"201"_qs},
                                           Choice{"NoRoom",
                                                  [](QDialog* d, QTreeWidget* list) {
                                                      // Row 3 is the no-room row, answered as "-".
                                                      list->setCurrentItem(row(list, 3));
                                                      pressOk(d);
                                                  },
                                                  u"-"_qs},
                                           Choice{"OkWithoutChoiceThenCancel",
                                                  [](QDialog* d, QTreeWidget*) {
                                                      pressOk(d); // disabled: nothing happens
                                                      // Rejecting makes askRoom return no answer at all.
                                                      d->reject();
                                                  },
                                                  std::nullopt}),
                         [](const auto& param) { return std::string(param.param.name); });
