/*
 * Converts text to numbers without trusting its shape. NumericValue removes blanks, copies the
 * leading sign, ASCII digits, point and exponent into a fresh string and converts only that.
 * IntValue truncates a double and checks it against int's range before converting.
 */
#include "base/NumericValue.h"

#include <cmath>
#include <limits>

namespace kestrin {

double NumericValue(const QString& text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact.append(c);
    }
    qsizetype i = 0;
    QString number;
    if (i < compact.size() && (compact[i] == u'-' || compact[i] == u'+'))
        number.append(compact[i++]);
    bool digits = false;
    // Only ASCII digits are taken; isDigit alone also accepts digits of other scripts.
    while (i < compact.size() && compact[i].isDigit() && compact[i].unicode() < 128) {
        number.append(compact[i++]);
        digits = true;
    }
    if (i < compact.size() && compact[i] == u'.') {
        number.append(compact[i++]);
        while (i < compact.size() && compact[i].isDigit() && compact[i].unicode() < 128) {
            number.append(compact[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // An exponent is taken only with at least one digit: "12e" reads as 12, and "1.5e-2" as 0.015.
    if (i < compact.size() && (compact[i] == u'e' || compact[i] == u'E')) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < compact.size() && (compact[j] == u'-' || compact[j] == u'+'))
            exponent.append(compact[j++]);
        bool expDigits = false;
        while (j < compact.size() && compact[j].isDigit() && compact[j].unicode() < 128) {
            exponent.append(compact[j++]);
            expDigits = true;
        }
        if (expDigits)
            number.append(exponent);
    }
    return number.toDouble();
}

std::optional<int> IntValue(double value)
{
    // For example, -3.9 gives -3; NaN and infinities give nothing.
    const double whole = std::trunc(value);
    if (!std::isfinite(whole) || whole < double(std::numeric_limits<int>::min()) ||
        whole > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(whole);
}

} // namespace kestrin
