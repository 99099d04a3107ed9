#include "ReviewScenarioTest.h"

#include <QDir>
#include <QRegularExpression>
#include <iostream>

namespace kestrin::test {
namespace {

struct Together
{
    const char* name;
    bool takenIn;        // the reservations are in Kestrin's store already: only the review is left
    QStringList options; // of each child
};

void PrintTo(const Together& together, std::ostream* out)
{
    *out << together.name;
}

// What the children say they did, added up: e.g. "registered" over both.
int reported(const QString& what, const QList<ChildRun>& runs)
{
    const QRegularExpression number(what + QStringLiteral(" (\\d+)"));
    int total = 0;
    for (const ChildRun& run : runs)
        total += number.match(run.summary).captured(1).toInt();
    return total;
}

class TwoAtOnceTest : public ReviewScenarioTest, public ::testing::WithParamInterface<Together>
{
protected:
    void SetUp() override
    {
        ReviewScenarioTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        prepare(GetParam().takenIn);
    }
};

TEST_P(TwoAtOnceTest, OnOneFolderRegisterEveryReservationExactlyOnce)
{
    constexpr int Runs = 10;
    int broken = 0;
    int leftForNextRun = 0;
    int roomTaken = 0;      // the other run gave the room the staff chose
    int handledByOther = 0; // the other run carried it first
    for (int run = 1; run <= Runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        forgetRequests();
        const QString folder = freshCopy();
        ReviewChild first;
        ReviewChild second;
        first.start(folder, GetParam().options);
        second.start(folder, GetParam().options);
        QList<ChildRun> runs{first.wait(), second.wait()};
        const QStringList together = brokenPromises(folder, RunState::Interrupted);
        // A reservation whose room the other run gave away meanwhile waits for the next run.
        leftForNextRun += reported(QStringLiteral("left"), runs);
        for (const ChildRun& child : runs) {
            roomTaken += int(child.staff.count(QStringLiteral("non è più libera")));
            handledByOther += int(child.staff.count(QStringLiteral("già stata trattata")));
        }
        runs.append(RunReviewChild(folder));
        std::string staff;
        for (const ChildRun& child : runs) {
            EXPECT_EQ(child.exitCode, 0);
            EXPECT_FALSE(child.killed);
            staff += child.summary.toStdString() + child.staff.right(3000).toStdString();
        }
        EXPECT_EQ(together, QStringList()) << staff;
        const QStringList afterNextRun = brokenPromises(folder, RunState::Finished);
        EXPECT_EQ(afterNextRun, QStringList()) << staff;
        // What the runs say they did adds up to the scenario, each reservation once.
        EXPECT_EQ(reported(QStringLiteral("registered"), runs), scenario().bookings.size())
            << staff;
        EXPECT_EQ(reported(QStringLiteral("cancellations"), runs), 1) << staff;
        broken += together.isEmpty() && afterNextRun.isEmpty() ? 0 : 1;
        QDir(folder).removeRecursively();
    }
    std::cout << "[ together ] " << GetParam().name << ": " << broken << " of " << Runs
              << " runs broke a promise; " << leftForNextRun
              << " reservations or cancellations left for the next run (" << roomTaken
              << " told that their room was taken meanwhile, " << handledByOther
              << " that another run had handled them)" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TwoAtOnceTest,
    ::testing::Values(Together{"two reviews", true, {}},
                      Together{"two downloads", false, {QStringLiteral("--download")}}),
    [](const ::testing::TestParamInfo<Together>& together) {
        return std::string(together.param.takenIn ? "TwoReviews" : "TwoDownloads");
    });

} // namespace
} // namespace kestrin::test
