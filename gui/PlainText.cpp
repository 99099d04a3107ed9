/*
 * Helpers that make labels, message boxes, tooltips and tray text show outside text as it is.
 * Widgets are told to use the PlainText format. Tooltips are converted with
 * Qt::convertFromPlainText, and item views get a delegate that converts each item's tooltip before
 * showing it.
 */
#include "gui/PlainText.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>

namespace kestrin {

namespace {

// The tooltip of an item converted as PlainToolTip does; everything else as the styled
// delegate does it.
class PlainToolTipDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // Other help events and invalid indexes are left to the styled delegate.
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString tip = index.data(Qt::ToolTipRole).toString();
        // An empty tooltip is also left to the base class, so no blank tip is shown.
        if (tip.isEmpty())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // Passing the item's rectangle lets the tip close once the mouse leaves that item.
        QToolTip::showText(event->globalPos(), PlainToolTip(tip), view, option.rect);
        return true;
    }
};

} // namespace

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* PlainLabel(QWidget* parent)
{
    return PlainLabel(QString(), parent);
}

QMessageBox::StandardButton PlainMessage(QWidget* parent, QMessageBox::Icon icon,
                                         const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // An exec result of -1 is reported as Cancel. Any other result is mapped back from the clicked
    // button to its standard button.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

QString PlainToolTip(const QString& text)
{
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text);
}

QString TrayText(const QString& text)
{
    QString shown = text;
    shown.replace(u'<', QChar(0x2039)); // SINGLE LEFT-POINTING ANGLE QUOTATION MARK
    shown.replace(u'&', QChar(0xFF06)); // FULLWIDTH AMPERSAND
    return shown;
}

void ShowPlainToolTips(QAbstractItemView* view)
{
    // The delegate is parented to the view so it is freed with it. It replaces the view's previous
    // delegate.
    view->setItemDelegate(new PlainToolTipDelegate(view));
}

} // namespace kestrin
