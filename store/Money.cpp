/*
 * Fixed-point money held as a count of units with four decimal places. parse reads decimal text,
 * fromDouble rounds a double, toString and toShortString write the value back as text, and
 * dividedBy divides with rounding.
 */
#include "store/Money.h"

#include <cmath>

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
        // Refuses a whole part large enough that whole times Scale, plus a fraction, would
        // overflow qint64.
        if (whole > (std::numeric_limits<qint64>::max() / Scale - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + t[i].digitValue();
        ++i;
        ++wholeDigits;
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    // Either '.' or ',' starts the fraction, so both '5.' and ',5' are read; a sign on its own is
    // refused at the check below.
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            if (fractionDigits < 4) {
                fraction = fraction * 10 + t[i].digitValue();
            } else if (fractionDigits == 4) {
                // Only the fifth decimal decides rounding, half up on the magnitude: 2.34567 keeps
                // 3456 and adds one unit. Digits after the fifth are read and dropped.
                roundUp = t[i].digitValue() >= 5;
            }
            ++fractionDigits;
            ++i;
        }
    }
    if (i != t.size() || (wholeDigits == 0 && fractionDigits == 0))
        return std::nullopt;
    for (int d = std::min(fractionDigits, 4); d < 4; ++d)
        fraction *= 10;
    qint64 units = whole * Scale + fraction + (roundUp ? 1 : 0);
    return Money(negative ? -units : units);
}

Money Money::fromDouble(double value)
{
    return Money(qint64(std::llround(value * Scale)));
}

QString Money::toString() const
{
    const qint64 absolute = m_units < 0 ? -m_units : m_units;
    return QStringLiteral("%1%2.%3")
        .arg(m_units < 0 ? QStringLiteral("-") : QString())
        .arg(absolute / Scale)
        .arg(absolute % Scale, 4, 10, QLatin1Char('0'));
}

QString Money::toShortString() const
{
    QString text = toString();
    // The loop stops at the point, so 10.0000 gives 10 and 12.5000 gives 12.5.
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
    const qint64 n = m_units < 0 ? -m_units : m_units;
    const qint64 d = divisor < 0 ? -divisor : divisor;
    qint64 q = n / d;
    // Halves round away from zero: 7 units divided by 2 gives 4, and -7 gives -4. A zero divisor
    // gives zero Money.
    if ((n % d) * 2 >= d)
        ++q;
    return Money(negative ? -q : q);
}

} // namespace kestrin
