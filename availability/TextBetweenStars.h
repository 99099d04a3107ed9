#pragma once

#include <QString>

namespace kestrin {

// The trimmed text between the first "*" and the next one; empty when there is no pair.
QString TextBetweenStars(const QString& text);

} // namespace kestrin
