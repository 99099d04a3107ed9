#pragma once

#include <QString>

namespace kestrin {

// Why a text is not one complete, well-formed XML document (where the reader stopped and
// what it found, e.g. an answer cut off before its last closing tag), or an empty text when
// it is one.
QString XmlDocumentProblem(const QString& text);

// The text with the control characters XML does not allow (those below U+0020 but tab, line
// feed and carriage return) replaced by U+FFFD: a stray control in a guest's comment must not
// refuse a whole answer, while a cut or malformed answer stays what it is.
QString WithAllowedControlsOnly(const QString& text);

} // namespace kestrin
