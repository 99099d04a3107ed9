#pragma once

#include <QByteArray>

namespace kestrin::simulator {

// The value of field `name` of an application/x-www-form-urlencoded body, decoded to the exact
// bytes the client encoded ("+" is a blank, %XX a byte). Null when the field is absent.
QByteArray FormFieldValue(const QByteArray& body, const QByteArray& name);

} // namespace kestrin::simulator
