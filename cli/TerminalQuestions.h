#pragma once

#include "context/StaffQuestions.h"

#include <QTextStream>

namespace kestrin {

// Staff questions on a terminal: everything is printed with its title; a question reads one
// line. Once the input has ended, every question is cancelled at once, so nothing can loop.
class TerminalQuestions : public StaffQuestions
{
public:
    TerminalQuestions(QTextStream& in, QTextStream& out) : m_in(in), m_out(out) {}

    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    // The question as one text, followed by the room asked, its guests, board and price and how
    // to decline.
    std::optional<QString> askRoom(const RoomQuestion& question) override;
    std::optional<bool> askYesNo(const QString& question, const QString& title) override;
    void tell(const QString& message, const QString& title) override;
    void warn(const QString& message, const QString& title) override;

    bool inputEnded() const { return m_ended; }

private:
    void printBox(const QString& title, const QString& text);
    std::optional<QString> readLine();

    QTextStream& m_in;
    QTextStream& m_out;
    bool m_ended = false;
};

} // namespace kestrin
