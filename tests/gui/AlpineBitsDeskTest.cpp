// The main window under AlpineBits: its buttons for the room list and the inventory send
// nothing and say why.
#include "context/KestrinContext.h"
#include "desk/DeskTopActions.h"
#include "gui/PRDeskTop.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextDocument>

using namespace kestrin;

namespace {

const QString RoomListRefusal = u"Il protocollo AlpineBits non offre l'elenco dei tipi di camera "
                                u"del motore di prenotazione: i codici si scrivono a mano nella "
                                u"tabella dei tipi di camera (\"Types of rooms Tamsa\")."_qs;
const QString InventoryRefusal = u"Il protocollo AlpineBits non offre la lettura né la modifica "
                                 u"dell'inventario: le camere libere sono inviate al motore di "
                                 u"prenotazione da Kestrin."_qs;

// The staff, who also note whether the window said it was busy while they read a message.
class WatchingStaff : public test::ScriptedQuestions
{
public:
    PRDeskTop* window = nullptr;
    bool busyWhileTold = false;

    void tell(const QString& message, const QString& title) override
    {
        busyWhileTold = busyWhileTold || (window && window->isBusy());
        ScriptedQuestions::tell(message, title);
    }
};

class AlpineBitsDeskTest : public test::DemoHotelTest
{
protected:
    void speak(const QString& protocol) const
    {
        QSettings(path(u"Kestrin.ini"_qs), QSettings::IniFormat)
            .setValue(u"BookingEngine/Protocol"_qs, protocol);
    }
    static QString plainToolTip(const QWidget* widget)
    {
        QTextDocument shown; // a tooltip is rich text: what the staff read is its plain text
        shown.setHtml(widget->toolTip());
        return shown.toPlainText();
    }
};

} // namespace

TEST_F(AlpineBitsDeskTest, TheRoomListAndInventoryButtonsSayWhyAndSendNothing)
{
    speak(u"alpinebits"_qs);
    WatchingStaff staff;
    KestrinContext c = downloadContext(staff);
    PRDeskTop window(c, ProgramDeskTopActions(), &staff);
    staff.window = &window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* getRooms = window.findChild<QPushButton*>(u"T3"_qs);
    ASSERT_TRUE(getRooms);
    EXPECT_TRUE(getRooms->isEnabled());
    EXPECT_EQ(plainToolTip(getRooms), RoomListRefusal);
    QTest::mouseClick(getRooms, Qt::LeftButton);
    ASSERT_EQ(staff.shown().size(), 1);
    EXPECT_EQ(staff.shown()[0].kind, u"tell"_qs);
    EXPECT_EQ(staff.shown()[0].title, u"AlpineBits"_qs);
    EXPECT_EQ(staff.shown()[0].text, RoomListRefusal);
    EXPECT_FALSE(staff.busyWhileTold);
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(u"Text1_0"_qs)->toPlainText(), u"Text1"_qs);

    // The inventory buttons stay greyed, and say why.
    for (const QString& name : {u"T5"_qs, u"T6"_qs}) {
        auto* button = window.findChild<QPushButton*>(name);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(plainToolTip(button), InventoryRefusal) << name.toStdString();
    }
    // The program's own actions refuse as well, whoever starts them.
    const DeskTopActions actions = ProgramDeskTopActions();
    for (const auto& action :
         {actions.DownloadRoomList, actions.ViewInventory, actions.ModifyInventory})
        action(c);
    EXPECT_EQ(staff.textsShown(u"tell"_qs),
              QStringList({RoomListRefusal, RoomListRefusal, InventoryRefusal, InventoryRefusal}));

    EXPECT_TRUE(simulator.requests().isEmpty());
    EXPECT_TRUE(c.LastResponse.isEmpty());
    EXPECT_FALSE(QFile::exists(path(u"Prenotazioni.xml"_qs)));

    // The same window under Velmora asks the engine: the simulator would have seen a request.
    speak(u"velmora"_qs);
    test::ScriptedQuestions velmoraStaff;
    KestrinContext v = downloadContext(velmoraStaff);
    PRDeskTop velmora(v, ProgramDeskTopActions(), &velmoraStaff);
    EXPECT_TRUE(velmora.findChild<QPushButton*>(u"T3"_qs)->toolTip().isEmpty());
    QTest::mouseClick(velmora.findChild<QPushButton*>(u"T3"_qs), Qt::LeftButton);
    ASSERT_EQ(simulator.requests().size(), 1);
    EXPECT_EQ(simulator.requests()[0].path, u"/otaserver/getRooms.php"_qs);
    EXPECT_TRUE(velmoraStaff.textsShown(u"tell"_qs).isEmpty());
}
