/*
 * Checks the characters first, lets FormatAmount mode 2 put the text into the hotel's form, and
 * then turns that form into the point-decimal text Money::parse reads. Both a bad character and a
 * parse failure throw.
 */
#include "web/AmountValue.h"

#include "store/Money.h"
#include "web/BlankValue.h"
#include "web/FormatAmount.h"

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
    QString formatted = FormatAmount(trimmed.toString(), 2); // "-1.234,50"
    // For example, "-1.234,50" becomes "-1234.50".
    formatted.remove(u'.').replace(u',', u'.');
    const auto amount = Money::parse(formatted);
    if (!amount)
        throw AmountConversionError(text);
    return *amount;
}

} // namespace kestrin
