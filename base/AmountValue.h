#pragma once

#include <QString>

namespace kestrin {

class Money;

// The amount a text shows in the hotel's form: a decimal comma, points grouping thousands
// ("1.234,50"), or a point followed by exactly two digits as the decimal sign ("110.50"), as
// FormatAmount mode 2 reads it; a blank text is 0. Every text that FormatAmount writes in modes
// 2 and 5 reads back as the amount it was written from, to the fourth decimal ("1234,5678"),
// the precision of the books' currency fields. Throws AmountConversionError for a text that
// holds anything else than a sign, digits, "," and ".", or that mode 2 cannot read.
Money AmountValue(const QString& text);

// An amount as the booking engine's answer writes it: a decimal point, commas grouping
// thousands ("1,234.5", "115.5", "0.5"); read exactly, whatever the number of decimals. A blank
// text is 0; any other text throws AmountConversionError.
Money AnswerAmount(const QString& text);

} // namespace kestrin
