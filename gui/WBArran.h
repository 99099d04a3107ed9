#pragma once

#include "mapping/ListColumns.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPainter;
class QPrinter;
class QPushButton;

namespace kestrin {

struct KestrinContext;
class Session;
class StaffQuestions;

// "Tabella Arrangiamenti": which hotel arrangement and charge item each booking-engine room
// type and rate plan stand for. Choices "Combo1_0" (arrangement), "Combo1_1" (charge item),
// "Combo1_2" (room type), "Combo1_3" (rate plan); the list "List1" under its header
// "Label1_9"; buttons "T0" "&Registra", "T1" "&Stampa" (the table through a print preview),
// "T2" "&Esci". A store that cannot be read or written is reported, and the window stays open.
class WBArran : public QDialog
{
    Q_OBJECT

public:
    WBArran(KestrinContext& context, StaffQuestions& questions, QWidget* parent = nullptr);

    // The table as it is printed, one page after another.
    void printTable(QPrinter& printer) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void List1_Click();
    void T_Click(int index);
    void fillList(Session& session);
    void withStore(const std::function<void(Session&)>& work);
    void fillCombo(int index, const std::function<QStringList(Session&)>& entries);

    KestrinContext& m_context;
    StaffQuestions& m_questions;
    std::array<QComboBox*, 4> m_combo1{};
    QLabel* m_label9;
    QListWidget* m_list1;
    QList<QPushButton*> m_t;
    FormattedList m_table;
};

} // namespace kestrin
