#include "base/HarmlessText.h"

namespace kestrin {

namespace {

bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\n' && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

QChar visibleSymbol(char16_t c)
{
    if (c < 0x20)
        return QChar(char16_t(0x2400 + c)); // the Control Pictures block: U+241B is ESC
    if (c == 0x7F)
        return QChar(char16_t(0x2421));
    return QChar::ReplacementCharacter;
}

} // namespace

QString HarmlessText(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (isControl(c.unicode()))
            c = visibleSymbol(c.unicode());
    }
    return out;
}

} // namespace kestrin
