#pragma once

#include <QByteArray>
#include <QMap>
#include <optional>

namespace kestrin::alpinebits {

// The fields of a multipart/form-data body by name. No value when the body does not follow the
// boundary that `contentType` names (a malformed form is refused, never guessed at).
std::optional<QMap<QByteArray, QByteArray>> ReadMultipartForm(const QByteArray& contentType,
                                                              const QByteArray& body);

} // namespace kestrin::alpinebits
