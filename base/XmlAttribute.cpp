#include "base/XmlAttribute.h"

namespace kestrin {

namespace {

// Characters XML 1.0 cannot carry at all, not even as a reference: the other C0 controls and
// U+FFFE, U+FFFF. (Surrogate pairs pass; a value comes from a QString.)
bool allowedInXml(char16_t c)
{
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : false;
}

} // namespace

QString XmlAttribute(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size() + 2);
    escaped += u'"';
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'\t':
        case u'\n':
        case u'\r':
            // As references they reach the server as they are, not turned into blanks.
            escaped += QStringLiteral("&#%1;").arg(c.unicode());
            break;
        default:
            escaped += allowedInXml(c.unicode()) ? c : QChar(QChar::ReplacementCharacter);
        }
    }
    escaped += u'"';
    return escaped;
}

} // namespace kestrin
