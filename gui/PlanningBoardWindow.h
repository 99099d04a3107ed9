#pragma once

#include "availability/BoardPicture.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QPagedPaintDevice;
class QScrollArea;

namespace kestrin {

class BoardView;

// The planning board as a picture, one month at a time ("previousMonth", "nextMonth"), with
// its print button ("print"). It reads the books through `readMonth` and writes nothing.
class PlanningBoardWindow : public QDialog
{
    Q_OBJECT

public:
    using MonthReader = std::function<BoardMonth(int year, int month)>;

    PlanningBoardWindow(MonthReader readMonth, const QDate& today, QWidget* parent = nullptr);

    const BoardMonth& shownMonth() const { return m_month; }
    void showMonth(int year, int month);
    void stepMonth(int step);
    // Prints the month shown on `printer`-like output: the whole grid scaled to the page.
    void printTo(QPagedPaintDevice& device) const;

private:
    void print();

    MonthReader m_readMonth;
    QDate m_today;
    BoardMonth m_month;
    QLabel* m_title;
    QLabel* m_problem;
    BoardView* m_view;
};

} // namespace kestrin
