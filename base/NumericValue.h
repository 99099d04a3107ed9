#pragma once

#include <QString>
#include <optional>

namespace kestrin {

// The numeric value of a text as the books' tools read it: blanks are ignored, a leading
// number (sign, digits, one decimal point, exponent) is read, and the rest is ignored.
// Text that does not start with a number gives 0.
double NumericValue(const QString& text);

// A value without its fraction, when that fits an int; nothing for a value beyond int's range
// (or not a number), so that no conversion of a number from outside can overflow.
std::optional<int> IntValue(double value);

} // namespace kestrin
