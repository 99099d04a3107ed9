#pragma once

#include <QByteArray>
#include <QString>

namespace kestrin::simulator {

// How one run of the simulator fails, chosen on its command line.
enum class Fault
{
    None,
    Delay,   // answers only after delaySeconds (past a client's time-out)
    Http500, // "500 Internal Server Error" with a short text
    Cut,     // announces the whole answer, sends half of it and closes
    Garbage, // bytes that are no HTTP answer, then closes
    Close,   // closes the connection without a byte of answer
};

struct SimulatorConfig
{
    QString fixtureDir; // empty: the fixtures built into the simulator
    QString answerFile; // non-empty: served verbatim for every request to any other path
    QString recordDir;  // empty: requests are not recorded
    Fault fault = Fault::None;
    int delaySeconds = 120;
    QByteArray contentType = "text/xml; charset=utf-8"; // of every answer
};

} // namespace kestrin::simulator
