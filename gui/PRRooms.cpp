#include "gui/PRRooms.h"

#include "base/NumericValue.h"
#include "context/KestrinContext.h"
#include "gui/ButtonRow.h"
#include "gui/CentreOnScreen.h"
#include "gui/FixedPitchFont.h"
#include "gui/PlainText.h"
#include "mapping/RunOnStore.h"
#include "store/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kestrin {

PRRooms::PRRooms(KestrinContext& context, StaffQuestions& questions, QWidget* parent)
    : QDialog(parent), m_context(context), m_questions(questions), m_combo1(new QComboBox(this)),
      m_list1(new QListWidget(this))
{
    setObjectName(QStringLiteral("PRRooms"));
    setWindowTitle(tr("Rooms assignment"));
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setFont(FixedPitchFont());
    m_list1->setMinimumWidth(QFontMetrics(m_list1->font()).horizontalAdvance(QString(44, u'M')));
    for (int i = 0; i < 2; ++i) {
        m_text1[i] = new QLineEdit(this);
        m_text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text1[i]->setEnabled(false);
        m_combo2[i] = new QComboBox(this);
        m_combo2[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
    }
    QHBoxLayout* buttons = ButtonRow(
        *this, {tr("&Save"), tr("&Exit"), tr("&Remove")}, [this](int i) { T_Click(i); }, m_t);

    auto* layout = new QGridLayout(this);
    const auto labelled = [&](int row, const QString& label, QWidget* control) {
        layout->addWidget(PlainLabel(label, this), row, 0);
        layout->addWidget(control, row, 1);
    };
    labelled(0, tr("Hotel"), m_combo1);
    layout->addWidget(PlainLabel(tr("TABLE OF ROOMS"), this), 1, 0, 1, 2);
    layout->addWidget(m_list1, 2, 0, 1, 2);
    labelled(3, tr("Id"), m_text1[0]);
    labelled(4, tr("Description"), m_text1[1]);
    labelled(5, tr("Level"), m_combo2[0]);
    labelled(6, tr("Tamsa type of room"), m_combo2[1]);
    layout->addLayout(buttons, 7, 0, 1, 2);

    connect(m_combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(m_list1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    Form_Load();
}

void PRRooms::Form_Load()
{
    m_combo1->addItem(HotelChoiceEntry(m_context.settings.HotelCode));
    m_combo1->setCurrentIndex(-1);
    for (int level = 1; level <= 10; ++level)
        m_combo2[0]->addItem(QString::number(level));
    m_combo2[0]->setCurrentIndex(0);
    withStore([this](Session& session) {
        m_combo2[1]->clear();
        m_combo2[1]->addItems(RoomTypeEntries(session));
    });
    CentreOnScreen(*this);
}

void PRRooms::Combo1_Click()
{
    if (!HotelChoiceNamesHotel(m_combo1->currentText()))
        return;
    withStore([this](Session& session) { fillList(session); });
}

void PRRooms::fillList(Session& session)
{
    m_list1->clear();
    m_entries = LoadRoomsList(session);
    for (const RoomsListEntry& entry : m_entries)
        m_list1->addItem(entry.line);
}

void PRRooms::List1_Click()
{
    const int row = m_list1->currentRow();
    if (row < 0 || row >= m_entries.size() || m_entries[row].line.trimmed().isEmpty())
        return;
    const RoomsListEntry& entry = m_entries[row];
    m_text1[0]->setText(entry.RoomsId.trimmed());
    withStore([&](Session& session) {
        const QString description = RoomDescription(session, m_text1[0]->text());
        if (!description.isNull())
            m_text1[1]->setText(description);
    });
    const int level = m_combo2[0]->findText(QString::number(entry.RoomsLevel));
    if (level >= 0)
        m_combo2[0]->setCurrentIndex(level);
    QStringList types;
    for (int i = 0; i < m_combo2[1]->count(); ++i)
        types.append(m_combo2[1]->itemText(i));
    const int type = LastRoomTypeEntry(types, entry.TamsaRooms);
    if (type >= 0)
        m_combo2[1]->setCurrentIndex(type);
}

void PRRooms::T_Click(int index)
{
    if (index == 1) {
        accept();
        return;
    }
    const QString roomsId = m_text1[0]->text();
    const int level = int(NumericValue(m_combo2[0]->currentText()));
    withStore([&](Session& session) {
        if (index == 0)
            SaveRoomsRow(session, roomsId, m_text1[1]->text(), level, m_combo2[1]->currentText());
        else
            RemoveRoomsRow(session, roomsId, level);
        fillList(session);
    });
}

void PRRooms::withStore(const std::function<void(Session&)>& work)
{
    RunOnStore(m_context.storeConfig(), m_questions, windowTitle(), work);
}

} // namespace kestrin
