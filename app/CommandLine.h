#pragma once

#include <QStringList>
#include <QTextStream>

namespace kestrin {

// Runs one command of the "kestrin" program without a window. Returns the exit code.
// Arguments are those after the program name, e.g. {"upgrade-schema", "--workdir", "demo"}.
int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Whether the arguments name a command (as opposed to starting the main window).
bool isCommand(const QStringList& arguments);

} // namespace kestrin
