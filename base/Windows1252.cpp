/*
 * Converts between Windows-1252 bytes and text through one table for 0x80 to 0x9F. Reading maps
 * those bytes through the table and every other byte to the character of the same value. Writing
 * looks a character up in the table first, then takes characters below 0x80 or from 0xA0 to 0xFF
 * as themselves, and fails on the first character neither covers.
 */
#include "base/Windows1252.h"

#include <array>

namespace kestrin {

namespace {

// 0x80 to 0x9F; the undefined 0x81, 0x8D, 0x8F, 0x90 and 0x9D stay what Latin-1 makes of them.
constexpr std::array<char16_t, 32> HighControls{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

std::optional<char> byteFor(char16_t c)
{
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c)
            return char(0x80 + i);
    }
    // Characters from 0x80 to 0x9F that the table does not hold fall through here and are refused.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    return std::nullopt;
}

} // namespace

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text.append(value >= 0x80 && value <= 0x9F ? QChar(HighControls[value - 0x80])
                                                   : QChar(char16_t(value)));
    }
    return text;
}

std::optional<QByteArray> toWindows1252(const QString& text, QChar* unwritable)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const auto byte = byteFor(c.unicode());
        if (!byte) {
            if (unwritable)
                *unwritable = c;
            return std::nullopt;
        }
        bytes.append(*byte);
    }
    return bytes;
}

} // namespace kestrin
