/*
 * Asks the staff through modal windows over m_parent: text and room questions through their own
 * dialogs, yes/no questions, notices and warnings through plain message boxes.
 */
#include "gui/MessageBoxQuestions.h"

#include "gui/PlainText.h"
#include "gui/RoomQuestionDialog.h"
#include "gui/TextQuestionDialog.h"

namespace kestrin {

std::optional<QString> MessageBoxQuestions::askText(const QString& prompt, const QString& title,
                                                    const QString& defaultText)
{
    TextQuestionDialog dialog(prompt, title, defaultText, m_parent);
    // Cancelling or closing the dialog gives no value, which callers can tell apart from an empty
    // answer.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

std::optional<QString> MessageBoxQuestions::askRoom(const RoomQuestion& question)
{
    RoomQuestionDialog dialog(question, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The room dialog's answer is returned only when the dialog was accepted.
    return dialog.answer();
}

std::optional<bool> MessageBoxQuestions::askYesNo(const QString& question, const QString& title)
{
    const auto answer = PlainMessage(m_parent, QMessageBox::Question, title, question,
                                     QMessageBox::Yes | QMessageBox::No);
    // Only Yes gives true; any other outcome gives false, so this result always holds a value,
    // unlike the text questions.
    return answer == QMessageBox::Yes;
}

void MessageBoxQuestions::tell(const QString& message, const QString& title)
{
    PlainMessage(m_parent, QMessageBox::Information, title, message);
}

void MessageBoxQuestions::warn(const QString& message, const QString& title)
{
    PlainMessage(m_parent, QMessageBox::Warning, title, message);
}

} // namespace kestrin
