/*
 * Splits a prompt into its last non-blank line and the lines before it. The last line is shown as
 * a wrapping label right above the answer field. The earlier lines go into a read-only,
 * fixed-pitch, unwrapped text, which is hidden when there are none. The answer field opens with
 * the default text selected, so typing replaces it.
 */
#include "gui/TextQuestionDialog.h"

#include "gui/FixedPitchFont.h"
#include "gui/PlainText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kestrin {

TextQuestionDialog::TextQuestionDialog(const QString& prompt, const QString& title,
                                       const QString& defaultText, QWidget* parent)
    : QDialog(parent), m_promptText(new QPlainTextEdit(this)), m_promptLine(PlainLabel(this)),
      m_answer(new QLineEdit(defaultText, this))
{
    setWindowTitle(title);
    m_promptText->setObjectName(QStringLiteral("promptText"));
    m_promptLine->setObjectName(QStringLiteral("promptLine"));
    m_answer->setObjectName(QStringLiteral("answer"));

    QStringList lines = prompt.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Trailing blank lines are dropped, but at least one line is always kept, so takeLast has
    // something to take. For example, "A\nB\n\n" leaves A and B: B becomes the label and A the
    // text. An empty prompt gives an empty label.
    while (lines.size() > 1 && lines.last().trimmed().isEmpty())
        lines.removeLast();
    m_promptLine->setText(lines.takeLast());
    m_promptLine->setWordWrap(true);
    m_promptText->setPlainText(lines.join(u'\n'));
    m_promptText->setReadOnly(true);
    m_promptText->setFont(FixedPitchFont());
    m_promptText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_promptText->setMinimumSize(560, 300);
    // The lines list is empty here only when the prompt had a single non-blank line; the text area
    // is then hidden.
    m_promptText->setVisible(!lines.isEmpty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_promptText, 1);
    layout->addWidget(m_promptLine);
    layout->addWidget(m_answer);
    layout->addWidget(buttons);
    m_answer->setFocus();
    m_answer->selectAll();
}

QString TextQuestionDialog::answer() const
{
    return m_answer->text();
}

} // namespace kestrin
