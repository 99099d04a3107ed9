#pragma once

#include <QString>
#include <optional>

namespace kestrin {

// One line about a value of a settings file that cannot be used, in the same shape in every
// language so that it always names the file, the key (or line) and the value as written:
//   FILE: KEY = "VALUE" WHY
QString SettingsProblemLine(const QString& path, const QString& key, const QString& value,
                            const QString& why);

// Why `text` cannot be the address of a web server, in the staff's language: none when it is
// an http or https address with a host.
std::optional<QString> WebAddressProblem(const QString& text);

} // namespace kestrin
