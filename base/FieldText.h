#pragma once

#include <QString>

namespace kestrin {

// The leftmost `width` characters of a value, as a text field of that width keeps it. A cut
// that would fall between the two halves of a surrogate pair (an emoji) leaves the whole pair
// out, so that the stored text is always valid.
QString FieldText(const QString& text, qsizetype width);

} // namespace kestrin
