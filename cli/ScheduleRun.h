#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace kestrin {

// kestrin run [--now]: the download schedule without a window, until SIGTERM or SIGINT: a
// download in the minutes 10, 30, 50 and 59 of every hour (and at once with --now). Each event
// is one line on standard error (see JournalLines). New reservations are reviewed on the
// terminal when Run/NewReservations of "Kestrin.ini" is "ask" and standard input is a
// terminal; otherwise they are stored and left waiting, with the cancellations, for the
// window's review. The settings are read again, and checked, before every download: with a
// problem nothing is downloaded.
int RunSchedule(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                QTextStream& err);

} // namespace kestrin
