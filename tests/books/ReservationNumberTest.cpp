/*
 * Tests that NextReservationNumber draws hotel 1's next reservation number from the Contatori
 * table and advances its counter row. The fixture installs the BOOKS schema, and each test then
 * seeds counter rows with setCounters and reads them back with counters to compare. One test runs
 * table-driven cases over a cleared counter table. Another checks that a draw inside a transaction
 * left uncommitted does not move the counter. A third starts two processes that draw at the same
 * time and checks that together they issued each number from 1 to 1000 exactly once.
 */
#include "books/ReservationNumber.h"

#include "store/BooksTables.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/Transaction.h"
#include "support/TempWorkDir.h"

#include <QProcess>
#include <QSet>
#include <utility>

using namespace kestrin;

namespace {

using CounterRows = QList<std::pair<int, qint64>>; // hotel, last number issued

class ReservationNumberTest : public test::TempWorkDirTest
{
protected:
    void SetUp() override
    {
        TempWorkDirTest::SetUp();
        // When the base fixture skips the test, no schema is installed.
        if (IsSkipped())
            return;
        // This session only serves the schema upgrade; each test opens its own session on the same
        // store afterwards.
        Session session(storeConfig());
        UpgradeSchema(session, installSchema(QStringLiteral("BOOKS.DBT")));
    }
    void setCounters(Session& session, const CounterRows& rows)
    {
        // Rows are inserted in the given order, and the expected `after` lists in the tests are
        // written in that same order.
        for (const auto& [hotel, last] : rows)
            session.insert(tables::Contatori, {{QStringLiteral("NumeroHotel"), hotel},
                                               {QStringLiteral("PrenotazioniHotel"), last}});
    }
    CounterRows counters(Session& session)
    {
        CounterRows rows;
        for (const Record& row : session.findAll(tables::Contatori))
            rows.append({int(row.integer(QStringLiteral("NumeroHotel"))),
                         row.integer(QStringLiteral("PrenotazioniHotel"))});
        return rows;
    }
};

TEST_F(ReservationNumberTest, DrawsTheNextNumberOfHotelOne)
{
    struct Case
    {
        const char* name;
        CounterRows before;
        QList<qint64> drawn; // results of successive draws
        CounterRows after;
    };
    // The first case traces as follows: the counter at 41 gives 42 and then 43, and the row ends
    // at 43.
    const QList<Case> cases{
        {"the counter goes on from 41", {{1, 41}}, {42, 43}, {{1, 43}}},
        {"no counter row gives 1 every time and writes nothing", {}, {1, 1}, {}},
        {"another hotel's row is neither used nor changed", {{2, 100}}, {1}, {{2, 100}}},
        {"hotel 1 is found after another hotel's row",
         {{2, 100}, {1, 41}},
         {42},
         {{2, 100}, {1, 42}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(storeConfig());
        // Every case uses the same store, so the counter rows left by the previous case are
        // cleared first.
        session.removeWhere(tables::Contatori, {});
        setCounters(session, c.before);
        for (const qint64 expected : c.drawn)
            EXPECT_EQ(NextReservationNumber(session), expected);
        EXPECT_EQ(counters(session), c.after);
    }
}

TEST_F(ReservationNumberTest, AnUndoneRegistrationGivesTheNumberBack)
{
    Session session(storeConfig());
    setCounters(session, {{1, 41}});
    {
        Transaction registration(session);
        // The transaction goes out of scope without commit, so the increment to 42 must be rolled
        // back with it.
        EXPECT_EQ(NextReservationNumber(session), 42);
        // The registration fails after drawing its number.
    }
    EXPECT_EQ(counters(session), (CounterRows{{1, 41}}));
    {
        Transaction registration(session);
        EXPECT_EQ(NextReservationNumber(session), 42);
        // Only a committed draw leaves the counter at 42.
        registration.commit();
    }
    EXPECT_EQ(counters(session), (CounterRows{{1, 42}}));
}

TEST_F(ReservationNumberTest, TwoWorkstationsNeverDrawTheSameNumber)
{
    {
        Session session(storeConfig());
        // The seeding session lives in its own scope, so it is gone before the workstations start.
        setCounters(session, {{1, 0}});
    }
    const int perProcess = 500;
    writeStoreSettings(); // the workstations find the store through Kestrin.ini
    QList<QProcess*> workstations;
    for (int i = 0; i < 2; ++i) {
        // Both processes are started before either is waited on, so their draws can overlap.
        auto* process = new QProcess;
        process->start(QStringLiteral(KESTRIN_DRAW_NUMBERS),
                       {workDir(), QString::number(perProcess)});
        workstations.append(process);
    }
    QSet<qint64> numbers;
    int drawn = 0;
    for (QProcess* process : std::as_const(workstations)) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        // The output holds one number per line; blank lines, such as the one after the final
        // newline, are skipped.
        const QList<QByteArray> lines = process->readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            bool ok = false;
            numbers.insert(line.trimmed().toLongLong(&ok));
            EXPECT_TRUE(ok) << line.toStdString();
            ++drawn;
        }
        delete process;
    }
    // Here 2 × 500 = 1000 lines, 1000 distinct values, a minimum of 1 and a maximum of 1000
    // together mean exactly 1..1000 with no gap or repeat.
    EXPECT_EQ(drawn, 2 * perProcess);
    EXPECT_EQ(numbers.size(), 2 * perProcess);
    EXPECT_EQ(*std::min_element(numbers.cbegin(), numbers.cend()), 1);
    EXPECT_EQ(*std::max_element(numbers.cbegin(), numbers.cend()), 2 * perProcess);
    Session session(storeConfig());
    EXPECT_EQ(counters(session), (CounterRows{{1, 2 * perProcess}}));
}

} // namespace
