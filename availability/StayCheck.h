#pragma once

#include <QString>
#include <optional>

namespace kestrin {

class DaysInMonth;

// Whether the first "DD/MM/YYYY" date is not later than the second (equal dates give true).
// Only the first 10 characters of each count.
bool IsOnOrBefore(const QString& first, const QString& second);

// A YYYYMMDD date of the books as numbers.
struct BookDate
{
    int year = 0;
    int month = 0;
    int day = 0;

    static BookDate fromBooks(const QString& yyyymmdd);
    friend auto operator<=>(const BookDate&, const BookDate&) = default;
};

// The stay check: both YYYYMMDD dates valid and the start on or before the end. Gives the
// two dates as numbers when it passes.
std::optional<std::pair<BookDate, BookDate>> checkStay(const QString& start, const QString& end,
                                                       DaysInMonth& daysInMonth);

// The message for a stay that fails the check, and its title.
QString badStayMessage(qint64 reservationNumber);
QString badStayTitle();

} // namespace kestrin
