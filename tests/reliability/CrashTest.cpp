#include "ReviewScenarioTest.h"
#include "store/Session.h"
#include "support/StoreRows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <iostream>

namespace kestrin::test {
namespace {

// Kill points of one test run: KESTRIN_CRASH_POINTS of them (the long run, on demand), else 20.
int killPointsWanted()
{
    const int wanted = qEnvironmentVariableIntValue("KESTRIN_CRASH_POINTS");
    return wanted > 0 ? wanted : 20;
}

// Up to n sync numbers from 1 to total, evenly spread, the first and the last among them.
QList<long> spreadOver(long total, int n)
{
    QList<long> points;
    for (int i = 0; i < n && total > 0; ++i) {
        const long point = n == 1 ? total : 1 + (total - 1) * i / (n - 1);
        if (points.isEmpty() || points.last() != point)
            points.append(point);
    }
    return points;
}

struct KillPoint
{
    long afterSync = 0; // the child kills itself right after this sync …
    int afterMs = -1;   // … or the test kills it this long after its start

    std::string describe() const
    {
        return afterSync > 0 ? "killed right after sync " + std::to_string(afterSync)
                             : "killed " + std::to_string(afterMs) + " ms after its start";
    }
};

class CrashTest : public ReviewScenarioTest
{
protected:
    void SetUp() override
    {
        ReviewScenarioTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        prepare(true);
    }

    QMap<QString, QStringList> snapshotOf(const QString& folder) const
    {
        Session session(storeOf(folder));
        return ReviewSnapshot(session);
    }
};

std::string lastLines(const QString& text)
{
    return text.right(3000).toStdString();
}

TEST_F(CrashTest, AReviewKilledAtAnyPointLeavesNothingHalfDoneAndItsNextRunEndsLikeAnUnbrokenOne)
{
    // The reference: a run that nothing stops.
    forgetRequests();
    const QString reference = freshCopy();
    QElapsedTimer clock;
    clock.start();
    const ChildRun clean = RunReviewChild(reference);
    const int cleanMs = int(clock.elapsed());
    ASSERT_EQ(clean.exitCode, 0) << lastLines(clean.staff);
    ASSERT_FALSE(clean.killed);
    ASSERT_GT(clean.syncs, 1) << clean.summary.toStdString();
    EXPECT_TRUE(clean.summary.contains(QStringLiteral("reviewed 4 registered 4 cancellations 1 ")))
        << clean.summary.toStdString();
    EXPECT_EQ(brokenPromises(reference, RunState::Finished), QStringList());
    const QMap<QString, QStringList> expected = snapshotOf(reference);
    QDir(reference).removeRecursively();

    const int wanted = killPointsWanted();
    QList<KillPoint> points;
    for (const long sync : spreadOver(clean.syncs, wanted))
        points.append({sync, -1});
    const quint32 seed = quint32(qEnvironmentVariableIntValue("KESTRIN_CRASH_SEED")) + 2026;
    QRandomGenerator random(seed);
    const int atRandom = std::max(3, wanted - int(points.size()));
    for (int i = 0; i < atRandom; ++i)
        points.append({0, int(random.bounded(cleanMs))});

    int halfDone = 0;
    int lasting = 0;
    int endedFirst = 0;
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.describe());
        forgetRequests();
        const QString folder = freshCopy();
        ReviewChild child;
        child.start(folder, point.afterSync > 0 ? QStringList{QStringLiteral("--kill-after-sync"),
                                                              QString::number(point.afterSync)}
                                                : QStringList());
        if (point.afterMs >= 0) {
            QThread::msleep(point.afterMs);
            child.kill();
        }
        const ChildRun killed = child.wait();
        if (point.afterSync > 0) {
            EXPECT_TRUE(killed.killed) << killed.summary.toStdString();
        }
        endedFirst += killed.killed ? 0 : 1;
        const QStringList afterKill = brokenPromises(folder, RunState::Interrupted);
        EXPECT_EQ(afterKill, QStringList()) << lastLines(killed.staff);

        // The next run, as the next download would make it.
        const ChildRun rerun = RunReviewChild(folder);
        EXPECT_EQ(rerun.exitCode, 0) << lastLines(rerun.staff);
        QStringList afterRerun = brokenPromises(folder, RunState::Finished);
        const QString difference = SnapshotDifference(expected, snapshotOf(folder));
        if (!difference.isEmpty())
            afterRerun.append(QStringLiteral("not as after the unbroken run: ") + difference);
        EXPECT_EQ(afterRerun, QStringList()) << lastLines(rerun.staff);

        halfDone += afterKill.isEmpty() ? 0 : 1;
        lasting += afterRerun.isEmpty() ? 0 : 1;
        QDir(folder).removeRecursively();
    }
    std::cout << "[ crashes  ] " << points.size() << " kill points (" << points.size() - atRandom
              << " right after a sync of " << clean.syncs << ", " << atRandom
              << " at random moments, seed " << seed << ", " << endedFirst
              << " runs ended before their kill); damage after the kill: " << halfDone
              << "; lasting damage after the next run: " << lasting << "; clean run " << cleanMs
              << " ms" << std::endl;
}

} // namespace
} // namespace kestrin::test
