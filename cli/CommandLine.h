#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace kestrin {

// Exit statuses of the "kestrin" program besides 0 (done) and 1 (the work failed).
enum ExitStatus
{
    ExitUsage = 2,       // unknown command or option, missing argument, no such folder
    ExitSettings = 3,    // the settings of the working folder cannot be used
    ExitFolderInUse = 4, // another Kestrin holds the working folder
    ExitStore = 5,       // the folder's store is missing, empty or cannot be opened
};

// The main window's start, when the arguments ask for it: no command, no option but
// --workdir. Decided before any application object exists, so that every command and every
// error runs without a display.
struct WindowStart
{
    QString workDir;
};
std::optional<WindowStart> windowStartFor(const QStringList& arguments);

// Everything but the window: a command, --help, --version, or the one-line error about the
// arguments. Arguments are those after the program name, options before or after the command,
// e.g. {"--workdir", "demo", "upgrade-schema"}. Returns the exit status.
int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace kestrin
