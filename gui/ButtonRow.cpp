/*
 * Builds a horizontal row of buttons from captions, naming them T0, T1, … and appending each to
 * the caller's list in the same order, so the list index, the object name and the value passed to
 * onClick agree.
 */
#include "gui/ButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kestrin {

QHBoxLayout* ButtonRow(QWidget& window, const QStringList& captions,
                       const std::function<void(int)>& onClick, QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], &window);
        button->setObjectName(QStringLiteral("T%1").arg(i));
        button->setAutoDefault(false);
        // Each lambda holds its own copy of onClick and its index; using the window as context
        // drops the connection when the window goes.
        QObject::connect(button, &QPushButton::clicked, &window, [onClick, i] { onClick(i); });
        row->addWidget(button);
        buttons.append(button);
    }
    return row;
}

} // namespace kestrin
