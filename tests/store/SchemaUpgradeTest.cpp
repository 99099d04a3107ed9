#include "store/SchemaUpgrade.h"

#include "store/Session.h"
#include "support/TempWorkDir.h"

#include <QDir>

using namespace kestrin;

namespace {

class SchemaUpgradeTest : public test::TempWorkDirTest
{
protected:
    // Every database, table and field with its kind and width, as text to compare.
    QStringList describeStore()
    {
        Session session(storeConfig());
        QStringList lines;
        for (const QString& database : session.databases()) {
            QStringList tables = session.tables(database);
            tables.sort();
            for (const QString& table : tables) {
                for (const Column& c : session.columns({database, table}))
                    lines.append(QStringLiteral("%1.%2.%3 %4 %5")
                                     .arg(database, table, c.name)
                                     .arg(int(c.type))
                                     .arg(c.size));
            }
        }
        return lines;
    }

    void upgrade(const QByteArray& schema)
    {
        writeFile(QStringLiteral("KESTRIN.DBT"), schema);
        Session session(storeConfig());
        UpgradeSchema(session, schemaFilePath(workDir()));
    }
};

TEST_F(SchemaUpgradeTest, ShippedSchemasCreateEverythingAndASecondRunChangesNothing)
{
    installSchema(QStringLiteral("KESTRIN.DBT"));
    {
        Session session(storeConfig());
        UpgradeSchema(session, schemaFilePath(workDir()));
        UpgradeSchema(session, installSchema(QStringLiteral("BOOKS.DBT")));
    }
    const QStringList first = describeStore();
    EXPECT_TRUE(first.contains(QStringLiteral("Kestrin.Reservations.Room5_QP 5 0")));
    EXPECT_TRUE(first.contains(QStringLiteral("Kestrin.Rates_set.Sigla 10 50")));
    EXPECT_TRUE(first.contains(QStringLiteral("Disponibilita.DisponibilitàTipi.Libere 10 155")));
    EXPECT_TRUE(first.contains(
        QStringLiteral("Camere_Prenotazione.Camere_Prenotazione.QuantitàCamere 3 0")));
    EXPECT_TRUE(first.contains(QStringLiteral("Allotments.Riserva.Scaduto 10 1")));
    const QStringList databases = Session(storeConfig()).databases();
    EXPECT_EQ(databases.size(), 16) << databases.join(u' ').toStdString();

    {
        Session session(storeConfig());
        UpgradeSchema(session, schemaFilePath(workDir()));
        UpgradeSchema(session, path(QStringLiteral("BOOKS.DBT")));
    }
    EXPECT_EQ(describeStore(), first);
}

TEST_F(SchemaUpgradeTest, ExtendsTablesAndNeverChangesAnExistingField)
{
    upgrade("[Kestrin.MDB]\r\nRooms,RoomsId,10,20,\r\nRooms,DesRooms,10,100,\r\n");
    {
        Session session(storeConfig());
        session.insert({QStringLiteral("Kestrin"), QStringLiteral("Rooms")},
                       Fields{{QStringLiteral("RoomsId"), QStringLiteral("DBL")}});
    }
    // A table spread over lines apart, a field of another size and kind, and the same
    // database named in other letters.
    upgrade("[KESTRIN.MDB]\r\nRates,Sigla,10,50,\r\nRooms,RoomsId,4,0,\r\nRooms,roomsid,10,50,\r\n"
            "Rates,Description,10,255,trailing text is ignored\r\n"
            "[Kestrin.MDB] comment\r\nRooms,TamsaRooms,10,6,\r\n");
    const QStringList store = describeStore();
    EXPECT_EQ(store, (QStringList{
                         QStringLiteral("Kestrin.Rates.Sigla 10 50"),
                         QStringLiteral("Kestrin.Rates.Description 10 255"),
                         QStringLiteral("Kestrin.Rooms.RoomsId 10 20"),
                         QStringLiteral("Kestrin.Rooms.DesRooms 10 100"),
                         QStringLiteral("Kestrin.Rooms.TamsaRooms 10 6"),
                     }));
    Session session(storeConfig());
    EXPECT_EQ(session.findFirst({QStringLiteral("Kestrin"), QStringLiteral("Rooms")})
                  ->text(QStringLiteral("RoomsId")),
              QStringLiteral("DBL"));
}

TEST_F(SchemaUpgradeTest, FailingLinesHaveNoEffectAndLeaveNoHalfTable)
{
    upgrade("Orphan,Field,10,5,\r\n" // before any database line
            "[Kestrin.MDB]\r\n"
            "Broken,Field,10\r\n"            // only three fields
            "Broken,Field,99,5,\r\n"         // no such type code
            "Broken,Field,abc,5,\r\n"        // not a number
            ",Field,10,5,\r\n"               // no table name
            "Broken,Field,4294967306,5,\r\n" // a type code beyond int that would wrap to 10
            "Broken,Field,1e300,5,\r\n"      // a type code beyond any whole number
            "Broken,Field,10,1e300,\r\n"     // a size beyond int
            "Broken,Field,10,-3000000000,\r\n"
            "\r\n"
            "Good,Name,10,5,\r\n"
            "Good,Amount,5,0,\r\n"
            "[]\r\n" // no database name
            "Lost,Field,10,5,\r\n");
    EXPECT_EQ(describeStore(), (QStringList{QStringLiteral("Kestrin.Good.Name 10 5"),
                                            QStringLiteral("Kestrin.Good.Amount 5 0")}));
}

TEST_F(SchemaUpgradeTest, MissingSchemaFileDoesNothing)
{
    Session session(storeConfig());
    UpgradeSchema(session, path(QStringLiteral("KESTRIN.DBT")));
    // Nothing in the folder and nothing in the store, whichever backend holds it.
    EXPECT_TRUE(QDir(workDir()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(describeStore().isEmpty()) << describeStore().join(u'\n').toStdString();
}

} // namespace
