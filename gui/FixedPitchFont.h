#pragma once

#include <QFont>

namespace kestrin {

// Courier New where the machine has it, otherwise the system's fixed-pitch font: the windows'
// lists and texts line their columns up by characters.
QFont FixedPitchFont();

} // namespace kestrin
