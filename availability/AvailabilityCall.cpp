#include "availability/AvailabilityCall.h"

namespace kestrin {

QString monthKey(int year, int month)
{
    if (year < 0 || year > 9999 || month < 0 || month > 99)
        return QStringLiteral("%1%2")
            .arg(year, 4, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'));
    // Asked for every day a stay touches: made by hand rather than through arg().
    QString key(6, u'0');
    for (qsizetype i = 3; i >= 0; --i, year /= 10)
        key[i] = QChar(u'0' + year % 10);
    key[4] = QChar(u'0' + month / 10);
    key[5] = QChar(u'0' + month % 10);
    return key;
}

void stepMonth(int& year, int& month)
{
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

} // namespace kestrin
