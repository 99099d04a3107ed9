/*
 * Checks a room's stay dates and turns the YYYYMMDD and DD/MM/YYYY texts into BookDate numbers so
 * they can be compared. checkStay converts both books dates to the staff form, validates each one
 * with IsValidDate, and orders the pair with IsOnOrBefore.
 */
#include "availability/StayCheck.h"

#include "base/BooksDate.h"
#include "base/Calendar.h"
#include "base/NumericValue.h"

#include <QCoreApplication>
#include <cmath>

namespace kestrin {

namespace {
int wholeValue(const QString& text)
{
    const double value = NumericValue(text);
    // A value that is not finite or is beyond a million becomes 0, so the int conversion can never
    // overflow.
    if (!std::isfinite(value) || std::fabs(value) > 1e6)
        return 0;
    return int(std::nearbyint(value));
}
} // namespace

bool IsOnOrBefore(const QString& first, const QString& second)
{
    const auto parts = [](const QString& date) {
        return BookDate{wholeValue(date.mid(6, 4)), wholeValue(date.mid(3, 2)),
                        wholeValue(date.mid(0, 2))};
    };
    // BookDate's defaulted ordering compares year, then month, then day, so 31/12/2029 comes
    // before 01/01/2030.
    return parts(first) <= parts(second);
}

BookDate BookDate::fromBooks(const QString& yyyymmdd)
{
    return {wholeValue(yyyymmdd.mid(0, 4)), wholeValue(yyyymmdd.mid(4, 2)),
            wholeValue(yyyymmdd.mid(6, 2))};
}

std::optional<std::pair<BookDate, BookDate>> checkStay(const QString& start, const QString& end,
                                                       DaysInMonth& daysInMonth)
{
    QString shownStart = toStaffDate(start);
    QString shownEnd = toStaffDate(end);
    // IsValidDate may trim the shown texts in place, and it also sets February's length in
    // daysInMonth for each year it checks.
    if (!IsValidDate(shownStart, daysInMonth) || !IsValidDate(shownEnd, daysInMonth) ||
        !IsOnOrBefore(shownStart, shownEnd))
        return std::nullopt;
    return std::pair{BookDate::fromBooks(start), BookDate::fromBooks(end)};
}

QString badStayMessage(qint64 reservationNumber)
{
    return QCoreApplication::translate("StayCheck", "Errore riscontrato nella Prenotazione n. %1")
        .arg(reservationNumber);
}

QString badStayTitle()
{
    return QCoreApplication::translate("StayCheck", "Errore");
}

} // namespace kestrin
