/*
 * Finds tag from pos, then openChar after it, and returns the text up to closeChar or up to the
 * last-but-one character; e.g. "<id>42</id>" with ("<id>", '>', '<') gives "42".
 */
#include "base/ScanToken.h"

#include <algorithm>

namespace kestrin {

QString ScanToken(const QString& text, qsizetype pos, const QString& tag, QChar openChar,
                  QChar closeChar)
{
    // Position pos counts from 1; 0 or less searches from the start.
    const qsizetype found = text.indexOf(tag, std::max<qsizetype>(pos, 1) - 1);
    if (found < 0)
        return {};
    const qsizetype open = text.indexOf(openChar, found);
    if (open < 0)
        return {};
    const qsizetype begin = open + 1;
    const qsizetype collectEnd = text.size() - 1; // the last character is never collected
    if (begin >= collectEnd)
        return {};
    const qsizetype close = text.indexOf(closeChar, begin);
    return text.mid(begin, (close < 0 ? collectEnd : std::min(close, collectEnd)) - begin);
}

} // namespace kestrin
