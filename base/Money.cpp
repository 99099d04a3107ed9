/*
 * Keeps an amount as a count of ten-thousandths in a 64-bit integer. parse reads decimal text
 * digit by digit, and fromDoubleIfInRange rounds a double to whole units with a range check.
 * toString splits the units into a whole part and four decimals, and dividedBy divides magnitudes
 * as unsigned numbers and puts the sign back.
 */
#include "base/Money.h"

#include <cmath>
#include <limits>

namespace kestrin {

std::optional<Money> Money::parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    int wholeDigits = 0;
    while (i < t.size() && t[i].isDigit()) {
        // Stops before whole * Scale plus a fraction could pass the qint64 maximum; a number that
        // long gives no amount.
        if (whole > (std::numeric_limits<qint64>::max() / Scale - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + t[i].digitValue();
        ++i;
        ++wholeDigits;
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            // Four decimals are kept and the fifth decides the rounding; later digits are read but
            // ignored, so "0.00005" gives 1 unit.
            if (fractionDigits < 4) {
                fraction = fraction * 10 + t[i].digitValue();
            } else if (fractionDigits == 4) {
                roundUp = t[i].digitValue() >= 5;
            }
            ++fractionDigits;
            ++i;
        }
    }
    if (i != t.size() || (wholeDigits == 0 && fractionDigits == 0))
        return std::nullopt;
    // Scales a short fraction to four places: ".25" becomes 2500 units.
    for (int d = std::min(fractionDigits, 4); d < 4; ++d)
        fraction *= 10;
    qint64 units = whole * Scale + fraction + (roundUp ? 1 : 0);
    return Money(negative ? -units : units);
}

std::optional<Money> Money::fromDoubleIfInRange(double value)
{
    // 2^63 is exact as a double; anything at or beyond it does not fit the units.
    constexpr double limit = 9223372036854775808.0;
    // For example, 1.23456 becomes 12346 units.
    const double units = std::round(value * Scale);
    if (!std::isfinite(units) || units >= limit || units <= -limit)
        return std::nullopt;
    return Money(qint64(units));
}

Money Money::fromDouble(double value)
{
    return fromDoubleIfInRange(value).value_or(Money());
}

QString Money::toString() const
{
    // Unsigned, so that the most negative amount has a magnitude too.
    const quint64 absolute = m_units < 0 ? 0 - quint64(m_units) : quint64(m_units);
    return QStringLiteral("%1%2.%3")
        .arg(m_units < 0 ? QStringLiteral("-") : QString())
        .arg(absolute / Scale)
        .arg(absolute % Scale, 4, 10, QLatin1Char('0'));
}

QString Money::toShortString() const
{
    QString text = toString();
    // Drops trailing zeros, then a bare point: "12.5000" gives "12.5" and "12.0000" gives "12".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

Money Money::dividedBy(qint64 divisor) const
{
    if (divisor == 0)
        return Money();
    const bool negative = (m_units < 0) != (divisor < 0);
    const quint64 n = m_units < 0 ? 0 - quint64(m_units) : quint64(m_units);
    const quint64 d = divisor < 0 ? 0 - quint64(divisor) : quint64(divisor);
    quint64 q = n / d;
    // A remainder at least as large as what it lacks to reach the divisor rounds up, e.g. 5 units
    // divided by 2 gives 3.
    if (n % d >= d - n % d)
        ++q;
    // |q| never exceeds |m_units|, except rounding up past the most negative amount.
    if (!negative && q > quint64(std::numeric_limits<qint64>::max()))
        q = quint64(std::numeric_limits<qint64>::max());
    return Money(negative ? qint64(0 - q) : qint64(q));
}

} // namespace kestrin
