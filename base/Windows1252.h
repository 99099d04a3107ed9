#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kestrin {

// The single-byte code page of Windows desktops in Western Europe, in which the settings file
// comes from the hotel's older program. It is Latin-1 except for 0x80-0x9F, where it keeps
// "€", typographic quotes, dashes and a few letters; the five bytes it leaves undefined map to
// the control characters of the same number, so every byte reads and writes back unchanged.
QString fromWindows1252(const QByteArray& bytes);

// No value when the text holds a character the code page cannot write; `unwritable` then says
// which one.
std::optional<QByteArray> toWindows1252(const QString& text, QChar* unwritable = nullptr);

} // namespace kestrin
