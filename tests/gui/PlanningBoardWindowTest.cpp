/*
 * Tests the planning board window, which is built with a reader callback that returns a BoardMonth
 * for a year and month, and a starting date. It shows the month title, steps through months with
 * its buttons, and prints the shown month to a paint device. The first test records every month
 * the reader is asked for, so it can check that each move reads exactly one month. The second
 * checks that when the reader throws a StoreError, the text appears in the problem label and the
 * shown month has no rooms.
 */
#include "gui/PlanningBoardWindow.h"

#include "store/StoreError.h"

#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kestrin;

TEST(PlanningBoardWindowTest, MonthsScrollBothWaysAcrossTheYearAndTheMonthPrints)
{
    // Each (year, month) the window asks for, kept in call order.
    QList<std::pair<int, int>> asked;
    const auto read = [&](int year, int month) {
        asked.append({year, month});
        // The day count comes from QDate, so February 2026 gives 28; one room with one entry gives
        // the print something to draw.
        BoardMonth board{year, month, QDate(year, month, 1).daysInMonth(), {}};
        board.rooms.append({QStringLiteral("101"),
                            QStringLiteral("DBL"),
                            {{3,
                              5,
                              QStringLiteral("4711"),
                              QStringLiteral("C"),
                              QStringLiteral("Rossi"),
                              {10, 20, 30}}}});
        return board;
    };
    // Starting on 12 December 2026, the first read must be (2026, 12).
    PlanningBoardWindow window(read, QDate(2026, 12, 12));
    auto* title = window.findChild<QLabel*>(QStringLiteral("month"));
    EXPECT_EQ(title->text(), QStringLiteral("dicembre 2026"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("nextMonth")), Qt::LeftButton);
    // One step forward from December must roll into January of the next year.
    EXPECT_EQ(title->text(), QStringLiteral("gennaio 2027"));
    EXPECT_EQ(window.shownMonth().days, 31);
    // Eleven steps back from January 2027 lead to February 2026, a 28-day month.
    for (int i = 0; i < 11; ++i)
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("previousMonth")),
                          Qt::LeftButton);
    EXPECT_EQ(window.shownMonth().month, 2);
    EXPECT_EQ(window.shownMonth().days, 28);
    EXPECT_EQ(asked.first(), std::make_pair(2026, 12));
    EXPECT_EQ(asked.back(), std::make_pair(2026, 2));
    // One read at construction, one forward and eleven back make 13.
    EXPECT_EQ(asked.size(), 13);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tabellone.pdf"));
    {
        QPdfWriter writer(pdf);
        window.printTo(writer);
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 1000);
}

TEST(PlanningBoardWindowTest, ABoardThatCannotBeReadIsSaidInTheWindow)
{
    // Every read fails, including the one made at construction.
    const auto failing = [](int, int) -> BoardMonth {
        throw StoreError(QStringLiteral("database is locked"));
    };
    PlanningBoardWindow window(failing, QDate(2026, 12, 12));
    auto* problem = window.findChild<QLabel*>(QStringLiteral("problem"));
    EXPECT_FALSE(problem->isHidden());
    EXPECT_TRUE(problem->text().contains(QStringLiteral("database is locked")));
    EXPECT_TRUE(window.shownMonth().rooms.isEmpty());
}
