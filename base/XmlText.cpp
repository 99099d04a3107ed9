/*
 * Turns raw XML text into the value it stands for: UnescapeXml finds each "&", replaces a
 * predefined entity or a valid character reference that ends at the next ";", and copies
 * everything else unchanged; referencedCodePoint checks and decodes the numeric references.
 */
#include "base/XmlText.h"

namespace kestrin {

namespace {

// The code point of a character reference body ("#233", "#xE9"), or 0 when it is none.
char32_t referencedCodePoint(QStringView body)
{
    // For example "#233" gives decimal digits "233", and "#xE9" gives hexadecimal "E9"; both yield
    // 233.
    if (body.size() < 2 || body[0] != u'#')
        return 0;
    const bool hex = body[1] == u'x';
    const QStringView digits = body.sliced(hex ? 2 : 1);
    // At most eight digits keep any decimal or hexadecimal value within uint.
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    // No sign, blank or prefix may slip through toUInt.
    for (const QChar c : digits) {
        if (!(c.isDigit() || (hex && QStringView(u"abcdefABCDEF").contains(c))) ||
            c.unicode() > 127)
            return 0;
    }
    // Zero, values past U+10FFFF and surrogate halves are no characters, so such a reference stays
    // as written.
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return char32_t(value);
}

} // namespace

QString UnescapeXml(QStringView raw)
{
    qsizetype amp = raw.indexOf(u'&');
    if (amp < 0)
        return raw.toString();
    static const std::pair<QStringView, QChar> entities[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    QString out;
    out.reserve(raw.size());
    qsizetype done = 0;
    for (; amp >= 0; amp = raw.indexOf(u'&', amp + 1)) {
        const qsizetype semicolon = raw.indexOf(u';', amp + 1);
        // With no ";" left, no later "&" can close either, so the remainder is copied unchanged
        // below.
        if (semicolon < 0)
            break;
        const QStringView body = raw.sliced(amp + 1, semicolon - amp - 1);
        QString replacement;
        for (const auto& [name, character] : entities) {
            if (body == name)
                replacement = character;
        }
        if (replacement.isEmpty()) {
            const char32_t code = referencedCodePoint(body);
            // An unknown body such as "nbsp" is left in place, to be copied with the text after
            // it.
            if (code == 0)
                continue;
            replacement = QString::fromUcs4(&code, 1);
        }
        out += raw.sliced(done, amp - done);
        out += replacement;
        done = semicolon + 1;
        // The next search starts after the replaced reference: "&amp;lt;" gives "&lt;", not "<".
        amp = semicolon;
    }
    out += raw.sliced(done);
    return out;
}

} // namespace kestrin
