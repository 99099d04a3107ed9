#pragma once

#include "context/StaffQuestions.h"

class QWidget;

namespace kestrin {

// Staff questions as modal message and input boxes over a parent window.
class MessageBoxQuestions : public StaffQuestions
{
public:
    explicit MessageBoxQuestions(QWidget* parent = nullptr) : m_parent(parent) {}

    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    // The free rooms as a list to choose from, with a "no room" choice.
    std::optional<QString> askRoom(const RoomQuestion& question) override;
    std::optional<bool> askYesNo(const QString& question, const QString& title) override;
    void tell(const QString& message, const QString& title) override;
    void warn(const QString& message, const QString& title) override;

private:
    QWidget* m_parent;
};

} // namespace kestrin
