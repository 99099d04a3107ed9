/*
 * Starts two review children on the same fresh copy at once, ten times per case. After they end it
 * runs a third child to finish what they left. It checks that the store keeps its promises after
 * the pair and again after the third run, and that the reported registrations and cancellations
 * add up to the scenario exactly once. The three cases are two reviews of reservations already
 * taken in, the same on a store with its indexes dropped, and two whole download runs. Each case
 * ends by printing its tallies.
 */
#include "ReviewScenarioTest.h"
#include "store/PostgresConnection.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <iostream>

namespace kestrin::test {
namespace {

// One way of running two children at once.
struct Together
{
    const char* name;
    bool takenIn;        // the reservations are in Kestrin's store already: only the review is left
    QStringList options; // of each child
    bool firstTime;      // the store has none of the indexes Kestrin makes on first use
};

// Lets gtest print a case by its name.
void PrintTo(const Together& together, std::ostream* out)
{
    *out << together.name;
}

// What the children say they did, added up: e.g. "registered" over both.
int reported(const QString& what, const QList<ChildRun>& runs)
{
    // Adds the number after the word across the summaries, e.g. "registered 2" and "registered 2"
    // give 4. A summary without the word captures nothing, which converts to 0.
    const QRegularExpression number(what + QStringLiteral(" (\\d+)"));
    int total = 0;
    for (const ChildRun& run : runs)
        total += number.match(run.summary).captured(1).toInt();
    return total;
}

// Drops every index Kestrin made, as in a store no Kestrin has used yet.
void dropIndexes(const StoreConfig& store)
{
    const QString name = QStringLiteral("drop-indexes");
    {
        QSqlDatabase db;
        if (store.backend == StoreConfig::Backend::Postgres) {
            db = PostgresConnection::parse(store.connection)->open(name);
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // The store file is taken as Kestrin.sqlite directly in the working folder.
            db.setDatabaseName(QDir(store.workDir).filePath(QStringLiteral("Kestrin.sqlite")));
            ASSERT_TRUE(db.open());
        }
        const bool postgres = store.backend == StoreConfig::Backend::Postgres;
        QSqlQuery list(db);
        // PostgreSQL lists quoted, schema-qualified names outside the system schemas. SQLite lists
        // quoted names where sql is not null, which leaves out the indexes SQLite makes itself for
        // constraints.
        ASSERT_TRUE(list.exec(postgres ? QStringLiteral("SELECT quote_ident(schemaname) || '.' || "
                                                        "quote_ident(indexname) FROM pg_indexes "
                                                        "WHERE schemaname NOT IN ('pg_catalog', "
                                                        "'information_schema')")
                                       : QStringLiteral("SELECT '\"' || name || '\"' FROM "
                                                        "sqlite_master WHERE type = 'index' AND "
                                                        "sql IS NOT NULL")))
            << list.lastError().text().toStdString();
        QStringList indexes;
        while (list.next())
            indexes.append(list.value(0).toString());
        // The listing is finished before the drops begin.
        list.finish();
        // A store with no indexes would make the first-time case test nothing, so finding none
        // fails it.
        ASSERT_FALSE(indexes.isEmpty());
        for (const QString& index : indexes) {
            QSqlQuery drop(db);
            ASSERT_TRUE(drop.exec(QStringLiteral("DROP INDEX ") + index))
                << drop.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

class TwoAtOnceTest : public ReviewScenarioTest, public ::testing::WithParamInterface<Together>
{
protected:
    // prepare runs only if the base setup left a hotel.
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
        // Recorded requests are cleared each run, so confirmations are judged for this run alone.
        forgetRequests();
        const QString folder = freshCopy();
        // Indexes are dropped in the copy only; the prepared store keeps them.
        if (GetParam().firstTime)
            dropIndexes(storeOf(folder));
        ReviewChild first;
        ReviewChild second;
        first.start(folder, GetParam().options);
        second.start(folder, GetParam().options);
        QList<ChildRun> runs{first.wait(), second.wait()};
        // The store is judged once both children have ended and before the finishing run, as an
        // interrupted state.
        const QStringList together = brokenPromises(folder, RunState::Interrupted);
        // A reservation whose room the other run gave away meanwhile waits for the next run.
        leftForNextRun += reported(QStringLiteral("left"), runs);
        for (const ChildRun& child : runs) {
            // Counts the staff warnings that a chosen room is no longer free, and that a
            // reservation was already handled.
            roomTaken += int(child.staff.count(QStringLiteral("non è più libera")));
            handledByOther += int(child.staff.count(QStringLiteral("già stata trattata")));
        }
        // A third child with no options finishes what the pair left; its summary joins the totals
        // below.
        runs.append(RunReviewChild(folder));
        std::string staff;
        for (const ChildRun& child : runs) {
            EXPECT_EQ(child.exitCode, 0);
            EXPECT_FALSE(child.killed);
            // Only the last 3000 characters of each child's staff output go into failure messages.
            staff += child.summary.toStdString() + child.staff.right(3000).toStdString();
        }
        EXPECT_EQ(together, QStringList()) << staff;
        const QStringList afterNextRun = brokenPromises(folder, RunState::Finished);
        EXPECT_EQ(afterNextRun, QStringList()) << staff;
        // What the runs say they did adds up to the scenario, each reservation once.
        EXPECT_EQ(reported(QStringLiteral("registered"), runs), scenario().bookings.size())
            << staff;
        // Across all three runs there must be one cancellation, and as many registrations as the
        // scenario has bookings.
        EXPECT_EQ(reported(QStringLiteral("cancellations"), runs), 1) << staff;
        // A run counts as broken when either check found a problem.
        broken += together.isEmpty() && afterNextRun.isEmpty() ? 0 : 1;
        // The copy's folder is deleted; its entry in m_copies stays.
        QDir(folder).removeRecursively();
    }
    // The tallies are printed whether or not the checks passed.
    std::cout << "[ together ] " << GetParam().name << ": " << broken << " of " << Runs
              << " runs broke a promise; " << leftForNextRun
              << " reservations or cancellations left for the next run (" << roomTaken
              << " told that their room was taken meanwhile, " << handledByOther
              << " that another run had handled them)" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TwoAtOnceTest,
    ::testing::Values(Together{"two reviews", true, {}, false},
                      Together{"two first reviews", true, {}, true},
                      Together{"two downloads", false, {QStringLiteral("--download")}, false}),
    [](const ::testing::TestParamInfo<Together>& together) {
        // firstTime is tested before takenIn, since the first-time case has both set.
        return std::string(together.param.firstTime ? "TwoFirstReviews"
                           : together.param.takenIn ? "TwoReviews"
                                                    : "TwoDownloads");
    });

} // namespace
} // namespace kestrin::test
