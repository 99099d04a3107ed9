/*
 * Builds a window that shows a reservation's summary and facts above a list of free rooms,
 * followed by a final "no room" row, and reports which row was chosen. Each row stores its answer
 * in the first column under AnswerRole, and answer() reads that stored value rather than the shown
 * text. The OK button and a double click both check answer(), so nothing is accepted while no row
 * is selected. A refusal text, when present, is shown in red above everything else. A previous
 * answer that still matches a row is preselected.
 */
#include "gui/RoomQuestionDialog.h"

#include "gui/FixedPitchFont.h"
#include "gui/PlainText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kestrin {

namespace {

constexpr int AnswerRole = Qt::UserRole;

// The room number goes both into the visible first column and into AnswerRole, so a room row
// answers with its own number.
QTreeWidgetItem* roomItem(const FreeRoom& room)
{
    auto* item = new QTreeWidgetItem(
        {room.number, room.type, QString::number(room.beds), room.attributes.trimmed()});
    item->setData(0, AnswerRole, room.number);
    return item;
}

} // namespace

RoomQuestionDialog::RoomQuestionDialog(const RoomQuestion& question, QWidget* parent)
    : QDialog(parent), m_freeRooms(new QTreeWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(roomquestion::Title());

    auto* summary = new QPlainTextEdit(question.summary.trimmed(), this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setReadOnly(true);
    summary->setFont(FixedPitchFont());
    summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    summary->setMinimumHeight(160);

    auto* facts = PlainLabel(question.facts(), this);
    facts->setObjectName(QStringLiteral("facts"));
    QFont bold = facts->font();
    bold.setBold(true);
    facts->setFont(bold);

    m_freeRooms->setObjectName(QStringLiteral("freeRooms"));
    m_freeRooms->setHeaderLabels({tr("Camera"), tr("Tipo"), tr("Letti"), tr("Attributi")});
    m_freeRooms->setRootIsDecorated(false);
    m_freeRooms->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const FreeRoom& room : question.freeRooms)
        m_freeRooms->addTopLevelItem(roomItem(room));
    // The "no room" row is added after every free room, so it ends the list even when freeRooms is
    // empty; then it is the only row that can enable OK.
    auto* none = new QTreeWidgetItem({roomquestion::NoRoomChoice()});
    none->setData(0, AnswerRole, roomquestion::Decline);
    m_freeRooms->addTopLevelItem(none);
    // The span is set only after the item is added, because a QTreeWidgetItem applies
    // setFirstColumnSpanned only once it belongs to a tree.
    none->setFirstColumnSpanned(true);
    m_freeRooms->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_freeRooms->setMinimumSize(520, 220);

    auto* closing = PlainLabel(roomquestion::Closing(), this);
    closing->setObjectName(QStringLiteral("closing"));

    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    // OK starts disabled; the selection handler below enables it whenever answer() is not empty.
    ok->setEnabled(false);
    connect(m_freeRooms, &QTreeWidget::itemSelectionChanged, this,
            [this, ok] { ok->setEnabled(!answer().isEmpty()); });
    connect(m_freeRooms, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!answer().isEmpty())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    if (!question.refusal.isEmpty()) {
        auto* refusal = PlainLabel(question.refusal, this);
        refusal->setObjectName(QStringLiteral("refusal"));
        refusal->setWordWrap(true);
        refusal->setStyleSheet(QStringLiteral("color: #A00000"));
        layout->addWidget(refusal);
    }
    layout->addWidget(summary);
    layout->addWidget(facts);
    layout->addWidget(closing);
    layout->addWidget(m_freeRooms, 1);
    layout->addWidget(m_buttons);

    // The answer refused last time, when it is still in the list, stays chosen.
    const QList<QTreeWidgetItem*> previous =
        m_freeRooms->findItems(question.previousAnswer.trimmed(), Qt::MatchExactly, 0);
    // findItems compares against the shown text of column 0, so only a row whose first column
    // reads exactly the previous answer is preselected. The emptiness guard keeps a blank previous
    // answer from choosing anything.
    if (!question.previousAnswer.trimmed().isEmpty() && !previous.isEmpty())
        m_freeRooms->setCurrentItem(previous.first());
    // Focus goes to the list, so the arrow keys move the choice straight away.
    m_freeRooms->setFocus();
}

// With SingleSelection there is at most one selected row. Its AnswerRole value is returned, or an
// empty string when nothing is selected.
QString RoomQuestionDialog::answer() const
{
    const QList<QTreeWidgetItem*> chosen = m_freeRooms->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->data(0, AnswerRole).toString();
}

} // namespace kestrin
