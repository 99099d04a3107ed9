#pragma once

#include <QString>
#include <array>

namespace kestrin {

// Lengths of the twelve months, January first. February is rewritten for the year in hand by
// IsValidDate and by lengthOf, so one table serves every year.
class DaysInMonth
{
public:
    // Length of the month (1 to 12) as the table holds it now; 0 outside 1 to 12.
    int operator[](int month) const;
    void setFebruary(int days);
    // Sets February for the year, then gives the month's length.
    int lengthOf(int month, int year);

private:
    std::array<qint16, 12> m_days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
};

// Gregorian leap years: every fourth year, but not the centuries that 400 does not divide.
bool IsLeapYear(int year);

// Whether the text is a "DD/MM/YYYY" date from 1900 on. Surrounding blanks are removed and the
// trimmed text is written back when it has the right length; the separators are not checked.
// Sets February of the table for the year when month and year are valid.
bool IsValidDate(QString& date, DaysInMonth& daysInMonth);

} // namespace kestrin
