#include "books/ReservationClaim.h"

#include "base/ProcessIdentity.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "support/RegistrationFixture.h"
#include "support/TempWorkDir.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSysInfo>

using namespace kestrin;

namespace {

const QString NPren = QStringLiteral("4711001234");
const QDateTime Now(QDate(2026, 3, 1), QTime(9, 5, 30));

// Who holds the claim already there, and whether another process may take it over.
struct ClaimCase
{
    const char* name;
    bool thisMachine;
    // The holder's process as the claim names it; {pid} is a running process's number, {start}
    // its start time, {boot} this boot's id, {gone} the number of a process that has ended.
    const char* process;
    ClaimOutcome::Result expected;
};

void PrintTo(const ClaimCase& c, std::ostream* os)
{
    *os << c.name;
}

const ClaimCase ClaimCases[] = {
    {"RunningHolderKeepsIt", true, "{boot}/{pid}/{start}", ClaimOutcome::Result::HeldElsewhere},
    // After a restart the same number may belong to any process: the claim is of the boot before.
    {"NumberAliveButOfAnotherBoot", true, "00000000-0000-0000-0000-000000000000/{pid}/{start}",
     ClaimOutcome::Result::Claimed},
    {"NumberGivenToALaterProcess", true, "{boot}/{pid}/1", ClaimOutcome::Result::Claimed},
    {"HolderEnded", true, "{boot}/{gone}/{start}", ClaimOutcome::Result::Claimed},
    // A claim written before processes were named by more than their number.
    {"OldClaimOfARunningNumber", true, "", ClaimOutcome::Result::HeldElsewhere},
    // Another machine's processes cannot be looked at: its claim expires by age alone.
    {"AnotherMachine", false, "00000000-0000-0000-0000-000000000000/{pid}/{start}",
     ClaimOutcome::Result::HeldElsewhere},
};

class ReservationClaimTest : public test::TempWorkDirTest
{
protected:
    void SetUp() override
    {
        TempWorkDirTest::SetUp();
        if (IsSkipped())
            return;
        m_session = std::make_unique<Session>(storeConfig());
        UpgradeSchema(*m_session, installSchema(QStringLiteral("KESTRIN.DBT")));
        m_session->insert(tables::Reservations, {{QStringLiteral("NumeroHotel"), 1},
                                                 {QStringLiteral("NPren"), NPren},
                                                 {QStringLiteral("Registrata"), 0}});
    }

    std::unique_ptr<Session> m_session;
};

class ClaimHolderTest : public ReservationClaimTest, public ::testing::WithParamInterface<ClaimCase>
{
};

TEST_P(ClaimHolderTest, AClaimStandsWhileItsProcessRuns)
{
    const ClaimCase& c = GetParam();
    const qint64 pid = QCoreApplication::applicationPid();
    const QString ours = ThisProcessIdentity();
    ASSERT_FALSE(ours.isEmpty()) << "the system does not tell the boot id or start time";
    const qint64 gone = test::EndedProcessNumber();
    ASSERT_GT(gone, 0);
    QString process = QString::fromUtf8(c.process);
    process.replace(QStringLiteral("{boot}"), ours.section(u'/', 0, 0))
        .replace(QStringLiteral("{pid}"), QString::number(pid))
        .replace(QStringLiteral("{start}"), ours.section(u'/', 2, 2))
        .replace(QStringLiteral("{gone}"), QString::number(gone));
    const QString host = c.thisMachine ? QSysInfo::machineHostName() : QStringLiteral("elsewhere");
    const QString holder = host + u'/' + QString::number(pid);
    m_session->insert(tables::ReservationClaims,
                      {{QStringLiteral("NumeroHotel"), 1},
                       {QStringLiteral("NPren"), NPren},
                       {QStringLiteral("Owner"), holder},
                       {QStringLiteral("ClaimedAt"), Now.addSecs(-60).toString(u"yyyyMMddHHmmss")},
                       {QStringLiteral("Process"), process}});

    const ClaimOutcome outcome = ClaimReservation(
        *m_session, NPren, QSysInfo::machineHostName() + QStringLiteral("/1"), Now);
    EXPECT_EQ(outcome.result, c.expected);
    const QList<Record> claims = m_session->findAll(tables::ReservationClaims);
    ASSERT_EQ(claims.size(), 1);
    EXPECT_EQ(claims[0].text(QStringLiteral("Owner")),
              c.expected == ClaimOutcome::Result::Claimed
                  ? QSysInfo::machineHostName() + QStringLiteral("/1")
                  : holder);
}

INSTANTIATE_TEST_SUITE_P(Holders, ClaimHolderTest, ::testing::ValuesIn(ClaimCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The claim this process makes names it by boot, number and start time.
TEST_F(ReservationClaimTest, AClaimNamesItsProcessBeyondItsNumber)
{
    ASSERT_EQ(ClaimReservation(*m_session, NPren, ThisProcessClaimOwner(), Now).result,
              ClaimOutcome::Result::Claimed);
    const auto claim = m_session->findFirst(tables::ReservationClaims);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->text(QStringLiteral("Process")), ThisProcessIdentity());
    EXPECT_FALSE(ProcessIsGone(ThisProcessIdentity()));
}

} // namespace
