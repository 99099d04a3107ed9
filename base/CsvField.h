#pragma once

#include <QString>
#include <optional>

namespace kestrin {

// Field k (from 1) of a line whose every field, the last included, is followed by a comma.
// No quoting exists. A field without its comma is an error: the result is empty then.
std::optional<QString> CsvField(const QString& line, int k);

} // namespace kestrin
