/*
 * Finds field k by skipping k-1 commas from the start. For example, "a,b,c," with k=2 gives "b",
 * and "a,b" with k=2 gives nothing.
 */
#include "base/CsvField.h"

namespace kestrin {

std::optional<QString> CsvField(const QString& line, int k)
{
    if (k < 1)
        return std::nullopt;
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        const qsizetype comma = line.indexOf(u',', start);
        if (comma < 0)
            return std::nullopt;
        if (field == k)
            return line.mid(start, comma - start);
        start = comma + 1;
    }
}

} // namespace kestrin
