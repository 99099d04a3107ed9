/*
 * Checks the date rules of the books. IsValidDate checks a dd/mm/yyyy text, trims the caller's
 * string and sets February in a DaysInMonth table. IsLeapYear and DaysInMonth give month lengths,
 * and fromBooksDate reads eight-digit yyyyMMdd text into a QDate.
 */
#include "base/Calendar.h"

#include "base/BooksDate.h"

#include <QList>
#include <gtest/gtest.h>
#include <utility>

using namespace kestrin;

namespace {

TEST(CalendarTest, IsValidDateChecksTrimsAndSetsFebruary)
{
    struct Case
    {
        QString date;
        bool valid;
        QString afterwards; // the caller's text after the check
        int february;       // February of the table afterwards
    };
    // February is set once month and year pass, even when the day then fails ("00/12", "ab/12" and
    // "31/04" leave 28). A bad month, a year before 1900, a one-digit day or empty text leave the
    // 31. The separator is not checked ("07-12-2026" passes). The padded valid date comes back
    // trimmed, while the padded invalid one keeps its spaces.
    const QList<Case> cases{
        {QStringLiteral("29/02/2024"), true, QStringLiteral("29/02/2024"), 29},
        {QStringLiteral("29/02/2023"), false, QStringLiteral("29/02/2023"), 28},
        {QStringLiteral("29/02/1900"), false, QStringLiteral("29/02/1900"), 28},
        {QStringLiteral("29/02/2000"), true, QStringLiteral("29/02/2000"), 29},
        {QStringLiteral("29/02/2100"), false, QStringLiteral("29/02/2100"), 28},
        {QStringLiteral("31/04/2026"), false, QStringLiteral("31/04/2026"), 28},
        {QStringLiteral("30/04/2026"), true, QStringLiteral("30/04/2026"), 28},
        {QStringLiteral(" 07/12/2026 "), true, QStringLiteral("07/12/2026"), 28},
        {QStringLiteral("7/12/2026"), false, QStringLiteral("7/12/2026"), 31},
        {QStringLiteral(" 7/12/2026 "), false, QStringLiteral(" 7/12/2026 "), 31},
        {QStringLiteral("07-12-2026"), true, QStringLiteral("07-12-2026"), 28},
        {QStringLiteral("00/12/2026"), false, QStringLiteral("00/12/2026"), 28},
        {QStringLiteral("15/13/2026"), false, QStringLiteral("15/13/2026"), 31},
        {QStringLiteral("15/12/1899"), false, QStringLiteral("15/12/1899"), 31},
        {QStringLiteral("ab/12/2026"), false, QStringLiteral("ab/12/2026"), 28},
        {QString(), false, QString(), 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        DaysInMonth days;
        // No real February has 31 days, so a 28 or 29 afterwards can only come from the check.
        days.setFebruary(31); // shows whether the check set it
        QString date = c.date;
        EXPECT_EQ(IsValidDate(date, days), c.valid);
        EXPECT_EQ(date, c.afterwards);
        EXPECT_EQ(days[2], c.february);
    }
}

TEST(CalendarTest, LeapYearsAndMonthLengths)
{
    // A year divisible by 4 is leap, except a century year not divisible by 400: 1900 and 2100 are
    // not, 1600 and 2000 are.
    for (const auto& [year, leap] : QList<std::pair<int, bool>>{
             {2024, true}, {2023, false}, {1900, false}, {2000, true}, {2100, false}, {1600, true}})
        EXPECT_EQ(IsLeapYear(year), leap) << year;

    DaysInMonth days;
    EXPECT_EQ(days.lengthOf(2, 2024), 29);
    // lengthOf also stores February for the year asked, so the earlier 2024 call leaves 29 in the
    // table.
    EXPECT_EQ(days[2], 29);
    EXPECT_EQ(days.lengthOf(2, 2026), 28);
    EXPECT_EQ(days.lengthOf(12, 2026), 31);
    EXPECT_EQ(days.lengthOf(4, 2026), 30);
    // Index 0 and index 13 lie outside the months and read as 0.
    EXPECT_EQ(days[0], 0);
    EXPECT_EQ(days[13], 0);
}

} // namespace

namespace {

// A books' date becomes a date only when it is eight digits naming a day of the calendar: the
// registration refuses a price day that is not one rather than writing a line for no day.
TEST(BooksDateTest, ReadsOnlyEightDigitsOfACalendarDay)
{
    // Seven or nine digits, a leading space, a letter O in place of a zero, dashes, empty text and
    // days missing from the calendar all give an invalid QDate.
    const QList<std::pair<QString, QDate>> cases{
        {QStringLiteral("20260301"), QDate(2026, 3, 1)},
        {QStringLiteral("20240229"), QDate(2024, 2, 29)},
        {QStringLiteral("20230229"), QDate()},
        {QStringLiteral("20261301"), QDate()},
        {QStringLiteral("20260300"), QDate()},
        {QStringLiteral("2026031"), QDate()},
        {QStringLiteral("202603011"), QDate()},
        {QStringLiteral(" 2026031"), QDate()},
        {QStringLiteral("2026O301"), QDate()},
        {QStringLiteral("2026-3-1"), QDate()},
        {QString(), QDate()},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(fromBooksDate(text), date) << text.toStdString();
}

} // namespace
