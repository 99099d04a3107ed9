/*
 * Runs the review in a child process once without interruption, to get a reference snapshot, a
 * sync count and a run length. It then runs it again from fresh copies, each killed either right
 * after a chosen sync or after a random delay. After each kill, the store must keep every promise
 * of an interrupted run. After a following uninterrupted run, it must keep those of a finished run
 * and match the reference snapshot. A closing summary line reports the counts.
 */
#include "ReviewScenarioTest.h"
#include "store/KestrinTables.h"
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
    // An unset or non-numeric variable reads as 0, so it falls back to 20, as does a negative
    // value.
    const int wanted = qEnvironmentVariableIntValue("KESTRIN_CRASH_POINTS");
    return wanted > 0 ? wanted : 20;
}

// Up to n sync numbers from 1 to total, evenly spread, the first and the last among them.
QList<long> spreadOver(long total, int n)
{
    QList<long> points;
    for (int i = 0; i < n && total > 0; ++i) {
        // Example: total 10, n 4 gives 1, 4, 7, 10. When total is smaller than n, integer division
        // repeats points: total 2, n 4 gives 1, 1, 1, 2, and adjacent repeats are dropped, leaving
        // 1, 2. n == 1 avoids dividing by zero and picks total.
        const long point = n == 1 ? total : 1 + (total - 1) * i / (n - 1);
        if (points.isEmpty() || points.last() != point)
            points.append(point);
    }
    return points;
}

struct KillPoint
{
    long afterSync = 0;  // the child kills itself right after this sync …
    double atShare = -1; // … or the test kills it at this share of the longest run seen

    std::string describe() const
    {
        // afterSync above 0 selects the sync kind. The share is printed as a truncated percentage.
        return afterSync > 0
                   ? "killed right after sync " + std::to_string(afterSync)
                   : "killed at " + std::to_string(int(atShare * 100)) + "% of the longest run";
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
        // Only prepares when the base setup was neither skipped nor failed.
        prepare(true);
    }

    QMap<QString, QStringList> snapshotOf(const QString& folder) const
    {
        Session session(storeOf(folder));
        return ReviewSnapshot(session);
    }

    // How far a run got: the reservations and cancellations of the scenario marked handled.
    int handledIn(const QString& folder) const
    {
        // Counts rows marked 1 among the cancellation id and the booking ids; the original's own
        // id is not included.
        Session session(storeOf(folder));
        QVariantList ids{scenario().cancellationId};
        for (const ScenarioBooking& booking : scenario().bookings)
            ids.append(booking.id);
        return int(session.count(
            tables::Reservations,
            Criteria().in(QStringLiteral("NPren"), ids).eq(QStringLiteral("Registrata"), 1)));
    }
};

std::string lastLines(const QString& text)
{
    // Keeps the tail of the staff output for failure messages.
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
    // Random moments fall within the longest run seen so far, as the machine's load changes.
    qint64 longestMs = clock.elapsed();
    ASSERT_EQ(clean.exitCode, 0) << lastLines(clean.staff);
    ASSERT_FALSE(clean.killed);
    // At least two syncs are needed for the spread to give distinct kill points.
    ASSERT_GT(clean.syncs, 1) << clean.summary.toStdString();
    EXPECT_TRUE(clean.summary.contains(QStringLiteral("reviewed 4 registered 4 cancellations 1 ")))
        << clean.summary.toStdString();
    EXPECT_EQ(brokenPromises(reference, RunState::Finished), QStringList());
    // Taken before the reference folder is removed; every rerun must end with this snapshot.
    const QMap<QString, QStringList> expected = snapshotOf(reference);
    QDir(reference).removeRecursively();

    const int wanted = killPointsWanted();
    QList<KillPoint> points;
    for (const long sync : spreadOver(clean.syncs, wanted))
        points.append({sync, -1});
    // An unset variable gives the fixed seed 2026, so random moments repeat unless the variable is
    // set.
    const quint32 seed = quint32(qEnvironmentVariableIntValue("KESTRIN_CRASH_SEED")) + 2026;
    QRandomGenerator random(seed);
    // At least 3 random moments, more when the spread gave fewer sync points than wanted: with 5
    // syncs and 20 wanted, 15 random.
    const int atRandom = std::max(3, wanted - int(points.size()));
    for (int i = 0; i < atRandom; ++i)
        points.append({0, random.generateDouble()});

    int halfDone = 0;
    int lasting = 0;
    int endedFirst = 0;
    QMap<int, int> handledAtKill; // reservations handled before the kill -> kill points
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.describe());
        forgetRequests();
        const QString folder = freshCopy();
        ReviewChild child;
        clock.restart();
        child.start(folder, point.afterSync > 0 ? QStringList{QStringLiteral("--kill-after-sync"),
                                                              QString::number(point.afterSync)}
                                                : QStringList());
        if (point.atShare >= 0) {
            // Sleeps a share of the longest run seen and then kills. The child may already have
            // ended, which is counted in endedFirst.
            QThread::msleep(qint64(point.atShare * double(longestMs)));
            child.kill();
        }
        const ChildRun killed = child.wait();
        // Killed runs also extend the longest time, so later random moments can fall later.
        longestMs = std::max(longestMs, clock.elapsed());
        ++handledAtKill[handledIn(folder)];
        if (point.afterSync > 0) {
            // Only a sync kill point must have actually killed the child; a random kill may come
            // too late.
            EXPECT_TRUE(killed.killed) << killed.summary.toStdString();
        }
        endedFirst += killed.killed ? 0 : 1;
        const QStringList afterKill = brokenPromises(folder, RunState::Interrupted);
        EXPECT_EQ(afterKill, QStringList()) << lastLines(killed.staff);

        // The next run, as the next download would make it.
        const ChildRun rerun = RunReviewChild(folder);
        EXPECT_EQ(rerun.exitCode, 0) << lastLines(rerun.staff);
        QStringList afterRerun = brokenPromises(folder, RunState::Finished);
        // The rerun must also leave the same rows as the reference run, not only keep the
        // promises.
        const QString difference = SnapshotDifference(expected, snapshotOf(folder));
        if (!difference.isEmpty())
            afterRerun.append(QStringLiteral("not as after the unbroken run: ") + difference);
        EXPECT_EQ(afterRerun, QStringList()) << lastLines(rerun.staff);

        halfDone += afterKill.isEmpty() ? 0 : 1;
        lasting += afterRerun.isEmpty() ? 0 : 1;
        QDir(folder).removeRecursively();
    }
    // The summary goes to standard output whether or not the expectations held.
    std::cout << "[ crashes  ] " << points.size() << " kill points (" << points.size() - atRandom
              << " right after a sync of " << clean.syncs << ", " << atRandom
              << " at random moments, seed " << seed << ", " << endedFirst
              << " runs ended before their kill); damage after the kill: " << halfDone
              << "; lasting damage after the next run: " << lasting << "; longest run " << longestMs
              << " ms; reservations handled when killed:";
    for (auto it = handledAtKill.cbegin(); it != handledAtKill.cend(); ++it)
        std::cout << " " << it.key() << " in " << it.value() << " runs,";
    std::cout << std::endl;
}

} // namespace
} // namespace kestrin::test
