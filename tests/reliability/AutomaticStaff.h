#pragma once

#include "context/StaffQuestions.h"

#include <QTextStream>

namespace kestrin::test {

// Staff who answer by themselves, the same way every time: each room gets the first free room
// listed in the question ("-" when none is listed), and no card is printed. Messages go to the
// given stream, so that a test can read what the staff were told.
class AutomaticStaff : public StaffQuestions
{
public:
    explicit AutomaticStaff(QTextStream& out) : m_out(out) {}

    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    std::optional<bool> askYesNo(const QString& question, const QString& title) override;
    void tell(const QString& message, const QString& title) override;
    void warn(const QString& message, const QString& title) override;

private:
    void show(const char* kind, const QString& title, const QString& text);

    QTextStream& m_out;
    QString m_lastPrompt;
    int m_repeats = 0;
};

} // namespace kestrin::test
