/*
 * Builds the program context for a terminal command from the working folder's ini and settings
 * file, with staff questions answered on standard input.
 */
#include "cli/CommandContext.h"

#include "context/SettingsFile.h"

#include <cstdio>

namespace kestrin {

CommandContext::CommandContext(const QString& workDir, QTextStream& out)
    : m_in(stdin), m_questions(m_in, out)
{
    m_context.workDir = workDir;
    m_context.ini = KestrinIni::read(workDir);
    SettingsFile(workDir).load(m_context.settings);
    m_context.questions = &m_questions;
}

void CommandContext::showProgress(QTextStream& err)
{
    // The context holds only a raw pointer; this object owns the progress display, so it must
    // outlive any use of the context.
    m_progress = std::make_unique<TerminalProgress>(err);
    m_context.observer = m_progress.get();
}

} // namespace kestrin
