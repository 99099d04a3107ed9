#include "web/AllowedControls.h"

#include <algorithm>
#include <cstring>

namespace kestrin {

namespace {

template <typename Char> bool disallowed(Char c)
{
    const auto u = static_cast<unsigned>(c);
    return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
}

// The first byte of [begin, end) that XML does not allow, or end. Eight bytes are looked at
// together and only those holding a byte below 0x20 (line breaks, mostly) one by one: an
// answer is megabytes long.
const char* firstDisallowed(const char* begin, const char* end)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    const char* c = begin;
    for (; end - c >= 8; c += 8) {
        quint64 word;
        std::memcpy(&word, c, sizeof word);
        // A byte's high bit is set here when that byte is below 0x20 (and only then: bytes of
        // 0x80 and above are cleared by ~word).
        if (((word - ones * 0x20) & ~word & highs) == 0)
            continue;
        for (int i = 0; i < 8; ++i) {
            if (disallowed(static_cast<unsigned char>(c[i])))
                return c + i;
        }
    }
    for (; c != end; ++c) {
        if (disallowed(static_cast<unsigned char>(*c)))
            return c;
    }
    return end;
}

} // namespace

QString WithAllowedControlsOnly(const QString& text)
{
    // An answer is megabytes long and nearly always clean: it is copied only when it is not.
    const auto first =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return disallowed(c.unicode()); });
    if (first == text.cend())
        return text;
    QString result = text;
    for (auto c = result.begin() + (first - text.cbegin()); c != result.end(); ++c) {
        if (disallowed(c->unicode()))
            *c = QChar::ReplacementCharacter;
    }
    return result;
}

QByteArray WithAllowedControlsOnly(const QByteArray& bytes)
{
    // Zero bytes belong to the characters of a UTF-16 or UTF-32 answer.
    if (bytes.contains('\0'))
        return bytes;
    const char* const first = firstDisallowed(bytes.cbegin(), bytes.cend());
    if (first == bytes.cend())
        return bytes;
    QByteArray result;
    result.reserve(bytes.size() + 64);
    result.append(bytes.constData(), first - bytes.cbegin());
    for (auto c = first; c != bytes.cend(); ++c) {
        if (disallowed(static_cast<unsigned char>(*c)))
            result.append("&#xFFFD;");
        else
            result.append(*c);
    }
    return result;
}

} // namespace kestrin
