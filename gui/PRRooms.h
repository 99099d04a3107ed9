#pragma once

#include "mapping/RoomsMapping.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestrin {

struct KestrinContext;
class Session;
class StaffQuestions;

// "Rooms assignment": which hotel room type each booking-engine room type stands for, level by
// level. Controls: "Combo1" (the hotel), "List1", "Text1_0" (identifier), "Text1_1"
// (description), "Combo2_0" (level 1 to 10), "Combo2_1" (hotel room type), "T0" "&Save",
// "T1" "&Exit", "T2" "&Remove". A store that cannot be read or written is reported, and the
// window stays open.
//
// Under AlpineBits the engine sends no room list, so the staff type its codes here: "Text1_0"
// and "Text1_1" take a new code and its description, "T3" adds it at level 1 with the chosen
// Tamsa type (the further levels are saved as for any row), and "levelOne" says what the engine
// is offered of each code. The hotel's rows are listed at once.
class PRRooms : public QDialog
{
    Q_OBJECT

public:
    PRRooms(KestrinContext& context, StaffQuestions& questions, QWidget* parent = nullptr);

private:
    void Form_Load();
    void Combo1_Click();
    void List1_Click();
    void T_Click(int index);
    void addTypedCode();
    // Under AlpineBits Save (0) and Remove (2) act on the row of a code the table holds,
    // spelled as it is held; a code or level it does not hold is named to the staff.
    void typedCodeRow(Session& session, int index, int level);
    void fillList(Session& session);
    QStringList roomTypeEntries() const;
    // Runs a piece of work on the store; a failure becomes a message to the staff.
    void withStore(const std::function<void(Session&)>& work);

    KestrinContext& m_context;
    StaffQuestions& m_questions;
    bool m_typedCodes; // AlpineBits: the engine's codes are typed here
    QLabel* m_levelOne = nullptr;
    QComboBox* m_combo1;
    QListWidget* m_list1;
    std::array<QLineEdit*, 2> m_text1{};
    std::array<QComboBox*, 2> m_combo2{};
    QList<QPushButton*> m_t;
    QList<RoomsListEntry> m_entries;
};

} // namespace kestrin
