/*
 * Writes journal lines to the given stream, flushing each one at once. When JOURNAL_STREAM is set,
 * each line is prefixed with its syslog priority. Staff messages are flattened to one line, and
 * questions are logged but never answered.
 */
#include "cli/JournalLines.h"

namespace kestrin {

namespace {

// A message for the staff spans lines; the journal keeps one line per event.
QString oneLine(const QString& title, const QString& text)
{
    // \r\n is replaced before the lone \n and \r, so "a\r\nb" becomes "a / b" rather than "a /  /
    // b".
    QString flat = text;
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    flat.replace(u'\n', QStringLiteral(" / "));
    flat.replace(u'\r', QStringLiteral(" / "));
    for (QChar& c : flat) {
        // Any remaining control characters, such as tabs, become spaces so the event stays on one
        // readable line.
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return title.isEmpty() ? flat.trimmed() : title + QStringLiteral(": ") + flat.trimmed();
}

} // namespace

JournalLines::JournalLines(QTextStream& err)
    : m_err(err), m_priorities(!qEnvironmentVariableIsEmpty("JOURNAL_STREAM"))
{}

void JournalLines::line(int priority, const QString& text)
{
    if (m_priorities)
        m_err << '<' << priority << '>';
    m_err << text << '\n';
    m_err.flush();
}

std::optional<QString> JournalLines::askText(const QString& prompt, const QString& title,
                                             const QString&)
{
    // Logged at priority 5, the syslog notice level; returning no value leaves the question
    // unanswered.
    line(5, oneLine(title, prompt) + QStringLiteral(" (no answer: nobody watches this run)"));
    return std::nullopt;
}

std::optional<bool> JournalLines::askYesNo(const QString& question, const QString& title)
{
    line(5, oneLine(title, question) + QStringLiteral(" (no answer: nobody watches this run)"));
    return std::nullopt;
}

void JournalLines::tell(const QString& message, const QString& title)
{
    line(6, oneLine(title, message));
}

void JournalLines::warn(const QString& message, const QString& title)
{
    line(4, oneLine(title, message));
}

} // namespace kestrin
