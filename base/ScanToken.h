#pragma once

#include <QString>

namespace kestrin {

// The text after the first openChar that follows the first occurrence of tag at or after
// position pos (from 1), up to closeChar. The last character of the text is never collected,
// so a value without its closing character ends one short of the end. Empty when tag does not
// occur (or no openChar follows it). Used as ("<id>", '>', '<') for an element's text and
// ("CDATA[", '[', ']') for a CDATA section.
QString ScanToken(const QString& text, qsizetype pos, const QString& tag, QChar openChar,
                  QChar closeChar);

} // namespace kestrin
