#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace kestrin {

// kestrin download [--date DD/MM/YYYY]: one download run, as the timer or the manual download
// of the main window starts it.
int RunDownloadCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                       QTextStream& err);
// kestrin intake FILE: stores the reservations of a kept answer file, as a download does.
int RunIntakeCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                     QTextStream& err);

// kestrin review: the staff review of the reservations still waiting, on the terminal.
int RunReviewCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                     QTextStream& err);
} // namespace kestrin
