#pragma once

#include <QString>

namespace kestrin {

// Text that came from outside (an answer, a guest's comment) made safe to print on a terminal
// or show to the staff: control characters other than the line break and the tab are shown as
// visible symbols (ESC as "␛", a C1 control as "�"), so that no character of an answer can
// move the cursor, recolour or retitle the staff's terminal.
QString HarmlessText(const QString& text);

} // namespace kestrin
