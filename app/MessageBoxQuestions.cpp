/*
 * Asks the staff questions and shows them messages through modal Qt dialogs parented to m_parent;
 * each call waits until its dialog is closed.
 */
#include "app/MessageBoxQuestions.h"

#include <QInputDialog>
#include <QMessageBox>

namespace kestrin {

std::optional<QString> MessageBoxQuestions::askText(const QString& prompt, const QString& title,
                                                    const QString& defaultText)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled dialog gives no value, while an accepted empty entry still comes back as an
    // empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<bool> MessageBoxQuestions::askYesNo(const QString& question, const QString& title)
{
    const auto answer =
        QMessageBox::question(m_parent, title, question, QMessageBox::Yes | QMessageBox::No);
    // Always holds a value: any answer other than Yes counts as false.
    return answer == QMessageBox::Yes;
}

void MessageBoxQuestions::tell(const QString& message, const QString& title)
{
    QMessageBox::information(m_parent, title, message);
}

void MessageBoxQuestions::warn(const QString& message, const QString& title)
{
    QMessageBox::warning(m_parent, title, message);
}

} // namespace kestrin
