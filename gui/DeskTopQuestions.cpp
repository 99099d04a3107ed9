/*
 * Each question first calls the come-forward callback, then passes the same arguments on to the
 * wrapped questions and returns their answer unchanged.
 */
#include "gui/DeskTopQuestions.h"

namespace kestrin {

std::optional<QString> DeskTopQuestions::askText(const QString& prompt, const QString& title,
                                                 const QString& defaultText)
{
    // Called before the question, so the window is in front when the question appears.
    m_comeForward();
    return m_inner.askText(prompt, title, defaultText);
}

std::optional<QString> DeskTopQuestions::askRoom(const RoomQuestion& question)
{
    m_comeForward();
    return m_inner.askRoom(question);
}

std::optional<bool> DeskTopQuestions::askYesNo(const QString& question, const QString& title)
{
    m_comeForward();
    return m_inner.askYesNo(question, title);
}

void DeskTopQuestions::tell(const QString& message, const QString& title)
{
    m_comeForward();
    m_inner.tell(message, title);
}

void DeskTopQuestions::warn(const QString& message, const QString& title)
{
    m_comeForward();
    m_inner.warn(message, title);
}

} // namespace kestrin
