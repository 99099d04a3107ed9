/*
 * Wraps a value in double quotes for an XML attribute, escaping the four characters that would end
 * or break it.
 */
#include "web/XmlAttribute.h"

namespace kestrin {

QString XmlAttribute(const QString& value)
{
    QString escaped;
    // Two more for the quotes; each escape only grows it past this.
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
        default:
            escaped += c;
        }
    }
    escaped += u'"';
    return escaped;
}

} // namespace kestrin
