#include "base/AmountValue.h"

#include "base/BlankValue.h"
#include "base/FormatAmount.h" // AmountConversionError
#include "base/Money.h"

namespace kestrin {

namespace {

// FormatAmount drops letters silently; an amount to be written must hold nothing else.
bool looksLikeAmount(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool sign = i == 0 && (c == u'-' || c == u'+');
        if (!sign && !(c >= u'0' && c <= u'9') && c != u',' && c != u'.')
            return false;
    }
    return true;
}

} // namespace

Money AmountValue(const QString& text)
{
    const QStringView trimmed = TrimBlanks(text);
    if (trimmed.isEmpty())
        return Money();
    if (!looksLikeAmount(trimmed))
        throw AmountConversionError(text);
    QString amount = trimmed.toString();
    // Mode 2's rule: a point followed by exactly two characters is the decimal sign.
    if (amount.size() >= 3 && amount[amount.size() - 3] == u'.')
        amount[amount.size() - 3] = u',';
    // Points group thousands, so none may follow the decimal comma.
    const qsizetype comma = amount.indexOf(u',');
    if (comma >= 0 && amount.indexOf(u'.', comma) >= 0)
        throw AmountConversionError(text);
    amount.remove(u'.');
    const auto value = Money::parse(amount);
    if (!value)
        throw AmountConversionError(text);
    return *value;
}

Money AnswerAmount(const QString& text)
{
    const QStringView trimmed = TrimBlanks(text);
    if (trimmed.isEmpty())
        return Money();
    if (!looksLikeAmount(trimmed))
        throw AmountConversionError(text);
    // Commas group thousands: each one is followed by three digits, and none follows the point.
    const qsizetype point = trimmed.indexOf(u'.');
    const QStringView whole = point < 0 ? trimmed : trimmed.left(point);
    for (qsizetype i = whole.indexOf(u','); i >= 0; i = whole.indexOf(u',', i + 1)) {
        const qsizetype next = whole.indexOf(u',', i + 1);
        if ((next < 0 ? whole.size() : next) - i != 4 || i == 0)
            throw AmountConversionError(text);
    }
    if (point >= 0 && trimmed.indexOf(u',', point) >= 0)
        throw AmountConversionError(text);
    const auto amount =
        Money::parse(whole.toString().remove(u',') + trimmed.mid(whole.size()).toString());
    if (!amount)
        throw AmountConversionError(text);
    return *amount;
}

} // namespace kestrin
