#include "web/AllowedControls.h"

#include <algorithm>

namespace kestrin {

namespace {

template <typename Char> bool disallowed(Char c)
{
    const auto u = static_cast<unsigned>(c);
    return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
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
    const auto first = std::find_if(bytes.cbegin(), bytes.cend(), [](char c) {
        return disallowed(static_cast<unsigned char>(c));
    });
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
