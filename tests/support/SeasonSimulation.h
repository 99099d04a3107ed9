#pragma once

#include <QDate>
#include <QString>

namespace kestrin::test {

class SimulatorProcess;

// A season of a hotel that sells through an AlpineBits engine and on the phone, on a simulated
// clock: each day a phone booking before the first run and one between the runs, web sales at
// the engine after each run, Kestrin's run (download, review by staff who give the first free
// room, acknowledgements, free rooms told) a few times a day.
struct SeasonOptions
{
    QDate first{2027, 2, 1}; // the season's first day
    int days = 10;
    int rooms = 30; // the demo hotel's size
    quint32 seed = 1;
    int runsPerDay = 2;
    int salesPerRun = 3; // web sale attempts at the engine after each run
    int phonePerDay = 2; // phone bookings: one before the first run, the others between runs
    int stayDays = 14;   // stays begin within this many days of the day they are sold
    bool push = true;    // AlpineBits/Push; off: the engine keeps the hotel's full count
};

struct SeasonReport
{
    int webSold = 0;
    int webRefused = 0; // the engine had no room to sell
    int phoneBooked = 0;
    int phoneRefused = 0;         // no room free in the books
    int overbookedRoomNights = 0; // beyond a Tamsa type's rooms, summed over types and nights
    // Of those, the nights a web sale took after a phone booking of the same night and type
    // and before the next run could tell the engine.
    int overbookedBetweenRuns = 0;
    int pushes = 0;       // free-rooms messages the engine received
    qint64 pushBytes = 0; // their size
    int exchanges = 0;    // every request the engine received
};

// Runs the season in `workDir` (made fresh: demo hotel, settings) against `standIn`, which the
// call starts on `stateDir`. Throws std::runtime_error when the set-up fails.
SeasonReport RunSeason(const QString& workDir, const QString& stateDir, SimulatorProcess& standIn,
                       const SeasonOptions& options);

} // namespace kestrin::test
