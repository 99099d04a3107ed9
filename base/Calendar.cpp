#include "base/Calendar.h"

#include "base/NumericValue.h"

#include <cmath>

namespace kestrin {

namespace {
// Whole number of a date piece as the books' tools read it (blanks ignored, rounded to even).
int pieceValue(const QString& piece)
{
    const double value = std::nearbyint(NumericValue(piece));
    if (value > 1e6 || value < -1e6)
        return -1;
    return int(value);
}
} // namespace

int DaysInMonth::operator[](int month) const
{
    if (month < 1 || month > 12)
        return 0;
    return m_days[month - 1];
}

void DaysInMonth::setFebruary(int days)
{
    m_days[1] = qint16(days);
}

int DaysInMonth::lengthOf(int month, int year)
{
    setFebruary(IsLeapYear(year) ? 29 : 28);
    return (*this)[month];
}

bool IsLeapYear(int year)
{
    // The old rule (every multiple of 4) made 29/02/1900 and 29/02/2100 valid dates.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsValidDate(QString& date, DaysInMonth& daysInMonth)
{
    const QString trimmed = date.trimmed();
    if (trimmed.size() != 10)
        return false;
    date = trimmed;
    const int day = pieceValue(trimmed.mid(0, 2));
    const int month = pieceValue(trimmed.mid(3, 2));
    const int year = pieceValue(trimmed.mid(6, 4));
    if (month < 1 || month > 12 || year < 1900)
        return false;
    daysInMonth.setFebruary(IsLeapYear(year) ? 29 : 28);
    return day >= 1 && day <= daysInMonth[month];
}

} // namespace kestrin
