#include "base/CountOccurrences.h"

namespace kestrin {

qsizetype CountOccurrences(const QString& text, const QString& part)
{
    qsizetype count = 0;
    // p counts from 1: the search goes on while p < len(text) - len(part).
    for (qsizetype p = 1; p < text.size() - part.size();) {
        const qsizetype found = text.indexOf(part, p - 1);
        if (found < 0)
            break;
        ++count;
        p = found + 2;
    }
    return count;
}

} // namespace kestrin
