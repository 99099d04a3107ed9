#pragma once

#include <QString>

namespace kestrin {

// A value as an XML attribute in double quotes, with "&", "<", ">" and the double quote
// escaped; other characters go as they are.
QString XmlAttribute(const QString& value);

} // namespace kestrin
