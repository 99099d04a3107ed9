#pragma once

#include <QMessageBox>
#include <QString>

class QAbstractItemView;
class QLabel;
class QWidget;

namespace kestrin {

// Text from outside (a guest's name, address or notes, the booking engine's answers and reason
// phrases, the errors made from them) is never read as markup in a window: labels and message
// boxes guess rich text unless told otherwise, and a guest named <img src=/dev/zero> would make
// Qt read that file. Every window makes its labels, message boxes and tooltips here.

// A label that shows its text as it is.
QLabel* PlainLabel(const QString& text, QWidget* parent);
QLabel* PlainLabel(QWidget* parent);

// A message box that shows its text as it is; returns the button pressed (Cancel when closed).
QMessageBox::StandardButton PlainMessage(QWidget* parent, QMessageBox::Icon icon,
                                         const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Tooltips are always rich text: the text is converted so that it shows as it is (an escaped
// text would show its entities in a widget that guesses). Empty stays empty: no tooltip.
QString PlainToolTip(const QString& text);

// The notification area is drawn by the desktop, which may read markup in its tip and messages
// (StatusNotifierItem hosts, notification servers with body markup) or not (XEmbed balloons):
// "<" and "&" become look-alike characters, so the text reads the same either way.
QString TrayText(const QString& text);

// The view's items show their tooltips (Qt::ToolTipRole of the model) as plain text.
void ShowPlainToolTips(QAbstractItemView* view);

} // namespace kestrin
