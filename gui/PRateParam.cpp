/*
 * Edits the web-service settings that SettingsFile holds. Form_Load fills the check box and fields
 * from m_file.fillForm(). Registra gathers them into a SettingsForm and hands it to m_file.save
 * together with the shared Settings; a returned message is shown and the window stays open,
 * otherwise it closes as accepted. The dialog filters the events of its own fields and buttons, so
 * that Enter walks from field to field and presses a button only when that button has the focus.
 * Each field also selects its text when it gains the focus.
 */
#include "gui/PRateParam.h"

#include "context/KestrinIni.h"
#include "context/StaffQuestions.h"
#include "gui/CentreOnScreen.h"
#include "gui/PlainText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestrin {

namespace {

// Both the main Return key and the keypad Enter count, but only on key press and not on release.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PRateParam::PRateParam(const QString& workDir, Settings& settings, StaffQuestions& questions,
                       QWidget* parent)
    : QDialog(parent), m_file(workDir), m_settings(settings), m_questions(questions),
      m_chk(new QCheckBox(tr("Attivo"), this))
{
    setObjectName(QStringLiteral("PRateParam"));
    setWindowTitle(tr("Parametri web services"));
    m_chk->setObjectName(QStringLiteral("Chk"));
    QFont labelFont(QStringLiteral("Corbel"));
    QFont fieldFont(QStringLiteral("Arial"));
    fieldFont.setBold(true);
    m_chk->setFont(labelFont);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_chk, 0, 0, 1, 2);
    // Row 0 holds the check box, so field i goes on row i+1. The buddy lets the label's mnemonic
    // move the focus to its field, and the event filter sends the field's keys and focus events to
    // eventFilter.
    for (int i = 0; i < SettingsForm::FieldCount; ++i) {
        m_label1[i] = PlainLabel(SettingsForm::label(i), this);
        m_label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        m_label1[i]->setFont(labelFont);
        m_text1[i] = new QLineEdit(this);
        m_text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text1[i]->setFont(fieldFont);
        m_text1[i]->installEventFilter(this);
        m_label1[i]->setBuddy(m_text1[i]);
        layout->addWidget(m_label1[i], i + 1, 0);
        layout->addWidget(m_text1[i], i + 1, 1);
    }
    m_text1[SettingsForm::Password]->setEchoMode(QLineEdit::Password);
    // A star for every character, whatever the style would draw.
    m_text1[SettingsForm::Password]->setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // These length limits apply only to what is typed; text set by Form_Load is not cut.
    m_text1[SettingsForm::ArrangementCode]->setMaxLength(6);
    m_text1[SettingsForm::ChargeCode]->setMaxLength(4);

    // The protocol is chosen in Kestrin.ini by the hotel's IT person; the staff see which one.
    const KestrinIni ini = KestrinIni::read(workDir);
    auto* protocol =
        PlainLabel(ini.Protocol == KestrinIni::EngineProtocol::AlpineBits
                       ? tr("Protocollo: AlpineBits %1 (Kestrin.ini)").arg(ini.AlpineBits.Version)
                       : tr("Protocollo: Velmora (Kestrin.ini)"),
                   this);
    protocol->setObjectName(QStringLiteral("Protocol"));
    protocol->setFont(labelFont);
    layout->addWidget(protocol, SettingsForm::FieldCount + 1, 0, 1, 2);

    const std::array<QString, 2> captions{tr("&Registra"), tr("&Esci")};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_t[i] = new QPushButton(captions[i], this);
        m_t[i]->setObjectName(QStringLiteral("T%1").arg(i));
        // Enter moves between the fields; it must never press a button behind the staff's back.
        m_t[i]->setAutoDefault(false);
        // The buttons are filtered too, so Enter on a focused button clicks it even though it is
        // not a default button.
        m_t[i]->installEventFilter(this);
        connect(m_t[i], &QPushButton::clicked, this, [this, i] { T_Click(i); });
        buttons->addWidget(m_t[i]);
    }
    layout->addLayout(buttons, SettingsForm::FieldCount + 2, 0, 1, 2);

    // The tab chain is fields 0 to PortalsId, then Registra and Esci, then the check box, then the
    // arrangement and charge codes. setTabOrder links each widget to the next.
    QList<QWidget*> order;
    for (int i = 0; i <= SettingsForm::PortalsId; ++i)
        order.append(m_text1[i]);
    order << m_t[0] << m_t[1] << m_chk << m_text1[SettingsForm::ArrangementCode]
          << m_text1[SettingsForm::ChargeCode];
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    Form_Load();
}

void PRateParam::Form_Load()
{
    CentreOnScreen(*this);
    const SettingsForm form = m_file.fillForm();
    m_chk->setChecked(form.active);
    for (int i = 0; i < SettingsForm::FieldCount; ++i)
        m_text1[i]->setText(form.fields[i]);
}

void PRateParam::T_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // A fresh form is built from what is on screen, so nothing from the loaded form is carried
    // over.
    SettingsForm form;
    form.active = m_chk->isChecked();
    for (int i = 0; i < SettingsForm::FieldCount; ++i)
        form.fields[i] = m_text1[i]->text();
    // An empty optional means the save succeeded.
    if (const auto message = m_file.save(form, m_settings)) {
        m_questions.warn(*message, windowTitle());
        return;
    }
    accept();
}

// Enter in a field before PortalsId moves to the next field, and Enter in PortalsId moves to
// Registra. Returning true consumes the key so that it goes no further.
bool PRateParam::Text1_KeyPress(int index)
{
    if (index < SettingsForm::PortalsId)
        m_text1[index + 1]->setFocus(Qt::TabFocusReason);
    else if (index == SettingsForm::PortalsId)
        m_t[0]->setFocus(Qt::TabFocusReason);
    // Fields 7 and 8 keep the focus.
    return true;
}

bool PRateParam::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* field : m_text1) {
            if (watched == field)
                QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    // Enter is handled only for this dialog's own fields and buttons; any other widget's keys fall
    // through.
    if (isEnter(event)) {
        for (int i = 0; i < SettingsForm::FieldCount; ++i) {
            if (watched == m_text1[i])
                return Text1_KeyPress(i);
        }
        for (QPushButton* button : m_t) {
            if (watched == button) {
                button->click();
                return true;
            }
        }
    }
    // All other events follow the dialog's normal handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace kestrin
