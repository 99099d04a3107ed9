#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace kestrin {

// Untranslated, as QT_TRANSLATE_NOOP("CommandLine", ...) marks them.
const char* BackupCommandSummary();
const char* RestoreCommandSummary();

// kestrin backup DEST: a consistent copy of the store while Kestrin runs, into the file DEST or,
// when DEST is a folder, into a file named after the day and time there.
int RunBackupCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                     QTextStream& err);

// kestrin restore FILE: puts a copy of the store back. The copy is checked first (kestrin
// check); the store it replaces is kept beside it; the marker then names the copy. FILE may be
// the store itself, put back by hand: it is checked and accepted.
int RunRestoreCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                      QTextStream& err);

} // namespace kestrin
