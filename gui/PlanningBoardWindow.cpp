/*
 * Shows the planning board one month at a time. showMonth asks the MonthReader for a month and
 * stores it in m_month, which BoardView holds by reference and paints through BoardPainter. The
 * title shows the month's name in the staff locale. A StoreError does not close the window: it
 * leaves an empty month of the right length and a red message. Stepping works from the month
 * shown, and printing paints the same grid on a landscape page below a title line, scaled to fit.
 */
#include "gui/PlanningBoardWindow.h"

#include "context/StaffLanguage.h"
#include "gui/BoardPainter.h"
#include "gui/PlainText.h"
#include "store/StoreError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrin {

namespace {}

// The grid itself, painted from the month the window holds.
class BoardView : public QWidget
{
public:
    // The view keeps a reference to the window's month, so each showMonth is seen by the next
    // paint without copying.
    BoardView(const BoardMonth& month, const QDate& today, QWidget* parent)
        : QWidget(parent), m_month(month), m_today(today)
    {}
    void refresh()
    {
        // The fixed size comes from the painter's grid, so the scroll area shows scroll bars when
        // the grid is larger than the window.
        setFixedSize(BoardPainter(m_month, m_today).size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        BoardPainter(m_month, m_today).paint(painter);
    }

private:
    const BoardMonth& m_month;
    QDate m_today;
};

PlanningBoardWindow::PlanningBoardWindow(MonthReader readMonth, const QDate& today, QWidget* parent)
    : QDialog(parent), m_readMonth(std::move(readMonth)), m_today(today), m_title(PlainLabel(this)),
      m_problem(PlainLabel(this)), m_view(new BoardView(m_month, today, this))
{
    setObjectName(QStringLiteral("PlanningBoardWindow"));
    setWindowTitle(tr("Tabellone camere"));
    m_title->setObjectName(QStringLiteral("month"));
    QFont big = m_title->font();
    big.setBold(true);
    // The month title is bold and 1.3 times the label's normal point size.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_title->setFont(big);
    m_problem->setObjectName(QStringLiteral("problem"));
    // The problem label stays hidden until a read fails.
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));
    m_problem->hide();

    const auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Without auto-default, Enter never steps the month or opens the print dialog.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* previous = button(QStringLiteral("previousMonth"), tr("< Mese prima"));
    QPushButton* next = button(QStringLiteral("nextMonth"), tr("Mese dopo >"));
    QPushButton* printButton = button(QStringLiteral("print"), tr("Stampa..."));
    QPushButton* close = button(QStringLiteral("close"), tr("Chiudi"));
    connect(previous, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* bar = new QHBoxLayout;
    bar->addWidget(previous);
    bar->addWidget(m_title, 1, Qt::AlignCenter);
    bar->addWidget(next);
    bar->addSpacing(20);
    bar->addWidget(printButton);
    bar->addWidget(close);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_view);
    scroll->setBackgroundRole(QPalette::Base);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_problem);
    layout->addWidget(scroll, 1);
    resize(1200, 700);
    // The window opens on today's month.
    showMonth(today.year(), today.month());
}

void PlanningBoardWindow::showMonth(int year, int month)
{
    // The label is hidden first so that an earlier failure's message does not stay up after a
    // successful read.
    m_problem->hide();
    try {
        m_month = m_readMonth(year, month);
    } catch (const StoreError& e) {
        // The fallback month has the right day count and no rows; for example, February 2024 gives
        // 29 empty days.
        m_month = BoardMonth{year, month, QDate(year, month, 1).daysInMonth(), {}};
        m_problem->setText(tr("Il tabellone non si può leggere: %1").arg(e.message()));
        m_problem->show();
    }
    m_title->setText(StaffLocale().standaloneMonthName(month) + u' ' + QString::number(year));
    m_view->refresh();
}

void PlanningBoardWindow::stepMonth(int step)
{
    // The step is taken from the first of the shown month, so January 2024 stepped by -1 gives
    // December 2023.
    const QDate first = QDate(m_month.year, m_month.month, 1).addMonths(step);
    showMonth(first.year(), first.month());
}

void PlanningBoardWindow::printTo(QPagedPaintDevice& device) const
{
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&device);
    const BoardPainter board(m_month, m_today);
    const QSize grid = board.size();
    const QRect page = painter.viewport();
    // The title band is two text lines tall.
    const int titleHeight = painter.fontMetrics().height() * 2;
    painter.drawText(QRect(0, 0, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     windowTitle() + QStringLiteral(" - ") + m_title->text());
    // The smaller of the two ratios keeps the grid's proportions and fits it whole. For example, a
    // 3000×2000 page with a 100 title band and a 1500×1200 grid gives min(2.0, 1900/1200) = 1.583.
    const double scale = std::min(double(page.width()) / grid.width(),
                                  double(page.height() - titleHeight) / grid.height());
    // The painter is translated before it is scaled, so the title offset stays in page units.
    painter.translate(0, titleHeight);
    painter.scale(scale, scale);
    board.paint(painter);
}

void PlanningBoardWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Tabellone camere"));
    // Nothing is printed if the staff cancel the dialog.
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}

} // namespace kestrin
