#include "store/Session.h"

#include "store/SqliteDriver.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "support/TempWorkDir.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

using namespace kestrin;
using namespace Qt::StringLiterals;

namespace {

class SessionTest : public test::TempWorkDirTest
{
protected:
    // A small books-like table with accented names and every kind of field.
    void makeTable(Session& session)
    {
        session.createDatabase(QStringLiteral("Disponibilita"));
        const TableRef t = table();
        session.createTable(t, {QStringLiteral("NumeroHotel"), FieldType::Integer, 0});
        session.addColumn(t, {QStringLiteral("Località"), FieldType::Text, 20});
        session.addColumn(t, {QStringLiteral("Quantità"), FieldType::Long, 0});
        session.addColumn(t, {QStringLiteral("Prezzo"), FieldType::Currency, 0});
        session.addColumn(t, {QStringLiteral("Note"), FieldType::Memo, 0});
        session.addColumn(t, {QStringLiteral("Peso"), FieldType::Double, 0});
    }
    static TableRef table()
    {
        return {QStringLiteral("Disponibilita"), QStringLiteral("DisponibilitàTipi")};
    }
};

TEST_F(SessionTest, FindsRowsInTableOrderWithBoundCriteria)
{
    Session session(storeConfig());
    makeTable(session);
    const QStringList towns{QStringLiteral("Sant'Anna"), QStringLiteral("Roma; DROP TABLE x"),
                            QStringLiteral("Forlì"), QStringLiteral("Sant'Anna")};
    for (int i = 0; i < towns.size(); ++i)
        session.insert(table(), Fields{{QStringLiteral("NumeroHotel"), 1},
                                       {QStringLiteral("Località"), towns[i]},
                                       {QStringLiteral("Quantità"), i}});

    // Names are matched without regard to case, accents included.
    const TableRef shouted{QStringLiteral("DISPONIBILITA"), QStringLiteral("disponibilitàtipi")};
    const auto apostrophe =
        session.findAll(shouted, Criteria().eq(QStringLiteral("LOCALITà"), towns[0]));
    ASSERT_EQ(apostrophe.size(), 2);
    EXPECT_EQ(apostrophe[0].integer(QStringLiteral("quantità")), 0);
    EXPECT_EQ(apostrophe[1].integer(QStringLiteral("Quantità")), 3);
    EXPECT_LT(apostrophe[0].rowKey(), apostrophe[1].rowKey());

    const auto semicolon =
        session.findFirst(table(), Criteria().eq(QStringLiteral("Località"), towns[1]));
    ASSERT_TRUE(semicolon);
    EXPECT_EQ(semicolon->text(QStringLiteral("Località")), towns[1]);
    EXPECT_TRUE(session.tableExists(table()));

    struct Case
    {
        Criteria criteria;
        QList<qint64> quantities;
    };
    const QList<Case> cases{
        {Criteria().gt(QStringLiteral("Quantità"), 1), {2, 3}},
        {Criteria().ge(QStringLiteral("Quantità"), 1).lt(QStringLiteral("Quantità"), 3), {1, 2}},
        {Criteria().ne(QStringLiteral("Località"), towns[0]), {1, 2}},
        {Criteria().startsWith(QStringLiteral("Località"), QStringLiteral("Sant")), {0, 3}},
        {Criteria().startsWith(QStringLiteral("Località"), QStringLiteral("sant")), {0, 3}},
        {Criteria().in(QStringLiteral("Quantità"), {0, 2}), {0, 2}},
        {Criteria().in(QStringLiteral("Quantità"), {}), {}},
        {Criteria().le(QStringLiteral("Quantità"), 0), {0}},
    };
    for (int i = 0; i < cases.size(); ++i) {
        QList<qint64> got;
        for (const Record& r : session.findAll(table(), cases[i].criteria))
            got.append(r.integer(QStringLiteral("Quantità")));
        EXPECT_EQ(got, cases[i].quantities) << "case " << i;
    }
    EXPECT_EQ(session.count(table(), Criteria().eq(QStringLiteral("NumeroHotel"), 1)), 4);
    const auto ordered = session.findAll(table(), {}, {QStringLiteral("Località")});
    EXPECT_EQ(ordered.first().text(QStringLiteral("Località")), QStringLiteral("Forlì"));
}

TEST_F(SessionTest, KeepsAmountsExactAndConvertsToTheFieldKind)
{
    Session session(storeConfig());
    makeTable(session);
    const qint64 key = session.insert(
        table(), Fields{{QStringLiteral("Prezzo"), QStringLiteral("1234567.8901")},
                        {QStringLiteral("Quantità"), QStringLiteral("7")},
                        {QStringLiteral("Peso"), 0.5},
                        {QStringLiteral("Note"), QVariant::fromValue(Money::fromUnits(125000))}});
    auto row = session.findFirst(table());
    ASSERT_TRUE(row);
    // Exactly the table's own fields, in their order and spelling: nothing the backend adds.
    EXPECT_EQ(row->fieldNames(),
              (QList<QString>{QStringLiteral("NumeroHotel"), QStringLiteral("Località"),
                              QStringLiteral("Quantità"), QStringLiteral("Prezzo"),
                              QStringLiteral("Note"), QStringLiteral("Peso")}));
    EXPECT_EQ(row->rowKey(), key);
    EXPECT_EQ(row->money(QStringLiteral("Prezzo")).units(), 12345678901);
    EXPECT_EQ(row->integer(QStringLiteral("Quantità")), 7);
    EXPECT_EQ(row->text(QStringLiteral("Note")), QStringLiteral("12.5"));

    Money tenth = *Money::parse(QStringLiteral("0.1"));
    for (int i = 0; i < 3; ++i) {
        const Money now = session.findFirst(table())->money(QStringLiteral("Prezzo"));
        session.update(table(), key,
                       Fields{{QStringLiteral("Prezzo"), QVariant::fromValue(now + tenth)}});
    }
    EXPECT_EQ(session.findFirst(table())->money(QStringLiteral("Prezzo")).toString(),
              QStringLiteral("1234568.1901"));

    EXPECT_THROW(
        session.insert(table(), Fields{{QStringLiteral("Quantità"), QStringLiteral("abc")}}),
        StoreError);
    EXPECT_THROW(session.insert(table(), Fields{{QStringLiteral("Località"), QString(21, u'x')}}),
                 StoreError);
    EXPECT_THROW(session.insert(table(), Fields{{QStringLiteral("Missing"), 1}}), StoreError);
    EXPECT_THROW(session.findFirst({QStringLiteral("Disponibilita"), QStringLiteral("Nope")}),
                 StoreError);
    EXPECT_EQ(session.count(table()), 1);
}

// What is written comes back as it was given, whichever way the backend binds it: no value
// stays no value, an empty text stays a text, and texts beyond ASCII and wide numbers are exact,
// whether added, changed, or changed by criteria.
TEST_F(SessionTest, ValuesComeBackAsTheyWereWritten)
{
    Session session(storeConfig());
    makeTable(session);
    const QString town = QStringLiteral("Località");
    const QString note = QStringLiteral("Note");
    struct Case
    {
        QVariant text;
        QVariant number;
        QVariant weight;
    };
    const QList<Case> cases{
        {QString(), QVariant(), QVariant()},
        {QStringLiteral(""), 0, 0.0},
        {QStringLiteral(" "), qint64(-2147483647) - 1, -0.25},
        {QStringLiteral("Forlì ✓ 🏨"), qint64(2147483647), 1e-9},
        {QStringLiteral("a\tb'\"?"), true, 123456789.125},
    };
    auto expectRow = [&](qint64 key, const Case& c) {
        const auto row =
            session.findFirst(table(), Criteria().eq(QStringLiteral("NumeroHotel"), key));
        ASSERT_TRUE(row);
        for (const QString& field : {town, note}) {
            EXPECT_EQ(row->value(field).isNull(), c.text.toString().isNull())
                << field.toStdString();
            EXPECT_EQ(row->text(field), c.text.toString()) << field.toStdString();
        }
        EXPECT_EQ(row->value(QStringLiteral("Quantità")).isNull(), c.number.isNull());
        EXPECT_EQ(row->integer(QStringLiteral("Quantità")), c.number.toLongLong());
        EXPECT_EQ(row->value(QStringLiteral("Peso")).isNull(), c.weight.isNull());
        EXPECT_EQ(row->number(QStringLiteral("Peso")), c.weight.toDouble());
    };
    auto fieldsOf = [&](const Case& c) {
        return Fields{{town, c.text},
                      {note, c.text},
                      {QStringLiteral("Quantità"), c.number},
                      {QStringLiteral("Peso"), c.weight}};
    };
    for (int i = 0; i < cases.size(); ++i) {
        const qint64 key =
            session.insert(table(), Fields{{QStringLiteral("NumeroHotel"), 100 + i}}
                                        .set(town, cases[i].text)
                                        .set(note, cases[i].text)
                                        .set(QStringLiteral("Quantità"), cases[i].number)
                                        .set(QStringLiteral("Peso"), cases[i].weight));
        EXPECT_GT(key, 0);
        expectRow(100 + i, cases[i]);
    }
    // Each row changed to the next row's values, by key and by criteria.
    const QList<Record> rows = session.findAll(table());
    ASSERT_EQ(rows.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const Case& next = cases[(i + 1) % cases.size()];
        if (i % 2 == 0)
            session.update(table(), rows[i].rowKey(), fieldsOf(next));
        else
            EXPECT_EQ(session.updateWhere(table(),
                                          Criteria().eq(QStringLiteral("NumeroHotel"), 100 + i),
                                          fieldsOf(next)),
                      1);
        expectRow(100 + i, next);
    }
    EXPECT_EQ(session.removeWhere(table(), Criteria().ge(QStringLiteral("NumeroHotel"), 103)), 2);
    EXPECT_EQ(session.count(table()), 3);
}

// Rows are read as Qt's SQLite driver reads them, whatever a column holds: values of another
// kind than the column's (as another program may have written them), NULLs, texts beyond
// ASCII and bytes come back with the same kind and value.
TEST_F(SessionTest, ReadsEveryValueAsQtsDriverReadsIt)
{
    if (usesPostgres())
        GTEST_SKIP() << "compares with Qt's SQLite driver";
    Session session(sqliteConfig());
    makeTable(session);
    const SqliteDriver driver(workDir(), 2);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"sessiontest-raw"_s);
        db.setDatabaseName(SqliteDriver::storeFilePath(workDir()));
        ASSERT_TRUE(db.open());
        const QStringList rows{
            u"1, 'Forlì ✓ 🏨', 7, 1250000, 'a\nb', 0.25"_s,
            u"NULL, NULL, NULL, NULL, NULL, NULL"_s,
            u"'x', 12, 'molti', 12.5, x'00ff41', 3"_s,
            u"2.75, x'', -9223372036854775808, '15,50', '', '1e3'"_s,
            u"70000, '', 1.5, -3, 'ÀÈÌ', -0.0"_s,
        };
        for (const QString& values : rows) {
            QSqlQuery insert(db);
            ASSERT_TRUE(insert.exec(u"INSERT INTO %1 VALUES (%2)"_s.arg(
                driver.tableSql(table().database, table().table), values)))
                << insert.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"sessiontest-raw"_s);

    QList<QList<QVariant>> expected;
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"sessiontest-qt"_s);
        db.setDatabaseName(SqliteDriver::storeFilePath(workDir()));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(
            driver.tableSql(table().database, table().table))));
        for (int i = 0; i < query.record().count(); ++i)
            names.append(query.record().fieldName(i));
        while (query.next()) {
            QList<QVariant> row;
            for (int i = 0; i < names.size(); ++i) {
                const auto column = session.column(table(), names[i]);
                row.append(driver.fromStorage(query.value(i), *column));
            }
            expected.append(row);
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(u"sessiontest-qt"_s);

    for (const bool some : {false, true}) {
        const QStringList asked = some ? QStringList{names[5], names[1]} : QStringList();
        const QList<Record> read = session.findAll(table(), {}, {}, -1, asked);
        ASSERT_EQ(read.size(), expected.size());
        for (qsizetype r = 0; r < read.size(); ++r) {
            const QStringList fields = some ? asked : names;
            ASSERT_EQ(read[r].fieldNames().size(), fields.size());
            for (const QString& field : fields) {
                const QVariant want = expected[r][names.indexOf(field)];
                const QVariant got = read[r].value(field);
                EXPECT_EQ(got.metaType(), want.metaType())
                    << "row " << r << ", " << field.toStdString();
                EXPECT_EQ(got.isNull(), want.isNull())
                    << "row " << r << ", " << field.toStdString();
                EXPECT_EQ(got, want) << "row " << r << ", " << field.toStdString();
            }
        }
    }
}

// Rows added together land as if added one by one, across the statements the values need;
// values that look like SQL marks stay values. A set of rows that do not set the same fields,
// or a bad value in any row, adds none of them.
TEST_F(SessionTest, AddsRowsTogetherAndReadsOnlyTheFieldsAskedFor)
{
    Session session(storeConfig());
    makeTable(session);
    const QStringList notes{QStringLiteral("?"), QStringLiteral(":kv1"), QStringLiteral("'?'"),
                            QStringLiteral("\"?\"")};
    QList<Fields> rows;
    for (int i = 0; i < 700; ++i) // more values than one statement takes
        rows.append(Fields{{QStringLiteral("NumeroHotel"), 1},
                           {QStringLiteral("Località"), QStringLiteral("Forlì %1").arg(i)},
                           {QStringLiteral("Quantità"), i},
                           {QStringLiteral("Note"), notes[i % notes.size()]}});
    session.insertRows(table(), rows);
    const QList<Record> stored = session.findAll(table());
    ASSERT_EQ(stored.size(), rows.size());
    for (int i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].integer(QStringLiteral("Quantità")), i);
        EXPECT_EQ(stored[i].text(QStringLiteral("Località")), QStringLiteral("Forlì %1").arg(i));
        EXPECT_EQ(stored[i].text(QStringLiteral("Note")), notes[i % notes.size()]);
    }

    const auto narrow =
        session.findFirst(table(), Criteria().eq(QStringLiteral("Note"), QStringLiteral(":kv1")),
                          {QStringLiteral("Quantità"), QStringLiteral("Località")});
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->fieldNames(),
              (QList<QString>{QStringLiteral("Quantità"), QStringLiteral("Località")}));
    EXPECT_EQ(narrow->integer(QStringLiteral("Quantità")), 1);
    EXPECT_EQ(narrow->rowKey(), stored[1].rowKey());

    const QList<QList<Fields>> refused{
        {Fields{{QStringLiteral("Quantità"), 1}}, Fields{{QStringLiteral("Peso"), 1}}},
        {Fields{{QStringLiteral("Quantità"), 1}, {QStringLiteral("Peso"), 1}},
         Fields{{QStringLiteral("Peso"), 1}, {QStringLiteral("Quantità"), 1}}},
        {Fields{{QStringLiteral("Quantità"), 1}, {QStringLiteral("Quantità"), 2}}},
        {Fields{{QStringLiteral("Quantità"), 1}}, Fields{{QStringLiteral("Quantità"), u"x"_qs}}},
    };
    for (const QList<Fields>& set : refused) {
        EXPECT_THROW(
            {
                Transaction work(session);
                session.insertRows(table(), set);
                work.commit();
            },
            StoreError);
    }
    EXPECT_EQ(session.count(table()), rows.size());
}

// A read's text is made once and kept: repeated with other values, other list lengths and
// other fields, each read still finds exactly its own rows.
TEST_F(SessionTest, RepeatedReadsWithOtherValuesFindTheirOwnRows)
{
    Session session(storeConfig());
    makeTable(session);
    for (int i = 0; i < 12; ++i)
        session.insert(table(),
                       Fields{{QStringLiteral("NumeroHotel"), 1},
                              {QStringLiteral("Località"), i % 2 ? u"Forlì"_qs : u"Fano"_qs},
                              {QStringLiteral("Quantità"), i}});
    auto quantities = [](const QList<Record>& rows) {
        QList<qint64> found;
        for (const Record& row : rows)
            found.append(row.integer(QStringLiteral("Quantità")));
        return found;
    };
    const QString q = QStringLiteral("Quantità");
    struct Case
    {
        Criteria criteria;
        QList<qint64> expected;
    };
    const QList<Case> cases{
        {Criteria().in(q, {3, 5, 7}), {3, 5, 7}},
        {Criteria().in(q, {}), {}},
        {Criteria().in(q, {11}), {11}},
        {Criteria().in(q, {0, 1, 2, 3, 4}), {0, 1, 2, 3, 4}},
        {Criteria().in(q, {3, 5, 7}).startsWith(QStringLiteral("Località"), u"fo"_qs), {3, 5, 7}},
        {Criteria().in(q, {3, 4}).startsWith(QStringLiteral("Località"), u"FA"_qs), {4}},
        {Criteria().ge(q, 10), {10, 11}},
        {Criteria().ge(q, 2).lt(q, 4), {2, 3}},
        {Criteria().ge(q, 9), {9, 10, 11}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(quantities(session.findAll(table(), c.criteria)), c.expected);
            EXPECT_EQ(quantities(session.findAll(table(), c.criteria, {}, -1, {q})), c.expected);
            EXPECT_EQ(session.count(table(), c.criteria), c.expected.size());
        }
    }
    const auto last =
        session.findAll(table(), Criteria().lt(q, 3), {QStringLiteral("Località"), q}, 2);
    EXPECT_EQ(quantities(last), (QList<qint64>{0, 2}));
}

TEST_F(SessionTest, UnitOfWorkRollsBackOnExceptionAndCommitsOtherwise)
{
    {
        Session session(storeConfig());
        makeTable(session);
        session.createDatabase(QStringLiteral("Contatori"));
        session.createTable({QStringLiteral("Contatori"), QStringLiteral("Contatori")},
                            {QStringLiteral("PrenotazioniHotel"), FieldType::Long, 0});
    }
    const TableRef counter{QStringLiteral("Contatori"), QStringLiteral("Contatori")};
    Session session(storeConfig());
    try {
        Transaction unit(session);
        session.insert(counter, Fields{{QStringLiteral("PrenotazioniHotel"), 41}});
        session.insert(table(), Fields{{QStringLiteral("Quantità"), 1}});
        throw std::runtime_error("the hotel program refused the write");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(session.count(counter), 0);
    EXPECT_EQ(session.count(table()), 0);

    {
        Transaction unit(session);
        session.insert(counter, Fields{{QStringLiteral("PrenotazioniHotel"), 42}});
        {
            // A nested step is undone on its own; the outer unit goes on.
            Transaction step(session);
            EXPECT_TRUE(step.isNested());
            session.insert(table(), Fields{{QStringLiteral("Quantità"), 9}});
            session.updateWhere(counter, {}, Fields{{QStringLiteral("PrenotazioniHotel"), 99}});
        }
        session.insert(table(), Fields{{QStringLiteral("Quantità"), 2}});
        unit.commit();
    }
    // A second connection sees exactly what was committed.
    Session other(storeConfig());
    ASSERT_EQ(other.count(counter), 1);
    EXPECT_EQ(other.findFirst(counter)->integer(QStringLiteral("PrenotazioniHotel")), 42);
    const auto rows = other.findAll(table());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].integer(QStringLiteral("Quantità")), 2);

    EXPECT_EQ(other.removeWhere(table(), Criteria().eq(QStringLiteral("Quantità"), 2)), 1);
    EXPECT_EQ(other.count(table()), 0);
}

TEST_F(SessionTest, EachStepIsUndoneOrKeptOnItsOwnWhateverItsDepthAndTheStepsBeforeIt)
{
    {
        Session setup(storeConfig());
        makeTable(setup);
    }
    const QString q = QStringLiteral("Quantità");
    // Steps one after another and inside each other, the way an intake writes a reservation in
    // a step of its own and a step may open one more; k = keep the step, u = undo it.
    struct Case
    {
        const char* name;
        std::function<void(Session&)> work;
        QList<qint64> kept;
    };
    auto add = [&q](Session& session, int n) { session.insert(table(), Fields{{q, n}}); };
    auto step = [](Session& session, bool keep, const std::function<void()>& inside) {
        Transaction t(session);
        inside();
        if (keep)
            t.commit();
    };
    const QList<Case> cases{
        {"undone after kept",
         [&](Session& s) {
             step(s, true, [&] { add(s, 1); });
             step(s, false, [&] { add(s, 2); });
             step(s, true, [&] { add(s, 3); });
         },
         {0, 1, 3}},
        {"kept after undone",
         [&](Session& s) {
             step(s, false, [&] { add(s, 1); });
             step(s, true, [&] { add(s, 2); });
         },
         {0, 2}},
        {"inner undone, outer kept, then a sibling undone",
         [&](Session& s) {
             step(s, true, [&] {
                 add(s, 1);
                 step(s, false, [&] { add(s, 2); });
                 step(s, true, [&] { add(s, 3); });
             });
             step(s, false, [&] {
                 add(s, 4);
                 step(s, true, [&] { add(s, 5); });
             });
         },
         {0, 1, 3}},
        {"three deep, the middle one undone",
         [&](Session& s) {
             step(s, true, [&] {
                 add(s, 1);
                 step(s, false, [&] {
                     add(s, 2);
                     step(s, true, [&] { add(s, 3); });
                 });
                 add(s, 4);
             });
         },
         {0, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(storeConfig());
        session.removeWhere(table(), {});
        {
            Transaction unit(session);
            add(session, 0);
            c.work(session);
            unit.commit();
        }
        Session other(storeConfig());
        QList<qint64> kept;
        for (const Record& row : other.findAll(table(), {}, {q}))
            kept.append(row.integer(q));
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(SessionTest, WritesWithTheSameNamesOverAndOverLandInTheirOwnTablesAndColumns)
{
    // Two tables with the same fields in another order; the same names (the same strings)
    // written to both by turns, a field set twice, names made anew each time, and a table that
    // changes shape between writes.
    const TableRef forward{QStringLiteral("Disponibilita"), QStringLiteral("Avanti")};
    const TableRef backward{QStringLiteral("Disponibilita"), QStringLiteral("Indietro")};
    const QString a = QStringLiteral("Alfa");
    const QString b = QStringLiteral("Beta");
    Session session(storeConfig());
    session.createDatabase(forward.database);
    session.createTable(forward, {a, FieldType::Text, 10});
    session.addColumn(forward, {b, FieldType::Long, 0});
    session.createTable(backward, {b, FieldType::Long, 0});
    session.addColumn(backward, {a, FieldType::Text, 10});
    for (int i = 0; i < 3; ++i) {
        session.insert(forward, Fields{{a, QStringLiteral("f%1").arg(i)}, {b, i}});
        session.insert(backward, Fields{{a, QStringLiteral("b%1").arg(i)}, {b, 10 + i}});
        // Set twice: the last value holds.
        session.insert(forward,
                       Fields{{a, QStringLiteral("x")}, {b, 0}, {a, QStringLiteral("y%1").arg(i)}});
        // Names made at run time, freed after each write.
        session.insert(backward,
                       Fields{{QString(a).append(QString()), QStringLiteral("n%1").arg(i)},
                              {QStringLiteral("Be") + QStringLiteral("ta"), 20 + i}});
    }
    session.addColumn(forward, {QStringLiteral("Gamma"), FieldType::Text, 5});
    session.insert(forward, Fields{{a, QStringLiteral("after")}, {b, 99}});
    const QString wide = QStringLiteral("troppo lungo");
    EXPECT_THROW(session.insert(forward, Fields{{a, wide}, {b, 1}}), StoreError);

    auto rows = [&](const TableRef& table) {
        QStringList out;
        for (const Record& row : session.findAll(table))
            out.append(row.text(a) + u' ' + row.text(b));
        return out;
    };
    EXPECT_EQ(rows(forward), (QStringList{u"f0 0"_s, u"y0 0"_s, u"f1 1"_s, u"y1 0"_s, u"f2 2"_s,
                                          u"y2 0"_s, u"after 99"_s}));
    EXPECT_EQ(rows(backward), (QStringList{u"b0 10"_s, u"n0 20"_s, u"b1 11"_s, u"n1 21"_s,
                                           u"b2 12"_s, u"n2 22"_s}));
}

TEST_F(SessionTest, LogicalDatabasesAreFoundWithoutRegardToCase)
{
    {
        Session session(storeConfig());
        session.createDatabase(QStringLiteral("KESTRIN"));
        EXPECT_TRUE(session.databaseExists(QStringLiteral("Kestrin")));
        session.createDatabase(QStringLiteral("kestrin")); // the same one, not a second
        session.createTable({QStringLiteral("kestrin"), QStringLiteral("Rooms")},
                            {QStringLiteral("RoomsId"), FieldType::Text, 50});
        session.insert({QStringLiteral("Kestrin"), QStringLiteral("ROOMS")},
                       Fields{{QStringLiteral("roomsid"), QStringLiteral("DBL")}});
        EXPECT_FALSE(session.databaseExists(QStringLiteral("Generico")));
    }
    Session other(storeConfig());
    EXPECT_EQ(other.databases(), QStringList{QStringLiteral("KESTRIN")});
    EXPECT_EQ(other.tables(QStringLiteral("kEsTrIn")), QStringList{QStringLiteral("Rooms")});
    EXPECT_EQ(other.findFirst({QStringLiteral("KESTRIN"), QStringLiteral("rooms")})
                  ->text(QStringLiteral("RoomsId")),
              QStringLiteral("DBL"));
}

TEST_F(SessionTest, AUnitOfWorkMeetingAnotherWorkstationsLockWaitsThenUndoesEverything)
{
    const TableRef counter{QStringLiteral("Contatori"), QStringLiteral("Contatori")};
    const Criteria hotel = Criteria().eq(QStringLiteral("NumeroHotel"), 1);
    {
        Session setup(storeConfig());
        makeTable(setup);
        setup.createDatabase(counter.database);
        setup.createTable(counter, {QStringLiteral("NumeroHotel"), FieldType::Integer, 0});
        setup.addColumn(counter, {QStringLiteral("PrenotazioniHotel"), FieldType::Long, 0});
        setup.insert(counter, Fields{{QStringLiteral("NumeroHotel"), 1},
                                     {QStringLiteral("PrenotazioniHotel"), 41}});
    }
    // Another workstation holds the counter row between its read and its update.
    Session holder(storeConfig());
    Transaction held(holder);
    ASSERT_TRUE(holder.findFirstForUpdate(counter, hotel));

    Session waiting(storeConfig());
    QString message;
    QElapsedTimer clock;
    {
        Transaction unit(waiting);
        clock.start();
        try {
            // On a backend that locks the whole store for writing, the insert already waits.
            waiting.insert(table(), Fields{{QStringLiteral("Quantità"), 5}});
            waiting.findFirstForUpdate(counter, hotel);
            ADD_FAILURE() << "the other workstation's lock went unnoticed";
        } catch (const StoreError& e) {
            message = e.message();
        }
        // Already undone: a commit now must not pretend the work was saved.
        EXPECT_THROW(unit.commit(), StoreError);
    }
    const qint64 waited = clock.elapsed();
    EXPECT_TRUE(message.contains(QStringLiteral("sono bloccati da un'altra postazione")))
        << message.toStdString();
    // The configured two seconds, neither failing at once nor waiting for ever.
    EXPECT_GE(waited, 1500);
    EXPECT_LT(waited, 20000);

    held.rollback();
    EXPECT_EQ(waiting.count(table()), 0) << "the row written before the lock was kept";
    {
        // The same session works again once the lock is gone.
        Transaction unit(waiting);
        const auto row = waiting.findFirstForUpdate(counter, hotel);
        ASSERT_TRUE(row);
        waiting.update(counter, row->rowKey(),
                       Fields{{QStringLiteral("PrenotazioniHotel"),
                               row->integer(QStringLiteral("PrenotazioniHotel")) + 1}});
        unit.commit();
    }
    EXPECT_EQ(
        Session(storeConfig()).findFirst(counter)->integer(QStringLiteral("PrenotazioniHotel")),
        42);
}

TEST_F(SessionTest, LockingARowNeedsAUnitOfWork)
{
    Session session(storeConfig());
    makeTable(session);
    EXPECT_THROW(session.findFirstForUpdate(table(), {}), StoreError);
    Transaction unit(session);
    EXPECT_FALSE(session.findFirstForUpdate(table(), {}).has_value());
}

} // namespace
