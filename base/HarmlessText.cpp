#include "base/HarmlessText.h"

namespace kestrin {

namespace {

bool isControl(char32_t c)
{
    return (c < 0x20 && c != u'\n' && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

QChar visibleSymbol(char32_t c)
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
    QString out;
    out.reserve(text.size());
    // By code point: format characters beyond the first plane (the tag characters) count too;
    // a surrogate without its other half is no character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        if (isControl(c))
            out.append(visibleSymbol(c));
        else if (QChar::category(c) == QChar::Other_Format)
            out.append(QChar::ReplacementCharacter);
        else
            out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

} // namespace kestrin
