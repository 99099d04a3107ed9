#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace kestrin {

// Untranslated, as QT_TRANSLATE_NOOP("CommandLine", ...) marks it.
const char* CheckCommandSummary();

// kestrin check: the store's integrity and the rules Kestrin can judge (books/StoreCheck.h).
// Status 0 when all hold; 1 with one line per fault on standard output otherwise.
int RunCheckCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                    QTextStream& err);

} // namespace kestrin
