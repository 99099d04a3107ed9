/*
 * Checks that text criteria on a small table match without regard to case, accents included,
 * through Session's finders, counts, updates and removals. The fixture creates the table Codici
 * and fills it with one row per entry of Codes, numbered by N. The parameterised cases run each
 * criterion before and after the look-up index exists, so the same rows must come back with or
 * without it. The last tests open the store through a plain Qt connection: one writes an indexed
 * table from outside, the other plants an index on unfolded text for ensureIndex to replace.
 */
#include "store/PostgresConnection.h"
#include "store/Session.h"
#include "support/TempWorkDir.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace kestrin;

namespace {

// The width of 6 is what the Longer cases depend on, since a longer value is cut to 6 characters
// before it is compared.
const QString Codice = QStringLiteral("Codice"); // text of 6 characters
const QString Note = QStringLiteral("Note");     // memo
// Holds each row's position in Codes, so expected results are written as row numbers.
const QString N = QStringLiteral("N");

// Codes as the hotel program and the booking engine spell them, in every case.
const QStringList Codes{QStringLiteral("DBL"),   QStringLiteral("dbl2"), QStringLiteral("ÈCRU"),
                        QStringLiteral("forlì"), QStringLiteral("SGL"),  QStringLiteral("FORLÌ"),
                        QStringLiteral("RATE12")};

// One parameterised case: its name becomes the test's name, and its criteria must find exactly the
// rows listed.
struct TextCase
{
    const char* name;
    Criteria criteria;
    QList<qint64> rows; // row numbers found, in table order
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextCriteriaTest : public test::TempWorkDirTest
{
protected:
    static TableRef table() { return {QStringLiteral("Generico"), QStringLiteral("Codici")}; }

    // Must run on an empty store, because it creates the database and table. Row i gets N = i,
    // Codes[i], and the note "Arrivo dopo le 20+i", so row 2 holds "Arrivo dopo le 22" for
    // MemoEqual.
    void fill(Session& session)
    {
        session.createDatabase(table().database);
        session.createTable(table(), {N, FieldType::Long, 0});
        session.addColumn(table(), {Codice, FieldType::Text, 6});
        session.addColumn(table(), {Note, FieldType::Memo, 0});
        for (int i = 0; i < Codes.size(); ++i)
            session.insert(table(),
                           Fields{{N, i},
                                  {Codice, Codes[i]},
                                  {Note, QStringLiteral("Arrivo dopo le %1").arg(20 + i)}});
    }

    // Reduces each record to its N, keeping the order findAll returns, so results compare directly
    // with TextCase::rows.
    static QList<qint64> found(Session& session, const Criteria& criteria)
    {
        QList<qint64> rows;
        for (const Record& r : session.findAll(table(), criteria))
            rows.append(r.integer(N));
        return rows;
    }
};

// Combines the filled fixture with one TextCase per instantiation.
class TextCriteriaCaseTest : public TextCriteriaTest, public ::testing::WithParamInterface<TextCase>
{
};

// Folded text orders by code points: "dbl" < "dbl2" < "forlì" < "rate12" < "sgl" < "ècru".
const TextCase TextCases[] = {
    {"EqualLowerFindsUpper", Criteria().eq(Codice, QStringLiteral("dbl")), {0}},
    {"EqualMixedFindsLower", Criteria().eq(Codice, QStringLiteral("DbL2")), {1}},
    {"EqualAccentedLowerFindsUpper", Criteria().eq(Codice, QStringLiteral("ècru")), {2}},
    {"EqualFindsEveryCase", Criteria().eq(Codice, QStringLiteral("Forlì")), {3, 5}},
    {"NotEqualLeavesEveryCaseOut", Criteria().ne(Codice, QStringLiteral("forlÌ")), {0, 1, 2, 4, 6}},
    {"Less", Criteria().lt(Codice, QStringLiteral("DBM")), {0, 1}},
    {"LessOrEqual", Criteria().le(Codice, QStringLiteral("DBL2")), {0, 1}},
    {"Greater", Criteria().gt(Codice, QStringLiteral("FORLÌ")), {2, 4, 6}},
    {"GreaterOrEqual", Criteria().ge(Codice, QStringLiteral("Forlì")), {2, 3, 4, 5, 6}},
    {"RangeBetweenTwoTexts",
     Criteria().gt(Codice, QStringLiteral("DBL")).lt(Codice, QStringLiteral("RATE13")),
     {1, 3, 5, 6}},
    {"StartsWithLower", Criteria().startsWith(Codice, QStringLiteral("db")), {0, 1}},
    {"StartsWithUpperAccented", Criteria().startsWith(Codice, QStringLiteral("FORLÌ")), {3, 5}},
    {"StartsWithAccentedLetter", Criteria().startsWith(Codice, QStringLiteral("è")), {2}},
    {"StartsWithNothingFindsAll", Criteria().startsWith(Codice, QString()), {0, 1, 2, 3, 4, 5, 6}},
    {"InAnyCase", Criteria().in(Codice, {QStringLiteral("sgl"), QStringLiteral("ècru")}), {2, 4}},
    {"MemoEqual", Criteria().eq(Note, QStringLiteral("ARRIVO DOPO LE 22")), {2}},
    {"MemoStartsWith",
     Criteria().startsWith(Note, QStringLiteral("arrivo dopo le 2")),
     {0, 1, 2, 3, 4, 5, 6}},
    // A value longer than the field is looked for as it was stored: cut to the width.
    {"LongerEqualIsCut", Criteria().eq(Codice, QStringLiteral("rate12-and-a-long-rate-plan")), {6}},
    {"LongerNotEqualIsCut", Criteria().ne(Codice, QStringLiteral("RATE12XYZ")), {0, 1, 2, 3, 4, 5}},
    {"LongerStartsWithIsCut", Criteria().startsWith(Codice, QStringLiteral("Rate123456")), {6}},
    {"LongerInIsCut",
     Criteria().in(Codice, {QStringLiteral("RATE12+"), QStringLiteral("dbl")}),
     {0, 6}},
    {"LongerRangeIsCut", Criteria().ge(Codice, QStringLiteral("rate12zzz")), {2, 4, 6}},
    {"NumbersStayNumbers", Criteria().gt(N, 4).eq(Codice, QStringLiteral("rate12")), {6}},
};

TEST_P(TextCriteriaCaseTest, ComparesWithoutRegardToCase)
{
    Session session(storeConfig());
    fill(session);
    EXPECT_EQ(found(session, GetParam().criteria), GetParam().rows);
    // The same with the look-up index in place, as the program makes it.
    session.ensureIndex(table(), QStringLiteral("Codici_Codice"), {Codice, N});
    EXPECT_EQ(found(session, GetParam().criteria), GetParam().rows);
    // The count must agree with the rows found, so counting follows the same case rules as
    // finding.
    EXPECT_EQ(session.count(table(), GetParam().criteria), GetParam().rows.size());
}

// Names each instantiated test after TextCase::name rather than after its index.
INSTANTIATE_TEST_SUITE_P(EveryKind, TextCriteriaCaseTest, ::testing::ValuesIn(TextCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TextCriteriaTest, ChangesAndRemovalsFindTheirRowsWithoutRegardToCase)
{
    Session session(storeConfig());
    fill(session);
    session.ensureIndex(table(), QStringLiteral("Codici_Codice"), {Codice});
    // Both spellings of forlì, rows 3 and 5, are changed, and updateWhere reports 2.
    EXPECT_EQ(session.updateWhere(table(), Criteria().eq(Codice, QStringLiteral("Forlì")),
                                  Fields{{Note, QStringLiteral("changed")}}),
              2);
    EXPECT_EQ(found(session, Criteria().eq(Note, QStringLiteral("CHANGED"))),
              (QList<qint64>{3, 5}));
    EXPECT_EQ(session.removeWhere(table(), Criteria().eq(Codice, QStringLiteral("sgl"))), 1);
    // The removed row must not be found under any case.
    EXPECT_EQ(found(session, Criteria().eq(Codice, QStringLiteral("SGL"))), QList<qint64>{});
}

// An index on text belongs to the file: any other connection writes the table and reads it
// through the index without a function of Kestrin's (the stock shell's test goes further).
TEST_F(TextCriteriaTest, AnotherConnectionToTheFileCanWriteAnIndexedTable)
{
    if (usesPostgres())
        GTEST_SKIP() << "the server folds text by itself";
    {
        // The session is scoped so that it closes before the plain connection opens the same file.
        Session session(storeConfig());
        fill(session);
        session.ensureIndex(table(), QStringLiteral("Codici_Codice"), {Codice});
    }
    const QString name = QStringLiteral("raw-connection");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path(QStringLiteral("Kestrin.sqlite")));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO \"Codici\" (\"N\", \"Codice\") "
                                              "VALUES (7, 'Camera')")))
            << query.lastError().text().toStdString();
        // COLLATE NOCASE is SQLite's built-in folding, so this look-up needs no function
        // registered by Kestrin.
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT \"N\" FROM \"Codici\" WHERE "
                                              "\"Codice\" = 'camera' COLLATE NOCASE")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), 7);
        // The query and connection are released first, because QSqlDatabase::removeDatabase
        // expects no live handle to the connection.
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    Session again(storeConfig());
    // A fresh session must find the row written from outside, whatever its case.
    EXPECT_EQ(found(again, Criteria().eq(Codice, QStringLiteral("CAMERA"))), QList<qint64>{7});
}

// An index made before text was compared without regard to case cannot serve the criteria: it
// gives way to one that can, and the rows are still found.
TEST_F(TextCriteriaTest, AnIndexOfUnfoldedTextIsReplaced)
{
    {
        // Fills the table without any index, so that only the index created below exists.
        Session session(storeConfig());
        fill(session);
    }
    const QString name = QStringLiteral("raw-connection");
    {
        QSqlDatabase db;
        if (usesPostgres()) {
            db = PostgresConnection::parse(storeConfig().connection)->open(name);
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path(QStringLiteral("Kestrin.sqlite")));
            ASSERT_TRUE(db.open());
        }
        // Lists index names from the catalogue of whichever backend is in use.
        const QString listing =
            usesPostgres() ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = "
                                            "'Generico' ORDER BY 1")
                           : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                            "AND tbl_name = 'Codici' ORDER BY 1");
        const auto indexes = [&] {
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(listing)) << query.lastError().text().toStdString();
            QStringList names;
            while (query.next())
                names.append(query.value(0).toString());
            return names;
        };
        QSqlQuery query(db);
        // Creates a plain index on Codice under the same name Kestrin uses, so ensureIndex meets
        // an existing index it cannot use.
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE INDEX \"Codici_Codice\" ON %1 (\"Codice\")")
                                   .arg(usesPostgres() ? QStringLiteral("\"Generico\".\"Codici\"")
                                                       : QStringLiteral("\"Codici\""))))
            << query.lastError().text().toStdString();
        ASSERT_EQ(indexes(), QStringList{QStringLiteral("Codici_Codice")});

        Session session(storeConfig());
        // Asking for the index by its usual name must remove the plain one and create a
        // replacement under a suffixed name.
        session.ensureIndex(table(), QStringLiteral("Codici_Codice"), {Codice});
        // The server indexes the folded text; SQLite indexes on its own NOCASE.
        EXPECT_EQ(indexes(), QStringList{usesPostgres() ? QStringLiteral("Codici_Codice_folded")
                                                        : QStringLiteral("Codici_Codice_nocase")});
        // Row 4 (SGL) is still found through the replacement index.
        EXPECT_EQ(found(session, Criteria().eq(Codice, QStringLiteral("sgl"))), QList<qint64>{4});
        // Releases the query and closes the connection before removeDatabase runs at the end of
        // the test.
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace
