#pragma once

#include <QString>

namespace kestrin {

// A value as an XML attribute in double quotes, with "&", "<", ">" and the double quote
// escaped, tab, line feed and carriage return written as character references, and a
// character that XML cannot carry (another control character) replaced by U+FFFD, so that
// the request stays well-formed whatever the value holds; other characters go as they are.
QString XmlAttribute(const QString& value);

} // namespace kestrin
