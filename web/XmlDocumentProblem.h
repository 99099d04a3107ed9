#pragma once

#include <QString>

namespace kestrin {

// Why a text is not one complete, well-formed XML document (where the reader stopped and
// what it found, e.g. an answer cut off before its last closing tag), or an empty text when
// it is one.
QString XmlDocumentProblem(const QString& text);

} // namespace kestrin
