#pragma once

#include <QString>
#include <stdexcept>

namespace kestrin {

// Month texts of the availability tables hold 31 fixed-width slots, day 1 first.
inline constexpr int DaysPerMonthText = 31;
inline constexpr int CountSlotWidth = 5;

// A count that a 5-character slot cannot hold. Clamping it would leave a wrong count that a
// later take-away could not undo exactly, so the whole update is refused instead.
class SlotOverflow : public std::runtime_error
{
public:
    explicit SlotOverflow(qint64 value) : std::runtime_error("slot overflow"), m_value(value) {}
    qint64 value() const { return m_value; }

private:
    qint64 m_value;
};

// The characters of day d (1 to 31); characters missing from a short text read as blanks.
QString slotText(const QString& text, int day, int width);
// Puts exactly `width` characters at day d, padding a short text with blanks first, so a value
// never moves the later days of the month.
void setSlotText(QString& text, int day, int width, const QString& value);

// A count slot read as a number ("    5", "   -2"; blanks and junk read as 0).
qint64 slotCount(const QString& text, int day);
// Writes the count right-aligned in 5 characters; throws SlotOverflow when it does not fit.
void setSlotCount(QString& text, int day, qint64 value);
void addToSlotCount(QString& text, int day, qint64 delta);

// A value right-aligned in `width` characters; empty when it does not fit.
QString rightAligned(qint64 value, int width);
// A month text with every slot holding `slot`.
QString repeatedSlot(const QString& slot);

} // namespace kestrin
