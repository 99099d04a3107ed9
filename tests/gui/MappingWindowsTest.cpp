#include "context/KestrinContext.h"
#include "gui/PRRooms.h"
#include "gui/WBArran.h"
#include "mapping/MappingFixture.h"
#include "store/KestrinTables.h"
#include "support/ScriptedQuestions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kestrin;

namespace {

class MappingWindowsTest : public test::MappingFixture
{
protected:
    MappingWindowsTest()
    {
        m_context.workDir = workDir();
        m_context.settings.HotelCode = u"H42"_qs;
        addRoomType(u"DB"_qs, u"Doppia"_qs, u"C"_qs);
        addRoomType(u"DS"_qs, u"Doppia superior"_qs, u"C"_qs);
        addRoom(u"DBL"_qs, 1, u"Camera doppia con vista sul mare"_qs, u"DS"_qs);
        addRoom(u"SGL"_qs, 1, u"Singola"_qs, u" "_qs);
    }

    template <typename T> T* child(QWidget& window, const QString& name)
    {
        T* found = window.findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QStringList listLines(QWidget& window)
    {
        QStringList lines;
        auto* list = child<QListWidget>(window, u"List1"_qs);
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
        return lines;
    }
    void clickLine(QWidget& window, int row)
    {
        auto* list = child<QListWidget>(window, u"List1"_qs);
        list->setCurrentRow(row);
        emit list->itemClicked(list->item(row));
    }
    void press(QWidget& window, int button)
    {
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("T%1").arg(button)),
                          Qt::LeftButton);
    }

    KestrinContext m_context;
    test::ScriptedQuestions m_questions;
};

} // namespace

TEST_F(MappingWindowsTest, RoomsWindowListsFillsSavesAndRemoves)
{
    PRRooms window(m_context, m_questions);
    auto* hotel = child<QComboBox>(window, u"Combo1"_qs);
    EXPECT_EQ(hotel->itemText(0), u"       H42 ATTIVO"_qs);
    EXPECT_EQ(child<QComboBox>(window, u"Combo2_0"_qs)->count(), 10);
    EXPECT_EQ(child<QComboBox>(window, u"Combo2_1"_qs)->itemText(1), u"DS     Doppia superior"_qs);
    EXPECT_TRUE(listLines(window).isEmpty());

    hotel->setCurrentIndex(0);
    emit hotel->activated(0);
    EXPECT_EQ(listLines(window), QStringList({u"       DBL Camera doppia con vi  1     DS"_qs,
                                              u"       SGL Singola               1       "_qs}));

    // A click fills the fields: the whole description, the level and the room type.
    auto* type = child<QComboBox>(window, u"Combo2_1"_qs);
    type->setCurrentIndex(0);
    clickLine(window, 0);
    EXPECT_EQ(child<QLineEdit>(window, u"Text1_0"_qs)->text(), u"DBL"_qs);
    EXPECT_EQ(child<QLineEdit>(window, u"Text1_1"_qs)->text(),
              u"Camera doppia con vista sul mare"_qs);
    EXPECT_EQ(type->currentIndex(), 1);
    // A row without a room type leaves the choice as it was.
    clickLine(window, 1);
    EXPECT_EQ(child<QLineEdit>(window, u"Text1_0"_qs)->text(), u"SGL"_qs);
    EXPECT_EQ(type->currentIndex(), 1);

    // Saving the same identifier at level 2 adds a row next to level 1.
    clickLine(window, 0);
    child<QComboBox>(window, u"Combo2_0"_qs)->setCurrentIndex(1);
    type->setCurrentIndex(0);
    press(window, 0);
    EXPECT_EQ(listLines(window), QStringList({u"       DBL Camera doppia con vi  1     DS"_qs,
                                              u"       DBL Camera doppia con vi  2     DB"_qs,
                                              u"       SGL Singola               1       "_qs}));
    clickLine(window, 0);
    press(window, 2); // remove level 1
    EXPECT_EQ(listLines(window), QStringList({u"       DBL Camera doppia con vi  2     DB"_qs,
                                              u"       SGL Singola               1       "_qs}));
    EXPECT_TRUE(m_questions.shown().isEmpty());
}

TEST_F(MappingWindowsTest, StoresThatCannotBeOpenedAreReported)
{
    m_context.settings.HotelCode.clear();
    m_context.workDir = path(u"missing/folder"_qs);
    PRRooms rooms(m_context, m_questions);
    auto* hotel = child<QComboBox>(rooms, u"Combo1"_qs);
    emit hotel->activated(0); // no hotel named: nothing is listed or asked
    EXPECT_TRUE(listLines(rooms).isEmpty());
    ASSERT_FALSE(m_questions.shown().isEmpty());
    EXPECT_EQ(m_questions.shown()[0].kind, u"warn"_qs);
    EXPECT_EQ(m_questions.shown()[0].title, u"Rooms assignment"_qs);

    WBArran arran(m_context, m_questions);
    EXPECT_EQ(m_questions.shown().last().title, u"Tabella Arrangiamenti"_qs);
}

TEST_F(MappingWindowsTest, ArrangementWindowSavesEditsWarnsAndPrints)
{
    addRate(u"NR"_qs, u"Non rimborsabile"_qs);
    addArrangement(u"BB"_qs, u"Pernottamento e colazione"_qs);
    addArrangement(u"HB"_qs, u"Mezza pensione"_qs);
    addChargeItem(0, u"DA DEFINIRE"_qs, u"ARR"_qs);
    addChargeItem(12, u"SOGGIORNO"_qs, u"ARR"_qs);

    WBArran window(m_context, m_questions);
    auto* arrangement = child<QComboBox>(window, u"Combo1_0"_qs);
    auto* charge = child<QComboBox>(window, u"Combo1_1"_qs);
    auto* room = child<QComboBox>(window, u"Combo1_2"_qs);
    auto* rate = child<QComboBox>(window, u"Combo1_3"_qs);
    EXPECT_TRUE(child<QLabel>(window, u"Label1_9"_qs)->text().startsWith(u"Camera "_qs));

    // A charge item with code 0 cannot be registered.
    room->setCurrentIndex(1);
    rate->setCurrentIndex(1);
    arrangement->setCurrentIndex(0);
    charge->setCurrentIndex(0);
    press(window, 0);
    ASSERT_EQ(m_questions.shown().size(), 1);
    EXPECT_EQ(m_questions.shown()[0].kind, u"warn"_qs);
    EXPECT_EQ(m_questions.shown()[0].text, u"Devono essere assegnati tutti i valori!"_qs);
    EXPECT_EQ(m_questions.shown()[0].title, u"Assegnazione tariffe"_qs);
    EXPECT_TRUE(rows(tables::RatesSet).isEmpty());

    charge->setCurrentIndex(1);
    press(window, 0);
    arrangement->setCurrentIndex(1); // the same room and rate again, another arrangement
    press(window, 0);
    const auto saved = rows(tables::RatesSet);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].text(u"ArranTamsa"_qs), u"HB"_qs);
    ASSERT_EQ(listLines(window).size(), 1);
    EXPECT_TRUE(listLines(window)[0].startsWith(u"DBL"_qs.leftJustified(21) + u"NR"_qs));

    // A click on the line brings the choices back in line with it.
    room->setCurrentIndex(0);
    rate->setCurrentIndex(0);
    arrangement->setCurrentIndex(0);
    charge->setCurrentIndex(0);
    clickLine(window, 0);
    EXPECT_EQ(room->currentIndex(), 1);
    EXPECT_EQ(rate->currentIndex(), 1);
    EXPECT_EQ(arrangement->currentIndex(), 1);
    EXPECT_EQ(charge->currentIndex(), 1);

    // "&Stampa" opens the table in a print preview.
    QString previewTitle;
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            previewTitle = preview->objectName();
            preview->reject();
        }
    });
    press(window, 1);
    EXPECT_EQ(previewTitle, u"KestrinArran"_qs);
}
