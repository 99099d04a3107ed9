#pragma once

#include "context/StaffQuestions.h"

#include <QList>

namespace kestrin {

// Holds the messages meant for the staff while a unit of work keeps the books locked, and
// shows them once it has ended, so that no message box waits with the books locked.
// Questions are passed on at once.
class HeldMessages : public StaffQuestions
{
public:
    explicit HeldMessages(StaffQuestions* staff) : m_staff(staff) {}

    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    std::optional<bool> askYesNo(const QString& question, const QString& title) override;
    void tell(const QString& message, const QString& title) override;
    void warn(const QString& message, const QString& title) override;

    // Shows what is held, in order, and forgets it.
    void deliver();

private:
    struct Message
    {
        bool warning;
        QString text;
        QString title;
    };
    StaffQuestions* m_staff;
    QList<Message> m_held;
};

} // namespace kestrin
