#pragma once

#include "availability/BoardPicture.h"

#include <QDate>
#include <QSize>

class QPainter;

namespace kestrin {

// Draws one month of the planning board as a grid of rooms × days: each stay a bar in the
// board's colour with the guest's name, today's column marked. The same drawing goes to the
// screen and to the printer.
class BoardPainter
{
public:
    BoardPainter(const BoardMonth& month, const QDate& today) : m_month(month), m_today(today) {}

    // The size the whole grid needs at scale 1.
    QSize size() const;
    void paint(QPainter& painter) const;

private:
    const BoardMonth& m_month;
    QDate m_today;
};

} // namespace kestrin
