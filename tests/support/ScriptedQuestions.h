#pragma once

#include "context/StaffQuestions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrin::test {

// Staff answers given in advance, and a record of everything the staff were shown.
// When the answers run out, every further question is cancelled.
class ScriptedQuestions : public StaffQuestions
{
public:
    struct Shown
    {
        QString kind; // "text", "yesno", "tell", "warn"
        QString title;
        QString text;
    };

    explicit ScriptedQuestions(QStringList answers = {}) : m_answers(std::move(answers)) {}

    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    std::optional<bool> askYesNo(const QString& question, const QString& title) override;
    void tell(const QString& message, const QString& title) override;
    void warn(const QString& message, const QString& title) override;

    const QList<Shown>& shown() const { return m_shown; }
    QStringList messages() const; // texts of tell and warn, in order
    // Texts of what was shown as this kind ("text", "yesno", "tell", "warn") or under this title.
    QStringList textsShown(const QString& kindOrTitle) const;
    int remainingAnswers() const { return int(m_answers.size()); }

private:
    QStringList m_answers;
    QList<Shown> m_shown;
};

} // namespace kestrin::test
