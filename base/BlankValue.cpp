/*
 * Trims only spaces from both ends of a text, and turns a text with nothing left into a single
 * blank.
 */
#include "base/BlankValue.h"

namespace kestrin {

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString BlankIfEmpty(QStringView text)
{
    const QStringView trimmed = TrimBlanks(text);
    return trimmed.isEmpty() ? QStringLiteral(" ") : trimmed.toString();
}

QString BlankIfEmpty(const QString& text)
{
    const QStringView trimmed = TrimBlanks(text);
    // When no space was trimmed and something remains, the text itself is returned; otherwise the
    // view overload builds the result.
    if (trimmed.size() == text.size() && !trimmed.isEmpty())
        return text;
    return BlankIfEmpty(trimmed);
}

} // namespace kestrin
