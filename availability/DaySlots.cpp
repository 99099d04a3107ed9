/*
 * Reads and writes the fixed-width day slots of a month text, with day d starting at character
 * (d-1)*width. slotCount parses a count, and setSlotCount writes it back right-aligned.
 * setSlotCount throws SlotOverflow rather than clip the value. addToSlotCount chains the two, so a
 * delta is applied to whatever the slot held.
 */
#include "availability/DaySlots.h"

#include "base/NumericValue.h"

#include <cmath>

namespace kestrin {

QString slotText(const QString& text, int day, int width)
{
    const QString piece = text.mid(qsizetype(day - 1) * width, width);
    return piece + QString(width - piece.size(), u' ');
}

void setSlotText(QString& text, int day, int width, const QString& value)
{
    const qsizetype start = qsizetype(day - 1) * width;
    if (text.size() < start + width)
        text += QString(start + width - text.size(), u' ');
    const QString fitted = value.left(width) + QString(qMax(0, width - int(value.size())), u' ');
    text.replace(start, width, fitted);
}

qint64 slotCount(const QString& text, int day)
{
    const double value = NumericValue(slotText(text, day, CountSlotWidth));
    // A value that is not finite, or that is larger than 1e12 in size, reads as 0, the same as
    // blanks.
    if (!std::isfinite(value) || std::fabs(value) > 1e12)
        return 0;
    return qint64(std::nearbyint(value));
}

QString rightAligned(qint64 value, int width)
{
    const QString digits = QString::number(value);
    // -1234 needs 5 characters and fits; 123456 needs 6, so the result is empty and setSlotCount
    // throws.
    if (digits.size() > width)
        return {};
    return QString(width - digits.size(), u' ') + digits;
}

void setSlotCount(QString& text, int day, qint64 value)
{
    const QString slot = rightAligned(value, CountSlotWidth);
    if (slot.isEmpty())
        throw SlotOverflow(value);
    setSlotText(text, day, CountSlotWidth, slot);
}

void addToSlotCount(QString& text, int day, qint64 delta)
{
    setSlotCount(text, day, slotCount(text, day) + delta);
}

QString repeatedSlot(const QString& slot)
{
    return slot.repeated(DaysPerMonthText);
}

} // namespace kestrin
