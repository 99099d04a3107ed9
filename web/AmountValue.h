#pragma once

#include <QString>

namespace kestrin {

class Money;

// The amount a text shows in the hotel's form: a decimal comma, points grouping thousands
// ("1.234,50"), or a point followed by exactly two digits as the decimal sign ("110.50"); a
// blank text is 0. Read to the cent, as FormatAmount mode 2 reads it; throws
// AmountConversionError for a text that holds anything else than a sign, digits, "," and ".",
// or that mode 2 cannot read.
Money AmountValue(const QString& text);

} // namespace kestrin
