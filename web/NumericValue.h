#pragma once

#include <QString>

namespace kestrin {

// The numeric value of a text as the books' tools read it: blanks are ignored, a leading
// number (sign, digits, one decimal point, exponent) is read, and the rest is ignored.
// Text that does not start with a number gives 0.
double NumericValue(const QString& text);

} // namespace kestrin
