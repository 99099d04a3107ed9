/*
 * Runs each registration unit (a new card, a rewrite of an existing card, a cancellation) once for
 * every table it writes and once at its commit, with the store made to fail at that point. Each
 * case checks that the unit reports failure, leaves no transaction open and the reviewed rows
 * unchanged, sends no confirmation, writes no T0 file, and warns the staff with the reservation's
 * number. allFaults builds the cases from nested table lists, and caseName and PrintTo name them
 * for gtest. Every case then retries without the fault, to show that the fault alone stopped the
 * unit.
 */
#include "BooksInvariants.h"
#include "StoreFaults.h"
#include "books/RegisterReservation.h"
#include "books/ReservationClaim.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "support/RegistrationFixture.h"
#include "support/StoreRows.h"

#include <QFile>

namespace kestrin::test {
namespace {

using Outcome = RegistrationResult::Outcome;
using When = StoreFault::When;

// Which unit of work the fault hits; each value makes the test build a different starting store.
enum class Unit
{
    Registration, // a new card
    Rewrite,      // the card of the reservation exists: rewritten in place with another room
    Cancellation, // the card and its rooms are cancelled
};

// One test case: the unit, the table whose write or whose commit fails, and which of the two.
struct Fault
{
    Unit unit;
    TableRef table;
    When when;
};

// Gives the names used in case names and printouts; the return after the switch is reached only by
// a value outside the enum.
std::string unitName(Unit unit)
{
    switch (unit) {
    case Unit::Registration:
        return "Registration";
    case Unit::Rewrite:
        return "Rewrite";
    case Unit::Cancellation:
        return "Cancellation";
    }
    return "";
}

// Every write the unit makes, table by table, and its commit.
QList<Fault> faultsOf(Unit unit, const QList<TableRef>& written)
{
    QList<Fault> faults;
    for (const TableRef& table : written)
        faults.append({unit, table, When::Write});
    // The commit case is keyed on SchedaPrenotazione, which every unit's list contains, so each
    // unit's commit has a write to that table to fail on.
    faults.append({unit, tables::SchedaPrenotazione, When::Commit});
    return faults;
}

std::vector<Fault> allFaults()
{
    // The lists nest: 6 tables for a cancellation, those plus 2 for a rewrite (8), plus Contatori
    // for a registration (9). Adding one commit case each gives 7 + 9 + 10 = 26 cases.
    const QList<TableRef> cancelled{tables::SchedaPrenotazione, tables::CamerePrenotazione,
                                    tables::DisponibilitaTipi,  tables::Monitor,
                                    tables::Reservations,       tables::PendingConfirmations};
    QList<TableRef> rewritten = cancelled;
    rewritten << tables::Arrangiamento << tables::ReservationClaims;
    QList<TableRef> registered = rewritten;
    registered << tables::Contatori;
    const QList<Fault> all = faultsOf(Unit::Registration, registered) +
                             faultsOf(Unit::Rewrite, rewritten) +
                             faultsOf(Unit::Cancellation, cancelled);
    return {all.cbegin(), all.cend()};
}

std::string caseName(const ::testing::TestParamInfo<Fault>& info)
{
    std::string name = unitName(info.param.unit) +
                       (info.param.when == When::Commit ? "_Commit_" : "_Write_") +
                       info.param.table.table.toStdString();
    // gtest case names may hold only letters, digits and underscores, so every other character of
    // the table name is dropped.
    std::erase_if(name,
                  [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
    return name;
}

// gtest finds this by argument-dependent lookup to print a failing case's parameter, e.g. "Rewrite
// at the commit after SchedaPrenotazione".
void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << unitName(fault.unit) << (fault.when == When::Commit ? " at the commit after " : " at ")
         << fault.table.table.toStdString();
}

class FaultInjectionTest : public RegistrationTest, public ::testing::WithParamInterface<Fault>
{
};

TEST_P(FaultInjectionTest, LeavesEverythingAsItWasTellsTheStaffAndSendsNothing)
{
    const Fault& fault = GetParam();
    Reservation reservation;
    RoomAssignments rooms;
    assign(rooms, 1, QStringLiteral("DBL"), QStringLiteral("101"), QStringLiteral("DBL"),
           QStringLiteral("2"), QStringLiteral("110,00"));
    assign(rooms, 2, QStringLiteral("SGL"), QStringLiteral("201"), QStringLiteral("SGL"),
           QStringLiteral("1"));
    addPrices(reservation.NPren, QStringLiteral("DBL"), reservation.DataFrom, 3,
              QStringLiteral("110,00"));
    addPrices(reservation.NPren, QStringLiteral("SGL"), reservation.DataFrom, 3,
              QStringLiteral("80,00"));
    Record target = storeReservation(reservation);
    // A rewrite or cancellation needs a card to act on, so the reservation is first registered
    // with no fault, and that registration must succeed.
    if (fault.unit != Unit::Registration) {
        ASSERT_EQ(RegisterReservation(m_context, *m_session, target, rooms).outcome,
                  Outcome::Registered);
        if (fault.unit == Unit::Rewrite) {
            // Offered again, with another room.
            assign(rooms, 1, QStringLiteral("DBL"), QStringLiteral("102"), QStringLiteral("DBL"),
                   QStringLiteral("2"), QStringLiteral("110,00"));
            // Storing the reservation again gives a new target record while its card already
            // exists, now with room 1 moved from 101 to 102.
            target = storeReservation(reservation);
        } else {
            Reservation cancellation = reservation;
            // The cancellation is a record of its own, with NPren and NPren1 both set to the new
            // identifier and Status Cancelled; it becomes the target.
            cancellation.NPren = cancellation.NPren1 = QStringLiteral("471100123X");
            cancellation.Status = QStringLiteral("Cancelled");
            target = storeReservation(cancellation);
        }
    }
    const QString npren = target.text(QStringLiteral("NPren"));
    // The review claims a reservation before its staff are asked; cancellations are not asked.
    if (fault.unit != Unit::Cancellation) {
        ASSERT_EQ(
            ClaimReservation(*m_session, npren, ThisProcessClaimOwner(), m_context.now()).result,
            ClaimOutcome::Result::Claimed);
    }
    // The snapshot and the confirmation count are taken after all setup, so the checks below see
    // only what the faulted run changed.
    const auto before = ReviewSnapshot(*m_session);
    const qsizetype sentBefore = confirmations().size();
    // The T0 file and the staff's answers are reset so that the checks see only this run's file
    // and messages.
    QFile::remove(path(QStringLiteral("T0")));
    m_staff = ScriptedQuestions();

    {
        // The fault lasts only for this block; its destructor drops the triggers or hooks before
        // the retry below.
        const StoreFault injected(storeConfig(), fault.table, fault.when);
        const RegistrationResult result = RegisterReservation(m_context, *m_session, target, rooms);
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_FALSE(m_session->inTransaction());
        EXPECT_EQ(SnapshotDifference(before, ReviewSnapshot(*m_session)), QString());
        EXPECT_EQ(confirmations().size(), sentBefore);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("T0"))));
        // At least one warning must contain the reservation's number; on failure every message
        // shown to the staff is printed.
        EXPECT_FALSE(m_staff.textsShown(QStringLiteral("warn")).filter(npren).isEmpty())
            << m_staff.messages().join(u'\n').toStdString();
    }

    // Without the failure the same unit goes through, so the failure was what stopped it.
    const RegistrationResult retried =
        RegisterReservation(m_context, *m_session, current(target), rooms);
    // The retry must reach the unit's normal outcome, change the reviewed rows, and send exactly
    // one confirmation more than before.
    EXPECT_EQ(retried.outcome,
              fault.unit == Unit::Cancellation ? Outcome::Cancelled : Outcome::Registered)
        << retried.message.toStdString();
    EXPECT_NE(SnapshotDifference(before, ReviewSnapshot(*m_session)), QString());
    EXPECT_EQ(confirmations().size(), sentBefore + 1);
}

// One instance per Fault from allFaults, each named by caseName.
INSTANTIATE_TEST_SUITE_P(EachWriteAndCommit, FaultInjectionTest, ::testing::ValuesIn(allFaults()),
                         caseName);

} // namespace
} // namespace kestrin::test
