#pragma once

#include <QString>

namespace kestrin {

// The text with the account password hidden, for every place a request is shown or written
// down: each occurrence of the password (as typed, XML-escaped or percent-encoded) and the
// value of every Pwd="..." and password="..." attribute become "********". The mask has a fixed
// length so that it does not tell the password's length either.
QString MaskPassword(const QString& text, const QString& password);

} // namespace kestrin
