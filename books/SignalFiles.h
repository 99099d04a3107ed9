#pragma once

#include <QStringList>

namespace kestrin {

// Tells the hotel program's workstations that the books changed: the files "T0" … "T" + the
// numeric value of the environment variable NTERM (0 when unset) in the working folder, each
// holding one line with a single blank. A value beyond MaxSignalTerminal is taken as that.
// Returns the names of the files that could not be written.
inline constexpr int MaxSignalTerminal = 999;
QStringList WriteSignalFiles(const QString& workDir);

} // namespace kestrin
