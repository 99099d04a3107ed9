#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace kestrin {

// A window's command buttons "T0", "T1", … side by side; a click calls `onClick` with the
// button's index. Enter never presses one of them behind the staff's back.
QHBoxLayout* ButtonRow(QWidget& window, const QStringList& captions,
                       const std::function<void(int)>& onClick, QList<QPushButton*>& buttons);

} // namespace kestrin
