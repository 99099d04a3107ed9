#pragma once

#include <QByteArray>
#include <QString>

namespace kestrin {

// The answer with every control character that XML does not allow (all below U+0020 but tab,
// line feed and carriage return) replaced, so that a stray one costs its character and not the
// whole answer: in a text by U+FFFD, in bytes by the reference "&#xFFFD;" (the bytes are then
// read as XML, whose encodings all keep these bytes as they are). Bytes of a UTF-16 or UTF-32
// answer are left as they are. An answer without such characters is returned as it is, uncopied.
QString WithAllowedControlsOnly(const QString& text);
QByteArray WithAllowedControlsOnly(const QByteArray& bytes);

} // namespace kestrin
