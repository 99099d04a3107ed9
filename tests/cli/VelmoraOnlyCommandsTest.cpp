// The commands of requests only Velmora's form offers (the room list and the inventory) refuse
// under AlpineBits: one line that says why, status 3, and nothing sent, asked or written.
#include "KestrinProcess.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"

#include <QFile>
#include <QSettings>

using namespace kestrin;
using namespace kestrin::test;

namespace {

const QString RoomListRefusal = QStringLiteral(
    "Il protocollo AlpineBits non offre l'elenco dei tipi di camera del motore di "
    "prenotazione: i codici si scrivono a mano nella tabella dei tipi di camera (\"Types of "
    "rooms Tamsa\").");
const QString InventoryRefusal = QStringLiteral(
    "Il protocollo AlpineBits non offre la lettura né la modifica dell'inventario: le camere "
    "libere sono inviate al motore di prenotazione da Kestrin.");

class VelmoraOnlyCommandsTest : public DemoHotelTest
{
protected:
    void setIni(const QString& key, const QString& value) const
    {
        QSettings ini(path(QStringLiteral("Kestrin.ini")), QSettings::IniFormat);
        ini.setValue(key, value);
    }
    KestrinRun kestrin(const QStringList& arguments, const QByteArray& input = {}) const
    {
        KestrinProcess process(workDir(), Display::None);
        process.setInput(input);
        return process.run(arguments + QStringList{QStringLiteral("--workdir"), workDir()});
    }
    qsizetype roomsRows() const
    {
        Session session(storeConfig());
        return session.findAll(tables::Rooms).size();
    }
};

} // namespace

TEST_F(VelmoraOnlyCommandsTest, UnderAlpineBitsTheyRefuseWithStatus3AndSendNothing)
{
    setIni(QStringLiteral("BookingEngine/Protocol"), QStringLiteral("alpinebits"));
    const qsizetype rows = roomsRows();
    struct Case
    {
        QStringList arguments;
        QByteArray input; // what a staff member would answer to a question
        QString line;
    };
    const Case cases[] = {
        {{QStringLiteral("rooms")}, {}, QStringLiteral("kestrin rooms: ") + RoomListRefusal},
        {{QStringLiteral("view-inventory")},
         {},
         QStringLiteral("kestrin view-inventory: ") + InventoryRefusal},
        // Refused before the question: the operator is not asked for what cannot be sent.
        {{QStringLiteral("modify-inventory")},
         "s\n",
         QStringLiteral("kestrin modify-inventory: ") + InventoryRefusal},
        {{QStringLiteral("modify-inventory"), QStringLiteral("--yes")},
         {},
         QStringLiteral("kestrin modify-inventory: ") + InventoryRefusal},
    };
    for (const Case& c : cases) {
        const KestrinRun run = kestrin(c.arguments, c.input);
        const QString name = c.arguments.join(u' ');
        EXPECT_EQ(run.status, 3) << name.toStdString();
        EXPECT_EQ(run.err, c.line + u'\n') << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_TRUE(simulator.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Prenotazioni.xml"))));
    EXPECT_EQ(roomsRows(), rows);

    // With the push off the engine hears of no free rooms at all, and the line says so.
    setIni(QStringLiteral("AlpineBits/Push"), QStringLiteral("off"));
    const KestrinRun off = kestrin({QStringLiteral("view-inventory")});
    EXPECT_EQ(off.status, 3);
    EXPECT_TRUE(off.err.contains(u"AlpineBits/Push di Kestrin.ini è off e ora non si inviano"))
        << off.err.toStdString();
    EXPECT_TRUE(simulator.requests().isEmpty());
}

// The same folder under Velmora sends the room list request: the refusal above is the
// protocol's, not a folder that could not send anyway.
TEST_F(VelmoraOnlyCommandsTest, UnderVelmoraTheSameFolderSends)
{
    setIni(QStringLiteral("BookingEngine/Protocol"), QStringLiteral("velmora"));
    const KestrinRun run = kestrin({QStringLiteral("rooms")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(simulator.requests().size(), 1);
    EXPECT_EQ(simulator.requests().first().path, QStringLiteral("/otaserver/getRooms.php"));
    EXPECT_FALSE(run.err.contains(u"AlpineBits"));
}
