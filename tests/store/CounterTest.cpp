#include "store/Session.h"
#include "support/TempWorkDir.h"

#include <QProcess>
#include <QSet>

using namespace kestrin;

namespace {

class CounterTest : public test::TempWorkDirTest
{
};

// Two workstations draw from one counter at the same time; the row lock from read to update
// must keep them from ever drawing the same number.
TEST_F(CounterTest, TwoProcessesDrawingFromOneCounterNeverGetTheSameNumber)
{
    const int perProcess = 500;
    const TableRef counter{QStringLiteral("Contatori"), QStringLiteral("Contatori")};
    {
        Session session(storeConfig());
        session.createDatabase(counter.database);
        session.createTable(counter, {QStringLiteral("NumeroHotel"), FieldType::Integer, 0});
        session.addColumn(counter, {QStringLiteral("PrenotazioniHotel"), FieldType::Long, 0});
        session.insert(counter, Fields{{QStringLiteral("NumeroHotel"), 2},
                                       {QStringLiteral("PrenotazioniHotel"), 700}});
        session.insert(counter, Fields{{QStringLiteral("NumeroHotel"), 1},
                                       {QStringLiteral("PrenotazioniHotel"), 0}});
    }
    const StoreConfig config = storeConfig();
    const QStringList arguments{
        usesPostgres() ? QStringLiteral("postgresql") : QStringLiteral("sqlite"),
        usesPostgres() ? config.connection : config.workDir, QString::number(perProcess)};
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(KESTRIN_COUNTER_DRAWER), arguments);
    second.start(QStringLiteral(KESTRIN_COUNTER_DRAWER), arguments);
    QList<qint64> drawn;
    for (QProcess* process : {&first, &second}) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        const QList<QByteArray> lines = process->readAllStandardOutput().split('\n');
        int count = 0;
        for (const QByteArray& line : lines) {
            if (line.isEmpty())
                continue;
            drawn.append(line.toLongLong());
            ++count;
        }
        EXPECT_EQ(count, perProcess);
    }
    const QSet<qint64> distinct(drawn.cbegin(), drawn.cend());
    EXPECT_EQ(distinct.size(), 2 * perProcess);
    EXPECT_EQ(*std::min_element(drawn.cbegin(), drawn.cend()), 1);
    EXPECT_EQ(*std::max_element(drawn.cbegin(), drawn.cend()), 2 * perProcess);

    Session session(storeConfig());
    const auto rows = session.findAll(counter);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].integer(QStringLiteral("PrenotazioniHotel")), 700); // other hotel untouched
    EXPECT_EQ(rows[1].integer(QStringLiteral("PrenotazioniHotel")), 2 * perProcess);
}

} // namespace
