/*
 * Plays the staff's part from a queue of answers given in advance. Every question or message is
 * first recorded with its kind and title. Questions then take the next answer in order, and once
 * the queue is empty every question returns nullopt.
 */
#include "support/ScriptedQuestions.h"

namespace kestrin::test {

std::optional<QString> ScriptedQuestions::askText(const QString& prompt, const QString& title,
                                                  const QString& defaultText)
{
    // The default text is never used; only a scripted answer is returned.
    Q_UNUSED(defaultText);
    m_shown.append({QStringLiteral("text"), title, prompt});
    if (m_answers.isEmpty())
        return std::nullopt;
    return m_answers.takeFirst();
}

std::optional<bool> ScriptedQuestions::askYesNo(const QString& question, const QString& title)
{
    m_shown.append({QStringLiteral("yesno"), title, question});
    if (m_answers.isEmpty())
        return std::nullopt;
    const QString answer = m_answers.takeFirst().trimmed().toLower();
    // Any answer other than s, si, y or yes (ignoring case and surrounding spaces) counts as no,
    // and it still uses up the answer.
    return answer == u"s" || answer == u"si" || answer == u"y" || answer == u"yes";
}

void ScriptedQuestions::tell(const QString& message, const QString& title)
{
    m_shown.append({QStringLiteral("tell"), title, message});
}

void ScriptedQuestions::warn(const QString& message, const QString& title)
{
    m_shown.append({QStringLiteral("warn"), title, message});
}

QStringList ScriptedQuestions::messages() const
{
    QStringList texts;
    for (const Shown& s : m_shown) {
        if (s.kind == u"tell" || s.kind == u"warn")
            texts.append(s.text);
    }
    return texts;
}

QStringList ScriptedQuestions::textsShown(const QString& kindOrTitle) const
{
    QStringList texts;
    for (const Shown& shown : m_shown) {
        if (shown.kind == kindOrTitle || shown.title == kindOrTitle)
            texts.append(shown.text);
    }
    return texts;
}

} // namespace kestrin::test
