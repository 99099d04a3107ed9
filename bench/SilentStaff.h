#pragma once

#include "app/StaffQuestions.h"

// Staff who are never there: every question is cancelled, messages are only counted.
class SilentStaff : public kestrin::StaffQuestions
{
public:
    std::optional<QString> askText(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<bool> askYesNo(const QString&, const QString&) override { return std::nullopt; }
    void tell(const QString&, const QString&) override { ++m_messages; }
    void warn(const QString&, const QString&) override { ++m_messages; }
    int m_messages = 0;
};
