/*
 * Puts staff questions to a terminal: each question prints a titled block through printBox, then
 * reads one line through readLine. readLine flushes the output first so the prompt is visible.
 * Once reading fails, m_ended stays set, and every later question returns no value without
 * reading, which ends askYesNo's loop. Text from outside passes through terminalText before it is
 * printed.
 */
#include "cli/TerminalQuestions.h"

#include "base/HarmlessText.h"

#include <QCoreApplication>

namespace kestrin {

namespace {
// Messages carry values from answers (names, comments, identifiers): no character of them may
// reach the terminal as a control.
QString terminalText(QString text)
{
    // CRLF line ends become plain newlines, so a message written with them prints as ordinary
    // lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return HarmlessText(text);
}
} // namespace

void TerminalQuestions::printBox(const QString& title, const QString& text)
{
    m_out << "\n== " << terminalText(title) << " ==\n" << terminalText(text) << "\n";
}

std::optional<QString> TerminalQuestions::readLine()
{
    m_out.flush();
    if (m_ended)
        return std::nullopt;
    QString line;
    if (!m_in.readLineInto(&line)) {
        m_ended = true;
        // Printed only once, since m_ended stops every later read before this point.
        m_out << "\n" << QCoreApplication::translate("TerminalQuestions", "(end of input)") << "\n";
        return std::nullopt;
    }
    return line;
}

std::optional<QString> TerminalQuestions::askText(const QString& prompt, const QString& title,
                                                  const QString& defaultText)
{
    printBox(title, prompt);
    // An empty default prints no brackets, only the prompt sign.
    if (!defaultText.isEmpty())
        m_out << "[" << terminalText(defaultText) << "] ";
    m_out << "> ";
    return readLine();
}

std::optional<QString> TerminalQuestions::askRoom(const RoomQuestion& question)
{
    printBox(roomquestion::Title(), question.prompt());
    m_out << terminalText(question.facts()) << "\n" << roomquestion::HowToDecline() << "\n";
    if (!question.previousAnswer.isEmpty())
        m_out << "[" << terminalText(question.previousAnswer) << "] ";
    m_out << "> ";
    return readLine();
}

std::optional<bool> TerminalQuestions::askYesNo(const QString& question, const QString& title)
{
    printBox(title, question);
    for (;;) {
        m_out << QCoreApplication::translate("TerminalQuestions", "(s/n) > ");
        const auto line = readLine();
        if (!line)
            return std::nullopt;
        // Trimmed and lowered, so " Si " counts as yes; any answer other than s, si, y, yes, n or
        // no asks again.
        const QString answer = line->trimmed().toLower();
        if (answer == u"s" || answer == u"si" || answer == u"y" || answer == u"yes")
            return true;
        if (answer == u"n" || answer == u"no")
            return false;
        m_out << QCoreApplication::translate("TerminalQuestions", "Rispondere s oppure n.") << "\n";
    }
}

void TerminalQuestions::tell(const QString& message, const QString& title)
{
    printBox(title, message);
    m_out.flush();
}

void TerminalQuestions::warn(const QString& message, const QString& title)
{
    printBox(QStringLiteral("! ") + title, message);
    m_out.flush();
}

} // namespace kestrin
