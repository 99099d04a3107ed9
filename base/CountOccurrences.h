#pragma once

#include <QString>

namespace kestrin {

// How often part occurs in text, overlapping occurrences included. The search for a next
// occurrence starts only while the position is more than len(part) characters before the end
// (counted from 1), so a text at most one character longer than part gives 0.
qsizetype CountOccurrences(const QString& text, const QString& part);

} // namespace kestrin
