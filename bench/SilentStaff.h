#pragma once

#include "context/StaffQuestions.h"

#include <QRegularExpression>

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

// Staff who give every room the first free room they are offered and never print.
class FirstFreeRoomStaff : public SilentStaff
{
public:
    std::optional<QString> askText(const QString& prompt, const QString&, const QString&) override
    {
        static const QRegularExpression roomLine(QStringLiteral("^(\\S+) \\S* n\\. letti"),
                                                 QRegularExpression::MultilineOption);
        const auto match = roomLine.match(prompt);
        return match.hasMatch() ? std::optional<QString>(match.captured(1))
                                : std::optional<QString>(QStringLiteral("-"));
    }
    std::optional<bool> askYesNo(const QString&, const QString&) override { return false; }
};
