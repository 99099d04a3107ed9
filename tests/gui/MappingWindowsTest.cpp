/*
 * Drives two mapping windows on a store seeded by MappingFixture: PRRooms, which maps engine room
 * codes to Tamsa room types, and WBArran, which maps arrangements to rooms and rates. The tests
 * set combo indexes, emit list clicks and press the buttons named T0 to T3, then read back the
 * list lines, the stored table rows and what ScriptedQuestions recorded. The base fixture sets
 * hotel code H42 and seeds two Tamsa room types and two rooms. TypedRoomTypesTest reruns the rooms
 * window under AlpineBits, where codes can be typed and added. It also checks the free-room figure
 * and the room-type directory that the saved rows feed.
 */
#include "availability/FreeRoomsFigure.h"
#include "context/KestrinContext.h"
#include "gui/PRRooms.h"
#include "gui/WBArran.h"
#include "intake/RoomStays.h"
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
        // Both windows open their store in this directory; StoresThatCannotBeOpenedAreReported
        // points it at a folder that does not exist.
        m_context.workDir = workDir();
        // The hotel offered in Combo1 and stamped on codes added with T3; the seeded rooms carry
        // H1 instead, as tableRows shows.
        m_context.settings.HotelCode = u"H42"_qs;
        // The last argument matches the free counts found later: 4 for DB and 2 for DS.
        addRoomType(u"DB"_qs, u"Doppia"_qs, u"C"_qs, 4);
        addRoomType(u"DS"_qs, u"Doppia superior"_qs, u"C"_qs, 2);
        // DBL is mapped to DS at level 1; SGL's room type is a blank, so it sells no Tamsa type.
        addRoom(u"DBL"_qs, 1, u"Camera doppia con vista sul mare"_qs, u"DS"_qs);
        addRoom(u"SGL"_qs, 1, u"Singola"_qs, u" "_qs);
    }

    // Records a failure naming the missing child but still returns, so the test goes on.
    template <typename T> T* child(QWidget& window, const QString& name)
    {
        T* found = window.findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Rows of List1 in display order, in fixed columns: the code right-aligned in ten characters,
    // the description cut to 20 characters, the level, then the Tamsa type.
    QStringList listLines(QWidget& window)
    {
        QStringList lines;
        auto* list = child<QListWidget>(window, u"List1"_qs);
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
        return lines;
    }
    // Emits itemClicked directly, so the window's click handler runs without a real mouse event on
    // the row.
    void clickLine(QWidget& window, int row)
    {
        auto* list = child<QListWidget>(window, u"List1"_qs);
        list->setCurrentRow(row);
        emit list->itemClicked(list->item(row));
    }
    // Buttons are named T plus a number: 0 saves, 1 prints, 2 removes and 3 adds a typed code.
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
    // Combo2_0 is the level choice with ten entries; its index is one below the level, so index 1
    // is level 2.
    EXPECT_EQ(child<QComboBox>(window, u"Combo2_0"_qs)->count(), 10);
    // Type entries pad the code to seven characters before the description.
    EXPECT_EQ(child<QComboBox>(window, u"Combo2_1"_qs)->itemText(1), u"DS     Doppia superior"_qs);
    EXPECT_TRUE(listLines(window).isEmpty());
    // Velmora's codes come from its room list: nothing is typed here.
    EXPECT_FALSE(child<QLineEdit>(window, u"Text1_0"_qs)->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(window, u"Text1_1"_qs)->isEnabled());
    // T3 and the levelOne label appear only under AlpineBits, as TypedRoomTypesTest shows.
    EXPECT_FALSE(window.findChild<QPushButton*>(u"T3"_qs));
    EXPECT_FALSE(window.findChild<QLabel*>(u"levelOne"_qs));

    // activated is emitted by hand because Qt sends it only on user interaction, not on
    // setCurrentIndex; the list stays empty until it fires.
    hotel->setCurrentIndex(0);
    emit hotel->activated(0);
    EXPECT_EQ(listLines(window), QStringList({u"       DBL Camera doppia con vi  1     DS"_qs,
                                              u"       SGL Singola               1       "_qs}));

    // A click fills the fields: the whole description, the level and the room type.
    auto* type = child<QComboBox>(window, u"Combo2_1"_qs);
    // Index 0 is set first so the click can be seen moving the choice to DS, index 1.
    type->setCurrentIndex(0);
    clickLine(window, 0);
    EXPECT_EQ(child<QLineEdit>(window, u"Text1_0"_qs)->text(), u"DBL"_qs);
    EXPECT_EQ(child<QLineEdit>(window, u"Text1_1"_qs)->text(),
              u"Camera doppia con vista sul mare"_qs);
    EXPECT_EQ(type->currentIndex(), 1);
    // A row without a room type leaves the choice as it was.
    clickLine(window, 1);
    EXPECT_EQ(child<QLineEdit>(window, u"Text1_0"_qs)->text(), u"SGL"_qs);
    // It stays at 1, the DS left by the previous row, because SGL's type is blank.
    EXPECT_EQ(type->currentIndex(), 1);

    // Saving the same identifier at level 2 adds a row next to level 1.
    clickLine(window, 0);
    // Level index 1 with type index 0 gives a DBL row at level 2 with DB.
    child<QComboBox>(window, u"Combo2_0"_qs)->setCurrentIndex(1);
    type->setCurrentIndex(0);
    press(window, 0);
    EXPECT_EQ(listLines(window), QStringList({u"       DBL Camera doppia con vi  1     DS"_qs,
                                              u"       DBL Camera doppia con vi  2     DB"_qs,
                                              u"       SGL Singola               1       "_qs}));
    clickLine(window, 0);
    press(window, 2); // remove level 1
    // Only the selected level is removed; level 2 of DBL stays.
    EXPECT_EQ(listLines(window), QStringList({u"       DBL Camera doppia con vi  2     DB"_qs,
                                              u"       SGL Singola               1       "_qs}));
    // Neither the save nor the removal warned or asked anything.
    EXPECT_TRUE(m_questions.shown().isEmpty());
}

TEST_F(MappingWindowsTest, StoresThatCannotBeOpenedAreReported)
{
    // With no hotel code and a folder that does not exist, neither window can open its store.
    m_context.settings.HotelCode.clear();
    m_context.workDir = path(u"missing/folder"_qs);
    PRRooms rooms(m_context, m_questions);
    auto* hotel = child<QComboBox>(rooms, u"Combo1"_qs);
    emit hotel->activated(0); // no hotel named: nothing is listed or asked
    EXPECT_TRUE(listLines(rooms).isEmpty());
    // The rooms window reports the failure as a warning under its own title.
    ASSERT_FALSE(m_questions.shown().isEmpty());
    EXPECT_EQ(m_questions.shown()[0].kind, u"warn"_qs);
    EXPECT_EQ(m_questions.shown()[0].title, u"Rooms assignment"_qs);

    WBArran arran(m_context, m_questions);
    // The arrangement window reports it too, under its title, as the latest entry.
    EXPECT_EQ(m_questions.shown().last().title, u"Tabella Arrangiamenti"_qs);
}

TEST_F(MappingWindowsTest, ArrangementWindowSavesEditsWarnsAndPrints)
{
    // One rate, two arrangements and two charge items; the item with code 0 is the one refused on
    // save.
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
    // After the warning, the RatesSet table is still empty.
    EXPECT_TRUE(rows(tables::RatesSet).isEmpty());

    charge->setCurrentIndex(1);
    press(window, 0);
    arrangement->setCurrentIndex(1); // the same room and rate again, another arrangement
    press(window, 0);
    const auto saved = rows(tables::RatesSet);
    // A second save for the same room and rate replaces the first row rather than adding one, so
    // HB is what remains.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].text(u"ArranTamsa"_qs), u"HB"_qs);
    ASSERT_EQ(listLines(window).size(), 1);
    // The line pads the room code to 21 characters, then gives the rate code.
    EXPECT_TRUE(listLines(window)[0].startsWith(u"DBL"_qs.leftJustified(21) + u"NR"_qs));

    // A click on the line brings the choices back in line with it.
    room->setCurrentIndex(0);
    rate->setCurrentIndex(0);
    arrangement->setCurrentIndex(0);
    charge->setCurrentIndex(0);
    clickLine(window, 0);
    // Every combo returns to index 1, the values held by the stored row.
    EXPECT_EQ(room->currentIndex(), 1);
    EXPECT_EQ(rate->currentIndex(), 1);
    EXPECT_EQ(arrangement->currentIndex(), 1);
    EXPECT_EQ(charge->currentIndex(), 1);

    // "&Stampa" opens the table in a print preview.
    QString previewTitle;
    // A zero-delay timer runs once the preview's event loop is running, so it finds the modal
    // dialog, notes its name and rejects it, letting the press return.
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            previewTitle = preview->objectName();
            preview->reject();
        }
    });
    press(window, 1);
    // The preview is identified by its object name.
    EXPECT_EQ(previewTitle, u"KestrinArran"_qs);
}

namespace {

// The same window and store under AlpineBits.
class TypedRoomTypesTest : public MappingWindowsTest
{
protected:
    // Only the protocol changes; under AlpineBits the code and description fields are enabled, and
    // T3 and the levelOne label appear.
    TypedRoomTypesTest() { m_context.ini.Protocol = KestrinIni::EngineProtocol::AlpineBits; }

    void choose(QWidget& window, const QString& combo, int index)
    {
        child<QComboBox>(window, combo)->setCurrentIndex(index);
    }
    // Every row of the table, as "RoomsId/level/TamsaRooms/DesRooms/HotelId".
    QStringList tableRows()
    {
        QStringList all;
        for (const Record& row : rows(tables::Rooms))
            all.append(QStringList{
                row.text(u"RoomsId"_qs), QString::number(row.integer(u"RoomsLevel"_qs)),
                row.text(u"TamsaRooms"_qs), row.text(u"DesRooms"_qs), row.text(u"HotelId"_qs)}
                           .join(u'/'));
        return all;
    }
};

} // namespace

// A code typed with its description and Tamsa type becomes the row a downloaded room type would
// have become once mapped; the engine is then offered that type's rooms and the intake knows it.
TEST_F(TypedRoomTypesTest, ATypedCodeIsStoredAsTheRoomListWouldAndSellsItsTamsaType)
{
    PRRooms window(m_context, m_questions);
    EXPECT_EQ(listLines(window), QStringList({u"       DBL Camera doppia con vi  1     DS"_qs,
                                              u"       SGL Singola               1       "_qs}));
    auto* levelOne = child<QLabel>(window, u"levelOne"_qs);
    // Each code's level-1 Tamsa type is listed; SGL's blank type is reported as having no rooms.
    EXPECT_EQ(levelOne->text(), u"Camere libere offerte al motore per codice (livello 1):\n"
                                u"DBL: camere di DS Doppia superior\n"
                                u"SGL: nessuna camera (nessun tipo Tamsa al livello 1)"_qs);
    // Plain text, so codes and descriptions are never read as markup.
    EXPECT_EQ(levelOne->textFormat(), Qt::PlainText);

    auto* code = child<QLineEdit>(window, u"Text1_0"_qs);
    auto* description = child<QLineEdit>(window, u"Text1_1"_qs);
    ASSERT_TRUE(code->isEnabled());
    ASSERT_TRUE(description->isEnabled());
    QTest::keyClicks(code, u"FAM4"_qs);
    QTest::keyClicks(description, u"Familiare quadrupla"_qs);
    choose(window, u"Combo2_1"_qs, 0); // "DB     Doppia"
    choose(window, u"Combo2_0"_qs, 2); // a new code always starts at level 1
    EXPECT_EQ(child<QPushButton>(window, u"T3"_qs)->text(), u"&Aggiungi codice"_qs);
    // T3 stores FAM4 at level 1 with DB and hotel H42, even though level index 2 was chosen.
    press(window, 3);

    EXPECT_TRUE(m_questions.shown().isEmpty());
    // The added row keeps its full description and H42; the seeded rows keep H1.
    EXPECT_EQ(tableRows(),
              QStringList({u"DBL/1/DS/Camera doppia con vista sul mare/H1"_qs,
                           u"SGL/1/ /Singola/H1"_qs, u"FAM4/1/DB/Familiare quadrupla/H42"_qs}));
    EXPECT_EQ(listLines(window), QStringList({u"       DBL Camera doppia con vi  1     DS"_qs,
                                              u"      FAM4 Familiare quadrupla   1     DB"_qs,
                                              u"       SGL Singola               1       "_qs}));
    EXPECT_TRUE(levelOne->text().contains(u"\nFAM4: camere di DB Doppia\n"_qs))
        << levelOne->text().toStdString();
    // After adding, the level choice is back at 1.
    EXPECT_EQ(child<QComboBox>(window, u"Combo2_0"_qs)->currentText(), u"1"_qs);

    // The push offers FAM4 the free DB rooms (4, no day counts yet), the intake knows its
    // description, and the free-room search finds DB behind it.
    const FreeRoomsFigure figure = ComputeFreeRooms(session(), QDate(2026, 12, 20), 2, {});
    EXPECT_EQ(figure.free.value(u"FAM4"_qs), QList<int>({4, 4}));
    EXPECT_EQ(figure.free.value(u"DBL"_qs), QList<int>({2, 2}));
    // The directory resolves FAM4 to the description typed for it.
    RoomTypeDirectory directory(session());
    const auto found = directory.find(u"FAM4"_qs);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->description, u"Familiare quadrupla"_qs);

    // A code without a description is described by itself.
    code->setText(u"STD"_qs);
    description->clear();
    press(window, 3);
    // With an empty description, the code STD is stored as its own description.
    EXPECT_TRUE(tableRows().contains(u"STD/1/DB/STD/H42"_qs));
}

// The further levels of a typed code are saved as for any row, onto the code as the table holds
// it; a code the table does not hold is refused by Save; a typed row can be removed.
TEST_F(TypedRoomTypesTest, LevelsAreSavedOntoTheStoredCodeAndTypedRowsRemoved)
{
    PRRooms window(m_context, m_questions);
    auto* code = child<QLineEdit>(window, u"Text1_0"_qs);
    // FAM4 is first added at level 1 with type index 1, DS.
    code->setText(u"FAM4"_qs);
    child<QLineEdit>(window, u"Text1_1"_qs)->setText(u"Familiare"_qs);
    choose(window, u"Combo2_1"_qs, 1);
    press(window, 3);

    code->setText(u"fam4"_qs); // other letters: still the stored FAM4
    choose(window, u"Combo2_0"_qs, 1);
    choose(window, u"Combo2_1"_qs, 0);
    // Saving at level index 1 writes FAM4 level 2 with DB; the new row has an empty HotelId.
    press(window, 0);
    EXPECT_TRUE(m_questions.shown().isEmpty());
    EXPECT_EQ(tableRows().filter(u"FAM4/"_qs),
              QStringList({u"FAM4/1/DS/Familiare/H42"_qs, u"FAM4/2/DB/Familiare/"_qs}));
    // No lowercase row is written; the typed letters resolve to the stored code.
    EXPECT_TRUE(tableRows().filter(u"fam4"_qs).isEmpty());
    // DS sold under DBL and FAM4 both: the window says which one gets its rooms.
    EXPECT_TRUE(child<QLabel>(window, u"levelOne"_qs)
                    ->text()
                    .endsWith(u"\nDS è al livello 1 sia di DBL sia di FAM4: le sue camere si "
                              u"offrono solo sotto DBL."_qs));

    // Save and Remove of a code or level the table does not hold write nothing and say so.
    struct Refused
    {
        const char* name;
        QString code;
        int level; // index in "Level"
        int button;
        QString message;
    };
    const QList<Refused> refused{
        {"save, code not in the table", u"XYZ"_qs, 0, 0,
         u"Il codice \"XYZ\" non è nella tabella: per aggiungerlo premere \"Aggiungi codice\"."_qs},
        {"save, no code", u" "_qs, 0, 0,
         u"Scegliere un codice nell'elenco, o scriverne uno nuovo e premere \"Aggiungi "
         u"codice\"."_qs},
        {"remove, level not held", u"FAM4"_qs, 2, 2,
         u"Nessuna riga del codice \"FAM4\" al livello 3: nulla è stato tolto."_qs},
        {"remove, code not in the table", u"XYZ"_qs, 0, 2,
         u"Nessuna riga del codice \"XYZ\" al livello 1: nulla è stato tolto."_qs},
    };
    // Each refusal is compared with this snapshot, so any write in any case is caught.
    const QStringList before = tableRows();
    for (const Refused& c : refused) {
        // The count is taken first, so each case must add exactly one warning.
        const qsizetype shown = m_questions.shown().size();
        code->setText(c.code);
        // Messages show the level one above the index, so index 2 appears as "livello 3".
        choose(window, u"Combo2_0"_qs, c.level);
        press(window, c.button);
        ASSERT_EQ(m_questions.shown().size(), shown + 1) << c.name;
        EXPECT_EQ(m_questions.shown().last().kind, u"warn"_qs) << c.name;
        EXPECT_EQ(m_questions.shown().last().text, c.message) << c.name;
        EXPECT_EQ(tableRows(), before) << c.name;
    }

    // Removing FAM4's level 1 leaves only its level 2, and the label then finds no Tamsa type for
    // it at level 1.
    code->setText(u"FAM4"_qs);
    choose(window, u"Combo2_0"_qs, 0);
    press(window, 2);
    EXPECT_EQ(tableRows().filter(u"FAM4/"_qs), QStringList({u"FAM4/2/DB/Familiare/"_qs}));
    EXPECT_TRUE(child<QLabel>(window, u"levelOne"_qs)
                    ->text()
                    .contains(u"FAM4: nessuna camera (nessun tipo Tamsa al livello 1)"_qs));
}

// A code that cannot name an engine room type, or that the table holds already, is refused
// with the reason, and nothing is written.
TEST_F(TypedRoomTypesTest, CodesThatCannotBeAddedAreRefusedWithTheReason)
{
    struct Refusal
    {
        const char* name;
        QString code;
        QString reason;
    };
    const QList<Refusal> cases{
        {"seven characters", u"DOPPIA1"_qs,
         u"Il codice \"DOPPIA1\" ha 7 caratteri: un tipo di camera del motore di prenotazione ne "
         u"ha al massimo 6."_qs},
        {"empty", QString(),
         u"Scrivere il codice del tipo di camera come lo usa il motore di prenotazione (da 1 a 6 "
         u"caratteri)."_qs},
        {"blanks only", u"   "_qs,
         u"Scrivere il codice del tipo di camera come lo usa il motore di prenotazione (da 1 a 6 "
         u"caratteri)."_qs},
        {"a blank inside", u"DB L"_qs,
         u"Il codice \"DB L\" contiene spazi o caratteri non ammessi: solo lettere, cifre e segni "
         u"ASCII, senza spazi."_qs},
        {"a tab inside", u"DB\tL"_qs,
         u"Il codice \"DB\tL\" contiene spazi o caratteri non ammessi: solo lettere, cifre e segni "
         u"ASCII, senza spazi."_qs},
        {"not ASCII", u"CAMÈ"_qs,
         u"Il codice \"CAMÈ\" contiene spazi o caratteri non ammessi: solo lettere, cifre e segni "
         u"ASCII, senza spazi."_qs},
        {"listed", u"DBL"_qs,
         u"Il codice DBL è già nella tabella: per cambiarne il tipo Tamsa sceglierlo "
         u"nell'elenco, poi premere \"Save\"."_qs},
        {"listed, blanks around", u" SGL "_qs,
         u"Il codice SGL è già nella tabella: per cambiarne il tipo Tamsa sceglierlo "
         u"nell'elenco, poi premere \"Save\"."_qs},
        {"listed in other letters", u"dbl"_qs,
         u"Il codice dbl è già nella tabella come DBL (maiuscole e minuscole non distinguono i "
         u"codici): per cambiarne il tipo Tamsa sceglierlo nell'elenco, poi premere "
         u"\"Save\"."_qs},
    };
    PRRooms window(m_context, m_questions);
    const QStringList before = tableRows();
    const QStringList lines = listLines(window);
    // For every refused code, one warning is added and neither the table nor the list changes.
    for (const Refusal& c : cases) {
        const qsizetype shown = m_questions.shown().size();
        // The cases show that codes are trimmed and compared without case: " SGL " and "dbl" both
        // match stored rows.
        child<QLineEdit>(window, u"Text1_0"_qs)->setText(c.code);
        child<QLineEdit>(window, u"Text1_1"_qs)->setText(u"Descrizione"_qs);
        press(window, 3);
        ASSERT_EQ(m_questions.shown().size(), shown + 1) << c.name;
        EXPECT_EQ(m_questions.shown().last().kind, u"warn"_qs) << c.name;
        EXPECT_EQ(m_questions.shown().last().title, u"Rooms assignment"_qs) << c.name;
        EXPECT_EQ(m_questions.shown().last().text, c.reason) << c.name;
        EXPECT_EQ(tableRows(), before) << c.name;
        EXPECT_EQ(listLines(window), lines) << c.name;
    }
    // Six characters are enough.
    child<QLineEdit>(window, u"Text1_0"_qs)->setText(u"DOPPIA"_qs);
    press(window, 3);
    // DOPPIA adds no warning: the count still equals one per refused case.
    EXPECT_EQ(m_questions.shown().size(), cases.size());
    // The six-character code is stored once, at level 1.
    EXPECT_EQ(tableRows().filter(u"DOPPIA/1/"_qs).size(), 1);
}
