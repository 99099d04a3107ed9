/*
 * Checks the activity log from both ends: registering or cancelling a reservation through
 * RegisterReservation must add entries that ReadActivity returns in order, with their kind, text,
 * time and host, and a failed registration must add only its error. Parameterised suites log three
 * entries on fixed days through logThreeDays, then check which of them each ActivityFilter selects
 * and which ones PruneActivity keeps. The last test runs the log command over the same entries and
 * checks its tab-separated output and its refusal of an impossible date.
 */
#include "activity/ActivityLog.h"

#include "books/RegisterReservation.h"
#include "cli/CommandLine.h"
#include "store/KestrinTables.h"
#include "support/RegistrationFixture.h"

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

using Outcome = RegistrationResult::Outcome;

class ActivityLogTest : public RegistrationTest
{
protected:
    // Kinds logged for one reservation, in ReadActivity's order; the filter's fourth member is the
    // reservation number, and the first three are left empty so that any day and kind match.
    QStringList kindsLogged(const QString& npren)
    {
        QStringList kinds;
        for (const ActivityEntry& e : ReadActivity(*m_session, {{}, {}, {}, npren}))
            kinds.append(e.kind);
        return kinds;
    }
    // Entries on fixed days: 1 and 20 January, 3 March, of 2026, each of its own kind.
    void logThreeDays()
    {
        LogActivity(*m_session, QDateTime({2026, 1, 1}, {8, 0}), activity::Download, {},
                    u"primo"_s);
        LogActivity(*m_session, QDateTime({2026, 1, 20}, {23, 59, 59}), activity::Error, u"X1"_s,
                    u"secondo"_s);
        LogActivity(*m_session, QDateTime({2026, 3, 3}, {0, 0}), activity::Download, {},
                    u"terzo"_s);
    }
    // Descriptions of the entries the filter selects, in ReadActivity's order; after logThreeDays
    // an empty filter gives primo, secondo, terzo.
    QStringList descriptions(const ActivityFilter& filter)
    {
        QStringList texts;
        for (const ActivityEntry& e : ReadActivity(*m_session, filter))
            texts.append(e.description);
        return texts;
    }
};

TEST_F(ActivityLogTest, ARegistrationAndItsCancellationAreLoggedWithNumberGuestRoomsAndHost)
{
    Reservation reservation;
    addPrices(reservation.NPren, u"DBL"_s, reservation.DataFrom, 3, u"110,00"_s);
    RoomAssignments rooms;
    assign(rooms, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
    const auto registered =
        RegisterReservation(m_context, *m_session, storeReservation(reservation), rooms);
    ASSERT_EQ(registered.outcome, Outcome::Registered) << registered.message.toStdString();

    // The cancellation copies the registered reservation under its number with C appended, and it
    // is registered with no rooms; its outcome must be Cancelled, not Failed.
    Reservation cancellation = reservation;
    cancellation.NPren = reservation.NPren + u"C"_s;
    cancellation.Status = u"Cancelled"_s;
    ASSERT_EQ(
        RegisterReservation(m_context, *m_session, storeReservation(cancellation), {}).outcome,
        Outcome::Cancelled);

    const QList<ActivityEntry> entries = ReadActivity(*m_session, {{}, {}, {}, reservation.NPren});
    // One registration gives exactly two entries, the registration first and its confirmation
    // second.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].kind, activity::Registration);
    EXPECT_EQ(entries[0].description,
              u"Registrata con il n. 42: Rossi Mario, camere 101; conferma in coda"_s);
    EXPECT_EQ(entries[0].at, QDateTime(QDate(2026, 3, 1), QTime(9, 5, 30)));
    // Comparing with ActivityHost() proves something only because that value is also required to
    // be non-empty.
    EXPECT_EQ(entries[0].host, ActivityHost());
    EXPECT_FALSE(entries[0].host.isEmpty());
    EXPECT_EQ(entries[1].kind, activity::Confirmation);
    EXPECT_EQ(entries[1].description, u"Conferma inviata e accettata"_s);
    EXPECT_EQ(kindsLogged(cancellation.NPren),
              (QStringList{activity::Cancellation, activity::Confirmation}));
    EXPECT_EQ(ReadActivity(*m_session, {{}, {}, {}, cancellation.NPren})[0].description,
              u"Cancellata la prenotazione n. 42 a nome di Rossi Mario; conferma in coda"_s);
}

TEST_F(ActivityLogTest, AFailedRegistrationLeavesOnlyItsErrorInTheLog)
{
    Reservation reservation;
    reservation.DataTo = u"20260309"_s; // before the arrival
    RoomAssignments rooms;
    assign(rooms, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
    const auto result =
        RegisterReservation(m_context, *m_session, storeReservation(reservation), rooms);
    ASSERT_EQ(result.outcome, Outcome::Failed);
    // The failed attempt leaves a single Error entry for its number; because the unfiltered log's
    // first entry carries the result's message, the log held nothing before it.
    EXPECT_EQ(kindsLogged(reservation.NPren), QStringList{activity::Error});
    EXPECT_EQ(ReadActivity(*m_session)[0].description, result.message);
}

struct FilterCase
{
    const char* name;
    ActivityFilter filter;
    QStringList expected;
};

// Names each case in test output by its name instead of dumping its filter.
void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.name;
}

class ActivityFilterTest : public ActivityLogTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(ActivityFilterTest, SelectsByDayKindAndReservation)
{
    logThreeDays();
    EXPECT_EQ(descriptions(GetParam().filter), GetParam().expected);
}

// The filter members are from-day, until-day, kind and reservation. Until 20 January still takes
// the entry at 23:59:59. Reservation x1 finds the entry logged as X1, so numbers match regardless
// of case. Download from 1 February keeps only terzo.
INSTANTIATE_TEST_SUITE_P(
    Filters, ActivityFilterTest,
    ::testing::Values(
        FilterCase{"everything", {}, {u"primo"_s, u"secondo"_s, u"terzo"_s}},
        FilterCase{"from a day", {{2026, 1, 20}, {}, {}, {}}, {u"secondo"_s, u"terzo"_s}},
        FilterCase{"until a day, its last second included",
                   {{}, {2026, 1, 20}, {}, {}},
                   {u"primo"_s, u"secondo"_s}},
        FilterCase{"one day", {{2026, 3, 3}, {2026, 3, 3}, {}, {}}, {u"terzo"_s}},
        FilterCase{"a day without entries", {{2026, 2, 1}, {2026, 2, 28}, {}, {}}, {}},
        FilterCase{"a kind", {{}, {}, activity::Download, {}}, {u"primo"_s, u"terzo"_s}},
        FilterCase{"a kind and a day", {{2026, 2, 1}, {}, activity::Download, {}}, {u"terzo"_s}},
        FilterCase{"a reservation", {{}, {}, {}, u"x1"_s}, {u"secondo"_s}}));

struct PruneCase
{
    int keepDays;
    QStringList kept;
};

class ActivityPruneTest : public ActivityLogTest, public ::testing::WithParamInterface<PruneCase>
{
};

TEST_P(ActivityPruneTest, RemovesOnlyWhatIsOlderThanTheKeptTime)
{
    logThreeDays();
    // Now is 3 March 12:00. Going back 62 days lands on 31 December, before primo at 1 January
    // 08:00, so all three stay. Going back 60 days lands on 2 January and drops primo only. Going
    // back 1 day lands on 2 March and leaves terzo alone.
    const QDateTime now({2026, 3, 3}, {12, 0});
    const int removed = PruneActivity(*m_session, now, GetParam().keepDays);
    EXPECT_EQ(descriptions({}), GetParam().kept);
    EXPECT_EQ(removed, 3 - GetParam().kept.size());
}

INSTANTIATE_TEST_SUITE_P(KeepDays, ActivityPruneTest,
                         ::testing::Values(PruneCase{365, {u"primo"_s, u"secondo"_s, u"terzo"_s}},
                                           PruneCase{62, {u"primo"_s, u"secondo"_s, u"terzo"_s}},
                                           PruneCase{60, {u"secondo"_s, u"terzo"_s}},
                                           PruneCase{1, {u"terzo"_s}}));

TEST_F(ActivityLogTest, TheLogCommandPrintsTheEntriesSinceADayAndRefusesABadDate)
{
    logThreeDays();
    // A fourth entry, on 4 March, carries an escape character and a line break in its description.
    LogActivity(*m_session, QDateTime({2026, 3, 4}, {7, 1, 2}), activity::Refusal, u"R9"_s,
                u"nome \x1b[2Jostile\nsu due righe"_s);
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    // Since 3 March takes terzo at midnight and the 4 March entry; exit code 0 is required before
    // the output is read.
    ASSERT_EQ(runCommandLine({u"log"_s, u"--since"_s, u"03/03/2026"_s, u"--workdir"_s, workDir()},
                             out, err),
              0)
        << errText.toStdString();
    out.flush();
    // Only two lines: the line break inside the fourth description must not start a line of its
    // own, and its escape character must not reach the output.
    const QStringList lines = outText.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << outText.toStdString();
    // Fields are day and time, host, the kind's label, reservation number (empty for terzo) and
    // description, separated by tabs.
    EXPECT_EQ(lines[0], u"03/03/2026 00:00:00\t%1\tScaricamento\t\tterzo"_s.arg(ActivityHost()));
    EXPECT_TRUE(lines[1].startsWith(u"04/03/2026 07:01:02\t"_s));
    EXPECT_TRUE(lines[1].contains(u"\tRifiuto\tR9\t"_s));
    EXPECT_FALSE(lines[1].contains(QChar(0x1b)));

    // 31 February does not exist: the command exits with 2, and its error text names the date as
    // given.
    EXPECT_EQ(runCommandLine({u"log"_s, u"--since"_s, u"31/02/2026"_s, u"--workdir"_s, workDir()},
                             out, err),
              2);
    err.flush();
    EXPECT_TRUE(errText.contains(u"31/02/2026"_s));
}

} // namespace
} // namespace kestrin::test
