#pragma once

#include <QString>

namespace kestrin {

// Text that came from outside (an answer, a guest's comment, an HTTP reason phrase) made safe to
// print on a terminal or in the journal: control characters other than the line break and the
// tab are shown as visible symbols (ESC as "␛", a C1 control as "�"), so that no character of
// an answer can move the cursor, recolour or retitle the staff's terminal; invisible format
// characters (direction overrides and isolates, zero-width characters, the byte-order mark) are
// shown as "�", so that none can reorder or hide what the staff read.
QString HarmlessText(const QString& text);

} // namespace kestrin
