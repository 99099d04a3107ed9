#include "SyncKillPoint.h"
#include "store/Session.h"
#include "store/Transaction.h"
#include "support/TempWorkDir.h"

namespace kestrin::test {
namespace {

const TableRef Notes{QStringLiteral("Notebook"), QStringLiteral("Notes")};

Fields note(int n)
{
    return {{QStringLiteral("N"), n}};
}

// What follows a unit of work whose commit was not waited for on the disk.
enum class Next
{
    SyncedUnit,
    SingleStatement, // outside any unit of work
    DeferredUnit,
};

struct Case
{
    const char* name;
    bool deferredCommitted; // or undone
    Next next;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class DurabilityTest : public TempWorkDirTest, public ::testing::WithParamInterface<Case>
{
};

// A deferred unit makes no sync of its own, and never leaves its connection deferred for what
// comes after it, committed or undone. On every backend its rows are seen at once by another
// workstation's session.
TEST_P(DurabilityTest, ADeferredUnitLeavesTheNextCommitSynced)
{
    const Case c = GetParam();
    Session session(storeConfig());
    session.createDatabase(Notes.database);
    session.createTable(Notes, {QStringLiteral("N"), FieldType::Long, 0});
    session.insert(Notes, note(0));

    const long before = SyncsSoFar();
    {
        Transaction unit(session, Durability::Deferred);
        session.insert(Notes, note(1));
        if (c.deferredCommitted)
            unit.commit();
    }
    const long afterDeferred = SyncsSoFar();
    switch (c.next) {
    case Next::SyncedUnit: {
        Transaction unit(session);
        session.insert(Notes, note(2));
        unit.commit();
        break;
    }
    case Next::SingleStatement:
        session.insert(Notes, note(2));
        break;
    case Next::DeferredUnit: {
        Transaction unit(session, Durability::Deferred);
        session.insert(Notes, note(2));
        unit.commit();
        break;
    }
    }
    const long afterNext = SyncsSoFar();

    Session other(storeConfig());
    EXPECT_EQ(other.count(Notes, Criteria().eq(QStringLiteral("N"), 1)),
              c.deferredCommitted ? 1 : 0);
    EXPECT_EQ(other.count(Notes, Criteria().eq(QStringLiteral("N"), 2)), 1);
    if (usesPostgres())
        return; // the server's syncs are its own
    EXPECT_EQ(afterDeferred, before) << "the deferred unit waited for the disk";
    if (c.next == Next::DeferredUnit)
        EXPECT_EQ(afterNext, afterDeferred);
    else
        EXPECT_GT(afterNext, afterDeferred) << "the commit after a deferred unit was not synced";
}

INSTANTIATE_TEST_SUITE_P(
    Units, DurabilityTest,
    ::testing::Values(Case{"CommittedThenSyncedUnit", true, Next::SyncedUnit},
                      Case{"CommittedThenSingleStatement", true, Next::SingleStatement},
                      Case{"UndoneThenSyncedUnit", false, Next::SyncedUnit},
                      Case{"UndoneThenSingleStatement", false, Next::SingleStatement},
                      Case{"CommittedThenDeferredUnit", true, Next::DeferredUnit}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A unit inside another is a step of it: the outer unit's durability holds.
class DurabilityOfStepsTest : public TempWorkDirTest
{
};

TEST_F(DurabilityOfStepsTest, AStepInsideASyncedUnitIsSyncedWithIt)
{
    Session session(storeConfig());
    session.createDatabase(Notes.database);
    session.createTable(Notes, {QStringLiteral("N"), FieldType::Long, 0});
    const long before = SyncsSoFar();
    {
        Transaction unit(session);
        {
            Transaction step(session, Durability::Deferred);
            session.insert(Notes, note(1));
            step.commit();
        }
        unit.commit();
    }
    Session other(storeConfig());
    EXPECT_EQ(other.count(Notes), 1);
    if (!usesPostgres()) {
        EXPECT_GT(SyncsSoFar(), before);
    }
}

} // namespace
} // namespace kestrin::test
