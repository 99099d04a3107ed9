#include "AutomaticStaff.h"

#include <QStringList>

namespace kestrin::test {

namespace {

// A line of the free-room list reads: number, type, "n. letti", beds, features.
const QString BedsMark = QStringLiteral(" n. letti ");

} // namespace

std::optional<QString> AutomaticStaff::askText(const QString& prompt, const QString& title,
                                               const QString& defaultText)
{
    Q_UNUSED(defaultText);
    show("ask", title, prompt);
    // An answer refused over and over would ask for ever: give up as staff who close the box.
    m_repeats = prompt == m_lastPrompt ? m_repeats + 1 : 0;
    m_lastPrompt = prompt;
    if (m_repeats >= 3)
        return std::nullopt;
    for (const QString& line : prompt.split(QStringLiteral("\r\n"))) {
        if (line.contains(BedsMark))
            return line.section(u' ', 0, 0);
    }
    return QStringLiteral("-");
}

std::optional<bool> AutomaticStaff::askYesNo(const QString& question, const QString& title)
{
    show("ask", title, question);
    return false;
}

void AutomaticStaff::tell(const QString& message, const QString& title)
{
    show("tell", title, message);
}

void AutomaticStaff::warn(const QString& message, const QString& title)
{
    show("warn", title, message);
}

void AutomaticStaff::show(const char* kind, const QString& title, const QString& text)
{
    QString oneLine = text;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    m_out << kind << " [" << title << "] " << oneLine << Qt::endl;
}

} // namespace kestrin::test
