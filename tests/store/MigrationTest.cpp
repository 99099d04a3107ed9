#include "cli/CommandLine.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/TempWorkDir.h"
#include "tools/demohotel/DemoHotel.h"

#include <QTextStream>

using namespace kestrin;

namespace {

class MigrationTest : public test::TempWorkDirTest
{
protected:
    int migrate(const QStringList& arguments, QString& out, QString& err)
    {
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return runCommandLine(QStringList{QStringLiteral("migrate")} + arguments, outStream,
                              errStream);
    }

    // The demo hotel, plus rows with amounts, accents and apostrophes that are easy to damage.
    void fillWorkingFolder()
    {
        DemoHotelOptions options;
        options.workDir = workDir();
        options.rooms = 30;
        options.reservations = 300;
        options.today = QDate(2026, 12, 12);
        FillDemoHotel(options);
        Session session(sqliteConfig());
        const QStringList amounts{QStringLiteral("110.5"), QStringLiteral("-0.0001"),
                                  QStringLiteral("1234567.8901")};
        for (int i = 0; i < amounts.size(); ++i) {
            session.insert(tables::Reservations,
                           Fields{{QStringLiteral("NumeroHotel"), 1},
                                  {QStringLiteral("NPren"), QStringLiteral("47110%1").arg(i)},
                                  {QStringLiteral("LastName"), QStringLiteral("D'Annunzio")},
                                  {QStringLiteral("Room1_P"), amounts[i]},
                                  {QStringLiteral("Room1_QP"), i + 1}});
            session.insert(tables::CamerePrenotazione,
                           Fields{{QStringLiteral("NumeroPrenotazione"), 40 + i},
                                  {QStringLiteral("QuantitàCamere"), 1},
                                  {QStringLiteral("Prezzo"), amounts[i]},
                                  {QStringLiteral("Totale"), amounts[(i + 1) % 3]}});
        }
        session.insert(tables::SchedaPrenotazione,
                       Fields{{QStringLiteral("NumeroPrenotazione"), 41},
                              {QStringLiteral("Località"), QStringLiteral("Forlì")},
                              {QStringLiteral("Prezzo"), QStringLiteral("230")},
                              {QStringLiteral("NumeroPersone"), 2.5}});
        session.insert(tables::Contatori, Fields{{QStringLiteral("NumeroHotel"), 1},
                                                 {QStringLiteral("PrenotazioniHotel"), 42}});
    }

    // Every table with its fields and rows in table order, as text, plus the sum of each
    // currency field.
    static QStringList describe(const StoreConfig& config)
    {
        Session session(config);
        QStringList lines;
        for (const QString& database : session.databases()) {
            QStringList names = session.tables(database);
            names.sort();
            for (const QString& name : names) {
                const TableRef table{database, name};
                const QList<Column> columns = session.columns(table);
                const QList<Record> rows = session.findAll(table);
                lines.append(QStringLiteral("%1.%2: %3 rows").arg(database, name).arg(rows.size()));
                for (const Column& column : columns) {
                    QString line = QStringLiteral("  %1 %2 %3")
                                       .arg(column.name)
                                       .arg(int(column.type))
                                       .arg(column.size);
                    if (column.type == FieldType::Currency) {
                        Money sum;
                        for (const Record& row : rows)
                            sum += row.money(column.name);
                        line += QStringLiteral(" sum ") + sum.toString();
                    }
                    lines.append(line);
                }
                for (const Record& row : rows) {
                    QStringList values;
                    for (const Column& column : columns)
                        values.append(row.value(column.name).isNull() ? QStringLiteral("NULL")
                                                                      : row.text(column.name));
                    lines.append(QStringLiteral("  | ") + values.join(u'|'));
                }
            }
        }
        return lines;
    }
};

TEST_F(MigrationTest, CopiesEveryDatabaseRowForRowAndRefusesToCopyTwice)
{
    const auto target = postgresConfig();
    if (!target)
        GTEST_SKIP() << "PostgreSQL is not available, the migration test is skipped: "
                     << postgresUnavailable().toStdString();
    fillWorkingFolder();
    const QStringList before = describe(sqliteConfig());

    QString out;
    QString err;
    ASSERT_EQ(migrate({QStringLiteral("--to"), target->connection, QStringLiteral("--workdir"),
                       workDir()},
                      out, err),
              0)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Kestrin.Reservations: 3 righe, 3 sul server")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("righe migrate; i conteggi coincidono")))
        << out.toStdString();

    const QStringList after = describe(*target);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(after.contains(QStringLiteral("Kestrin.Reservations: 3 rows")));
    // The demo hotel's books arrived with them, and sums of amounts to the last decimal.
    const qsizetype rooms = after.indexOf(QStringLiteral("NumeriCamere.NumeriCamere: 30 rows"));
    EXPECT_GE(rooms, 0) << after.join(u'\n').toStdString();
    Money ours;
    Money theirs;
    {
        Session source(sqliteConfig());
        Session server(*target);
        for (const Record& row : source.findAll(tables::CamerePrenotazione))
            ours += row.money(QStringLiteral("Prezzo"));
        for (const Record& row : server.findAll(tables::CamerePrenotazione))
            theirs += row.money(QStringLiteral("Prezzo"));
        EXPECT_GT(server.count(tables::CamerePrenotazione), 300);
    }
    EXPECT_EQ(theirs.toString(), ours.toString());
    EXPECT_NE(ours, Money());

    // A second run would double every row: refused, and the server keeps what it had.
    out.clear();
    EXPECT_EQ(migrate({QStringLiteral("--to"), target->connection, QStringLiteral("--workdir"),
                       workDir()},
                      out, err),
              1);
    EXPECT_TRUE(err.contains(QStringLiteral("contiene già righe"))) << err.toStdString();
    EXPECT_EQ(describe(*target), before);
}

TEST_F(MigrationTest, ATargetThatCannotBeUsedFailsWithAMessageAndNoPassword)
{
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const QList<Case> cases{
        {{QStringLiteral("--to"),
          QStringLiteral("host=127.0.0.1 port=1 password=hushhush connect_timeout=3")},
         1,
         QStringLiteral("Impossibile raggiungere il server PostgreSQL")},
        {{QStringLiteral("--to"), QStringLiteral("host='127.0.0.1")},
         1,
         QStringLiteral("il valore tra apici di \"host\" non è chiuso")},
        {{QStringLiteral("--to"), QStringLiteral(" ")}, 2, QStringLiteral("Uso: kestrin migrate")},
    };
    fillWorkingFolder();
    for (const Case& c : cases) {
        QString out;
        QString err;
        EXPECT_EQ(
            migrate(c.arguments + QStringList{QStringLiteral("--workdir"), workDir()}, out, err),
            c.exitCode)
            << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("hushhush"))) << err.toStdString();
    }
}

} // namespace
