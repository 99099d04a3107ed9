#pragma once

#include "context/SettingsFile.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrin {

struct Settings;
class StaffQuestions;

// The settings window "Parametri web services": the "Attivo" check box ("Chk"), the nine
// fields "Text1_0" … "Text1_8" with their labels, "&Registra" ("T0") and "&Esci" ("T1").
// "&Registra" writes the file and the settings at once and closes; "&Esci" closes and leaves
// both as they were.
class PRateParam : public QDialog
{
    Q_OBJECT

public:
    PRateParam(const QString& workDir, Settings& settings, StaffQuestions& questions,
               QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void T_Click(int index);
    bool Text1_KeyPress(int index);

    SettingsFile m_file;
    Settings& m_settings;
    StaffQuestions& m_questions;
    QCheckBox* m_chk;
    std::array<QLineEdit*, SettingsForm::FieldCount> m_text1{};
    std::array<QLabel*, SettingsForm::FieldCount> m_label1{};
    std::array<QPushButton*, 2> m_t{};
};

} // namespace kestrin
