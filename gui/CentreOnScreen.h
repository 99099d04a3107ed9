#pragma once

class QWidget;

namespace kestrin {

// Places the window in the middle of its screen (whole pixels, rounded down).
void CentreOnScreen(QWidget& window);

} // namespace kestrin
