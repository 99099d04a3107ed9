#include "availability/AvailabilityCall.h"

namespace kestrin {

QString monthKey(int year, int month)
{
    return QStringLiteral("%1%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

void stepMonth(int& year, int& month)
{
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

} // namespace kestrin
