/*
 * Draws a month's planning board in fixed pixel units: a room column on the left, one column per
 * day, a two-row header (day number and weekday) and one row per room. paint fills the background,
 * shades weekend and today columns, writes the room labels and draws each stay as a coloured bar,
 * then lays the grid lines and today's frame on top. size gives the area these constants cover, so
 * a widget or page can be sized before painting.
 */
#include "gui/BoardPainter.h"

#include <QCoreApplication>
#include <QPainter>

namespace kestrin {

namespace {
// Pixel sizes at scale 1; size and paint both compute from them, so a change here moves both
// together.
constexpr int RoomColumn = 110;
constexpr int DayWidth = 34;
constexpr int RowHeight = 24;
constexpr int HeaderHeight = 40;

QColor stayColour(const BoardColour& colour)
{
    // Each channel is held to 0–255 so a stored value out of range still gives a valid colour; red
    // 300 becomes 255.
    return QColor(std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255),
                  std::clamp(colour.blue, 0, 255));
}

// Dark text on light colours, white on dark ones.
QColor textOn(const QColor& background)
{
    // Lightness runs 0–255; above 140 the background counts as light.
    return background.lightness() > 140 ? Qt::black : Qt::white;
}
} // namespace

QSize BoardPainter::size() const
{
    // The +1 leaves room for the last grid line. For 31 days and 10 rooms: 110 + 34·31 + 1 = 1165
    // wide, 40 + 24·10 + 1 = 281 high.
    return {RoomColumn + DayWidth * m_month.days + 1,
            HeaderHeight + RowHeight * int(m_month.rooms.size()) + 1};
}

void BoardPainter::paint(QPainter& painter) const
{
    const QSize whole = size();
    painter.fillRect(QRect(QPoint(0, 0), whole), Qt::white);
    // Today is marked only when it falls in the month shown.
    const bool todayShown = m_today.year() == m_month.year && m_today.month() == m_month.month;
    // Two letters each, Monday first.
    static const struct
    {
        // QT_TRANSLATE_NOOP3 fills source and comment, so translators see which day each
        // two-letter text stands for.
        const char* source;
        const char* comment;
    } WeekdayNames[] = {QT_TRANSLATE_NOOP3("BoardPainter", "lu", "Monday"),
                        QT_TRANSLATE_NOOP3("BoardPainter", "ma", "Tuesday"),
                        QT_TRANSLATE_NOOP3("BoardPainter", "me", "Wednesday"),
                        QT_TRANSLATE_NOOP3("BoardPainter", "gi", "Thursday"),
                        QT_TRANSLATE_NOOP3("BoardPainter", "ve", "Friday"),
                        QT_TRANSLATE_NOOP3("BoardPainter", "sa", "Saturday"),
                        QT_TRANSLATE_NOOP3("BoardPainter", "do", "Sunday")};
    QStringList weekdays;
    for (const auto& name : WeekdayNames)
        weekdays.append(QCoreApplication::translate("BoardPainter", name.source, name.comment));

    // Day header, weekends shaded, today in its own colour down the whole column.
    for (int day = 1; day <= m_month.days; ++day) {
        const QDate date(m_month.year, m_month.month, day);
        const QRect column(RoomColumn + DayWidth * (day - 1), 0, DayWidth, whole.height() - 1);
        // Today's colour takes the place of the weekend shading when both apply.
        if (todayShown && day == m_today.day())
            painter.fillRect(column, QColor(255, 236, 160));
        else if (date.dayOfWeek() >= 6)
            painter.fillRect(column, QColor(236, 236, 236));
        painter.setPen(Qt::black);
        painter.drawText(QRect(column.left(), 2, DayWidth, HeaderHeight / 2), Qt::AlignCenter,
                         QString::number(day));
        painter.drawText(QRect(column.left(), HeaderHeight / 2, DayWidth, HeaderHeight / 2 - 2),
                         Qt::AlignCenter, weekdays[date.dayOfWeek() - 1]);
    }

    for (int r = 0; r < m_month.rooms.size(); ++r) {
        const BoardRoom& room = m_month.rooms[r];
        const int top = HeaderHeight + RowHeight * r;
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, top, RoomColumn - 8, RowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         room.type.isEmpty() ? room.number : room.number + u' ' + room.type);
        for (const BoardStay& stay : room.stays) {
            // A stay from night 3 to night 5 starts at x = 110 + 34·2 + 1 = 179 and is 34·3 − 2 =
            // 100 wide, leaving one pixel at each side for the grid lines.
            const QRect bar(RoomColumn + DayWidth * (stay.firstNight - 1) + 1, top + 3,
                            DayWidth * (stay.lastNight - stay.firstNight + 1) - 2, RowHeight - 6);
            const QColor colour = stayColour(stay.colour);
            painter.fillRect(bar, colour);
            painter.setPen(colour.darker(150));
            // Shrunk by one pixel so the outline falls inside the filled bar.
            painter.drawRect(bar.adjusted(0, 0, -1, -1));
            painter.setPen(textOn(colour));
            painter.drawText(
                bar.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                painter.fontMetrics().elidedText(stay.name, Qt::ElideRight, bar.width() - 5));
        }
    }

    // Grid lines last, so that they frame the bars.
    painter.setPen(QColor(190, 190, 190));
    // One line more than there are rooms, so the last row is closed at the bottom.
    for (int r = 0; r <= m_month.rooms.size(); ++r)
        painter.drawLine(0, HeaderHeight + RowHeight * r, whole.width() - 1,
                         HeaderHeight + RowHeight * r);
    for (int day = 0; day <= m_month.days; ++day)
        painter.drawLine(RoomColumn + DayWidth * day, 0, RoomColumn + DayWidth * day,
                         whole.height() - 1);
    if (todayShown) {
        painter.setPen(QPen(QColor(200, 40, 40), 2));
        const int x = RoomColumn + DayWidth * (m_today.day() - 1);
        // A 2-pixel frame around today's column, drawn last so the grid does not cover it.
        painter.drawRect(x, 1, DayWidth, whole.height() - 2);
    }
}

} // namespace kestrin
