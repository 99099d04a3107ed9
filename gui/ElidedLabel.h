#pragma once

#include <QLabel>

namespace kestrin {

// A one-line status text that never pushes the window wider: a text too long for the room it
// has is cut in the middle ("Attenzione: la password … (usare https)"), and the whole text is
// its tooltip. Texts are shown as plain text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return m_fullText; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString m_fullText;
};

} // namespace kestrin
