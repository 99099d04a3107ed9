/*
 * Cuts text to width UTF-16 units; e.g. width 3 over "ab" plus an emoji keeps "ab".
 */
#include "base/FieldText.h"

namespace kestrin {

QString FieldText(const QString& text, qsizetype width)
{
    if (text.size() <= width)
        return text;
    if (width > 0 && text[width - 1].isHighSurrogate() && text[width].isLowSurrogate())
        --width;
    return text.left(width);
}

} // namespace kestrin
