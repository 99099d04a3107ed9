#pragma once

#include "cli/TerminalProgress.h"
#include "cli/TerminalQuestions.h"
#include "context/KestrinContext.h"

#include <QTextStream>
#include <memory>

namespace kestrin {

// The program's context for a command run on a terminal: settings of the working folder read
// as the main window reads them, staff questions on standard input and output.
class CommandContext
{
public:
    CommandContext(const QString& workDir, QTextStream& out);

    KestrinContext& context() { return m_context; }
    // Shows the exchanges' progress and failures on `err`.
    void showProgress(QTextStream& err);

private:
    QTextStream m_in;
    TerminalQuestions m_questions;
    KestrinContext m_context;
    std::unique_ptr<TerminalProgress> m_progress;
};

} // namespace kestrin
