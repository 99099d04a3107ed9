#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace kestrin {

// kestrin log [--since DD/MM/YYYY]: prints the activity log, oldest entry first.
int RunLogCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                  QTextStream& err);

} // namespace kestrin
