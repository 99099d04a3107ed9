#pragma once

#include "context/StaffQuestions.h"

#include <functional>

namespace kestrin {

// Staff questions that first make sure the staff can see them: when the main window is hidden
// (reduced to the notification area) the window comes forward with a notice before the
// question is put through the questions it wraps.
class DeskTopQuestions : public StaffQuestions
{
public:
    DeskTopQuestions(StaffQuestions& inner, std::function<void()> comeForward)
        : m_inner(inner), m_comeForward(std::move(comeForward))
    {}

    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    std::optional<QString> askRoom(const RoomQuestion& question) override;
    std::optional<bool> askYesNo(const QString& question, const QString& title) override;
    void tell(const QString& message, const QString& title) override;
    void warn(const QString& message, const QString& title) override;

private:
    StaffQuestions& m_inner;
    std::function<void()> m_comeForward;
};

} // namespace kestrin
