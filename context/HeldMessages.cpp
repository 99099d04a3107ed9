/*
 * Holds the staff messages and passes the questions on. tell and warn queue each message with its
 * kind, in arrival order. askText and askYesNo go straight to the wrapped staff object, because
 * they need an answer now. deliver replays the queue and must be called after the unit of work
 * ends, or the held messages are never shown.
 */
#include "context/HeldMessages.h"

namespace kestrin {

std::optional<QString> HeldMessages::askText(const QString& prompt, const QString& title,
                                             const QString& defaultText)
{
    return m_staff->askText(prompt, title, defaultText);
}

std::optional<bool> HeldMessages::askYesNo(const QString& question, const QString& title)
{
    return m_staff->askYesNo(question, title);
}

void HeldMessages::tell(const QString& message, const QString& title)
{
    m_held.append({false, message, title});
}

void HeldMessages::warn(const QString& message, const QString& title)
{
    m_held.append({true, message, title});
}

void HeldMessages::deliver()
{
    // The queue is emptied before anything is shown, so a second deliver does not show the same
    // messages again.
    const QList<Message> held = std::exchange(m_held, {});
    for (const Message& m : held) {
        if (m.warning)
            m_staff->warn(m.text, m.title);
        else
            m_staff->tell(m.text, m.title);
    }
}

} // namespace kestrin
