/*
 * Finds the first star and the next one after it, and returns the trimmed text between them; "a *b
 * c* d" gives "b c".
 */
#include "availability/TextBetweenStars.h"

namespace kestrin {

QString TextBetweenStars(const QString& text)
{
    const qsizetype open = text.indexOf(u'*');
    if (open < 0)
        return {};
    const qsizetype close = text.indexOf(u'*', open + 1);
    if (close < 0)
        return {};
    return text.mid(open + 1, close - open - 1).trimmed();
}

} // namespace kestrin
