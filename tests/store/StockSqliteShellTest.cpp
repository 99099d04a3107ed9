#include "availability/MonthRowIndexes.h"
#include "books/ReservationIndexes.h"
#include "books/RoomOccupancy.h"
#include "intake/ParseReservations.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/TempWorkDir.h"
#include "tools/demohotel/DemoHotel.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

using namespace kestrin;

namespace {

// The working folder's store opened by the sqlite3 program of the system, as an operator would
// to check, compact, copy or mend the hotel's books.
class StockSqliteShellTest : public test::TempWorkDirTest
{
protected:
    void SetUp() override
    {
        TempWorkDirTest::SetUp();
        m_shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        ASSERT_FALSE(m_shell.isEmpty()) << "the sqlite3 program is missing; "
                                           "scripts/install-deps.sh installs it";
        DemoHotelOptions demo;
        demo.workDir = workDir();
        demo.rooms = 12;
        FillDemoHotel(demo);
    }

    // Every index the program makes on first use.
    void makeIndexes()
    {
        Session session(sqliteConfig());
        EnsureIntakeIndexes(session);
        EnsureReservationIndexes(session);
        EnsureOccupancyIndexes(session);
        EnsureMonthRowIndexes(session);
    }

    struct Shell
    {
        int status;
        QString out;
        QString err;
    };
    Shell shell(const QString& input) const
    {
        QProcess process;
        process.start(m_shell, {QStringLiteral("-bail"), path(QStringLiteral("Kestrin.sqlite"))});
        process.write(input.toUtf8());
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // What the store's own definitions need: every index, trigger and view.
    QString schemaText() const
    {
        return shell(QStringLiteral("SELECT sql FROM sqlite_master;\n")).out;
    }

    QString m_shell;
};

// Checked, compacted, dumped and written by the stock shell; a row it adds is found by Kestrin
// without regard to case, accented capitals too.
TEST_F(StockSqliteShellTest, ChecksCompactsDumpsAndWritesTheStore)
{
    makeIndexes();
    EXPECT_FALSE(schemaText().contains(QStringLiteral("kestrin_fold")));
    EXPECT_TRUE(schemaText().contains(QStringLiteral("COLLATE NOCASE")));

    Shell check = shell(QStringLiteral("PRAGMA integrity_check;\n"));
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
    EXPECT_EQ(check.out.trimmed(), QStringLiteral("ok")) << check.out.toStdString();
    Shell vacuum = shell(QStringLiteral("VACUUM;\n"));
    EXPECT_EQ(vacuum.status, 0) << vacuum.err.toStdString();
    Shell dump = shell(QStringLiteral(".dump\n"));
    EXPECT_EQ(dump.status, 0) << dump.err.toStdString();
    EXPECT_TRUE(dump.out.contains(QStringLiteral("CREATE INDEX")))
        << dump.out.left(2000).toStdString();
    EXPECT_TRUE(dump.out.trimmed().endsWith(QStringLiteral("COMMIT;")));

    Shell insert = shell(QStringLiteral(
        "INSERT INTO Reservations (NumeroHotel, NPren, Registrata, Status, LastName) "
        "VALUES (1, 'ÈSHELL-0001', 0, 'Book', 'Àlvarez');\n"
        "UPDATE Rooms SET DesRooms = 'Doppia' WHERE RoomsLevel = 1;\n"));
    ASSERT_EQ(insert.status, 0) << insert.err.toStdString();

    Session session(sqliteConfig());
    EnsureIntakeIndexes(session);
    const auto found =
        session.findFirst(tables::Reservations,
                          Criteria().eq(QStringLiteral("NPren"), QStringLiteral("èshell-0001")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text(QStringLiteral("LastName")), QStringLiteral("Àlvarez"));
    EXPECT_EQ(session.count(tables::Reservations,
                            Criteria().eq(QStringLiteral("LastName"), QStringLiteral("ÀLVAREZ"))),
              1);
    EXPECT_EQ(session.count(tables::Reservations, Criteria().startsWith(QStringLiteral("NPren"),
                                                                        QStringLiteral("Èshell"))),
              1);
    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check;\n")).out.trimmed(),
              QStringLiteral("ok"));
}

// A store whose indexes an earlier Kestrin built on its own fold function is upgraded in place
// when Kestrin opens it: the stock shell can check and write it afterwards, and the look-ups
// are served by indexes again.
TEST_F(StockSqliteShellTest, AStoreWithIndexesOnTheFoldFunctionIsUpgradedInPlace)
{
    {
        // A connection of this process knows the function, as the earlier Kestrin's did.
        Session opened(sqliteConfig());
        opened.count(tables::Reservations);
        const QString name = QStringLiteral("earlier-kestrin");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path(QStringLiteral("Kestrin.sqlite")));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(
                QStringLiteral("CREATE INDEX \"Reservations_NPren_folded\" ON \"Reservations\" "
                               "((kestrin_fold(\"NPren\")),\"NumeroHotel\")")))
                << query.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(name);
    }
    ASSERT_TRUE(schemaText().contains(QStringLiteral("kestrin_fold")));
    EXPECT_NE(shell(QStringLiteral("PRAGMA integrity_check;\n")).status, 0);

    makeIndexes();
    EXPECT_FALSE(schemaText().contains(QStringLiteral("kestrin_fold")));
    EXPECT_TRUE(schemaText().contains(QStringLiteral("Reservations_NPren_nocase")));
    const Shell check = shell(QStringLiteral("PRAGMA integrity_check;\n"
                                             "INSERT INTO Reservations (NumeroHotel, NPren) "
                                             "VALUES (1, 'dopo');\n"));
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
    EXPECT_EQ(check.out.trimmed(), QStringLiteral("ok"));

    Session session(sqliteConfig());
    const QStringList plan = session.queryPlan(
        tables::Reservations, Criteria()
                                  .eq(QStringLiteral("NPren"), QStringLiteral("DOPO"))
                                  .eq(QStringLiteral("NumeroHotel"), 1));
    EXPECT_TRUE(plan.join(u' ').contains(QStringLiteral("Reservations_NPren_nocase")))
        << plan.join(u'\n').toStdString();
    EXPECT_EQ(session.count(tables::Reservations,
                            Criteria().eq(QStringLiteral("NPren"), QStringLiteral("DOPO"))),
              1);
}

} // namespace
