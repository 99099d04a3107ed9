/*
 * Runs two simulated seasons with the same options and compares how much each overbooks: one where
 * free-room messages are pushed to the engine, one where they are not. SetUp skips the fixture
 * when the work directory was skipped or no AlpineBits program path is known. season() builds the
 * options, runs one season in its own subdirectory and prints its report.
 */
#include "support/SeasonSimulation.h"
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"

#include <QDir>

using namespace kestrin::test;
using namespace Qt::StringLiterals;

namespace {

class SeasonTest : public TempWorkDirTest
{
protected:
    void SetUp() override
    {
        TempWorkDirTest::SetUp();
        if (IsSkipped())
            return;
        // The program path is checked before any season runs, so a missing build skips the test
        // instead of failing it.
        if (SimulatorProcess::alpineBitsProgramPath().isEmpty())
            GTEST_SKIP() << "the AlpineBits stand-in was not built (Qt HttpServer missing)";
    }

    SeasonReport season(bool push)
    {
        SeasonOptions options;
        options.days = 8;
        options.rooms = 20;
        options.seed = 11;
        options.salesPerRun = 6;
        options.phonePerDay = 3;
        options.stayDays = 5; // few nights, so that sales and phone calls meet
        options.push = push;
        // Each run gets its own directory, so the two seasons of one test never share hotel or
        // engine files; only the hotel directory is created here.
        const QString name = push ? u"with-push"_s : u"without-push"_s;
        QDir(workDir()).mkpath(name + u"/hotel"_s);
        SimulatorProcess standIn;
        const SeasonReport report =
            RunSeason(path(name + u"/hotel"_s), path(name + u"/engine"_s), standIn, options);
        std::cout << name.toStdString() << ": web sold " << report.webSold << " (refused "
                  << report.webRefused << "), phone " << report.phoneBooked << " (refused "
                  << report.phoneRefused << "), overbooked room-nights "
                  << report.overbookedRoomNights << " (" << report.overbookedBetweenRuns
                  << " sold between two runs), free-rooms messages " << report.pushes << " ("
                  << report.pushBytes << " bytes), exchanges " << report.exchanges << '\n';
        return report;
    }
};

// The engine never sells a room the hotel gave away, except what it sells between two runs,
// before it can have heard.
TEST_F(SeasonTest, WithThePushNothingIsOverbookedButSalesBetweenTwoRuns)
{
    const SeasonReport pushed = season(true);
    EXPECT_GT(pushed.webSold, 0);
    EXPECT_GT(pushed.phoneBooked, 0);
    EXPECT_GT(pushed.pushes, 0);
    // Sales made between two runs are the only overbooking allowed with the push; any other
    // overbooked room-night fails.
    EXPECT_EQ(pushed.overbookedRoomNights - pushed.overbookedBetweenRuns, 0);

    const SeasonReport unpushed = season(false);
    EXPECT_EQ(unpushed.pushes, 0);
    EXPECT_GT(unpushed.webSold, 0);
    // GE rather than GT: without the push the season must overbook at least as much outside the
    // between-runs window, and equal counts still pass.
    EXPECT_GE(unpushed.overbookedRoomNights - unpushed.overbookedBetweenRuns,
              pushed.overbookedRoomNights - pushed.overbookedBetweenRuns);
}

} // namespace
