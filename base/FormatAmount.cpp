/*
 * Turns a value into the text of one cleaning mode. FormatAmount takes the value's text form,
 * trims it and writes it back into the value, and cleaned then applies the mode's character rules.
 * For modes 2 and 3, amountText reads the cleaned text as an amount with a decimal comma and
 * rewrites it rounded to two decimals. The QString and Money overloads wrap their argument in a
 * QVariant so that all three share one path.
 */
#include "base/FormatAmount.h"

#include "base/BlankValue.h"
#include "base/Money.h"

namespace kestrin {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString cleaned(const QString& text, int mode)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i].toUpper();
        if (isDigit(c)) {
            // Digits survive in modes 0 to 5 only; any other mode drops every character and ends
            // up as "0".
            if (mode >= 0 && mode <= 5)
                result.append(c);
            continue;
        }
        switch (mode) {
        case 0:
            result.append(c == u'\'' ? QChar(0x00B4) : c);
            break;
        case 1:
            if (c == u',' || c == u'.' || c == u'-')
                result.append(c);
            break;
        case 2:
            // Only a point with exactly two characters after it becomes a decimal comma: "12.50"
            // gives "12,50", while "1.234" keeps its grouping point.
            if (c == u'.' && i == text.size() - 3)
                result.append(u',');
            else if (c == u',' || c == u'.' || c == u'-')
                result.append(c);
            break;
        case 3:
            if (c == u',' || c == u'.')
                result.append(c);
            break;
        case 4:
            if (c == u',')
                result.append(u'.');
            break;
        case 5:
            if (c == u'.')
                result.append(u',');
            break;
        default:
            break;
        }
    }
    if (result.isEmpty())
        return mode == 0 ? QStringLiteral(" ") : QStringLiteral("0");
    return result;
}

// Reads "-1.234,567" (points group thousands anywhere before the comma) and writes it
// rounded half away from zero to two decimals as "##,###,##0.00".
QString amountText(const QString& text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative)
        ++i;
    QString whole;
    QString fraction;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c))
            (comma ? fraction : whole).append(c);
        else if (c == u'.' && !comma)
            continue;
        else if (c == u',' && !comma)
            comma = true;
        else
            throw AmountConversionError(text);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        throw AmountConversionError(text);

    // Pads or cuts the fraction to three digits: two are kept and the third decides the rounding,
    // e.g. ",567" keeps 56 and the 7 rounds it to 57.
    fraction = (fraction + QStringLiteral("000")).left(3);
    // Round on the digit text itself, so that no amount passes through binary floating point.
    QString digits = whole + fraction.left(2);
    if (fraction[2] >= u'5') {
        qsizetype k = digits.size() - 1;
        // Carries the rounding through trailing nines: "999" rounded up gives "1000", so 9,995
        // becomes 10,00.
        for (; k >= 0 && digits[k] == u'9'; --k)
            digits[k] = u'0';
        if (k < 0)
            digits.prepend(u'1');
        else
            digits[k] = QChar(digits[k].unicode() + 1);
    }
    // Leading zeros go but at least three digits stay, so an amount below one still shows as
    // "0,05".
    while (digits.size() > 3 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.size() < 3)
        digits.prepend(u'0');

    const QString integer = digits.left(digits.size() - 2);
    QString grouped;
    for (qsizetype k = 0; k < integer.size(); ++k) {
        // Puts a point before each group of three counted from the right: "1234567" becomes
        // "1.234.567".
        if (k > 0 && (integer.size() - k) % 3 == 0)
            grouped.append(u'.');
        grouped.append(integer[k]);
    }
    // A result of all zeros carries no minus, so "-0,001" gives "0,00".
    const bool zero = digits.count(u'0') == digits.size();
    return (negative && !zero ? QStringLiteral("-") : QString()) + grouped + u',' + digits.right(2);
}

QString textForm(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits with a decimal comma, e.g. 1234.5 gives "1234,5".
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    default:
        if (value.metaType() == QMetaType::fromType<Money>())
            return value.value<Money>().toShortString().replace(u'.', u',');
        return value.toString();
    }
}

} // namespace

AmountConversionError::AmountConversionError(const QString& value)
    : std::runtime_error("not an amount: " + value.toStdString()), m_value(value)
{}

QString FormatAmount(QVariant& value, int mode)
{
    const QString text =
        value.isNull() ? QStringLiteral(" ") : TrimBlanks(textForm(value)).toString();
    value = text;
    const QString result = cleaned(text, mode);
    if (mode == 2 || mode == 3)
        return amountText(result);
    return result;
}

QString FormatAmount(const QString& value, int mode)
{
    QVariant copy(value);
    return FormatAmount(copy, mode);
}

QString FormatAmount(const Money& value, int mode)
{
    QVariant copy = QVariant::fromValue(value);
    return FormatAmount(copy, mode);
}

} // namespace kestrin
