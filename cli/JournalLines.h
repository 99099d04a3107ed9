#pragma once

#include "context/StaffQuestions.h"

#include <QTextStream>

namespace kestrin {

// The unattended service's log: every event is one line on standard error, which journald
// keeps with its time. Under systemd (JOURNAL_STREAM set) each line starts with its syslog
// priority ("<4>" for a warning), as journald reads it. As the staff questions of a run that
// nobody watches, it writes every message and answers no question.
class JournalLines : public StaffQuestions
{
public:
    explicit JournalLines(QTextStream& err);

    void info(const QString& text) { line(6, text); }
    void warning(const QString& text) { line(4, text); }
    void error(const QString& text) { line(3, text); }

    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    std::optional<bool> askYesNo(const QString& question, const QString& title) override;
    void tell(const QString& message, const QString& title) override;
    void warn(const QString& message, const QString& title) override;

private:
    void line(int priority, const QString& text);

    QTextStream& m_err;
    bool m_priorities;
};

} // namespace kestrin
