/*
 * Keeps the whole text apart from what is shown and redoes the elision for each new text and each
 * resize, so the shown text always matches the current width.
 */
#include "gui/ElidedLabel.h"

#include "gui/PlainText.h"

#include <QFontMetrics>

namespace kestrin {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // An ignored horizontal policy keeps the label's text width from widening the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_fullText = text;
    setToolTip(PlainToolTip(text));
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A few characters and the ellipsis always fit; the rest waits for room.
    return {fontMetrics().horizontalAdvance(QStringLiteral("MMMM…")),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    setText(
        fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, std::max(0, contentsRect().width())));
}

} // namespace kestrin
