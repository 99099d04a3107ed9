/*
 * Edits a table that maps room types and rate plans to arrangements and charge items. On
 * construction the four combos are filled from the store, then the list and its header are read;
 * the list is read again every time the window is shown. Clicking a list line moves the combos to
 * that line's values. Registra saves the combos' current texts and rereads the list. Stampa lays
 * out the list last read, page by page, in a print preview. Every store access goes through
 * withStore, which hands the work to RunOnStore under the window title.
 */
#include "gui/WBArran.h"

#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"
#include "gui/ButtonRow.h"
#include "gui/CentreOnScreen.h"
#include "gui/FixedPitchFont.h"
#include "gui/PlainText.h"
#include "mapping/RatesMapping.h"
#include "mapping/RunOnStore.h"
#include "store/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace kestrin {

namespace {

// These are indexes into m_combo1, matching the "Combo1_N" object names; the grid places them in a
// different order.
enum Combo
{
    Arrangement = 0,
    ChargeItem = 1,
    Room = 2,
    Rate = 3
};

QStringList itemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

void choose(QComboBox& combo, const std::optional<int>& index)
{
    if (index)
        combo.setCurrentIndex(*index);
}

} // namespace

WBArran::WBArran(KestrinContext& context, StaffQuestions& questions, QWidget* parent)
    : QDialog(parent), m_context(context), m_questions(questions), m_label9(PlainLabel(this)),
      m_list1(new QListWidget(this))
{
    setObjectName(QStringLiteral("WBArran"));
    setWindowTitle(tr("Tabella Arrangiamenti"));
    auto* frame = new QGroupBox(tr("Inserimento / Modifica arrangiamenti "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QGridLayout(frame);
    const std::array<QString, 4> labels{tr("Arrang. in Tamsa"), tr("Cod. voce in Tamsa"),
                                        tr("Tipo camera Kestrin"), tr("Tipo tariffa Kestrin")};
    // Grid row for each combo index. For example, combo 2 (Room) sits on row 0 and combo 0
    // (Arrangement) on row 2, so room type and rate plan are shown above arrangement and charge
    // item.
    const std::array<int, 4> rows{2, 3, 0, 1};
    for (int i = 0; i < 4; ++i) {
        m_combo1[i] = new QComboBox(frame);
        m_combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        m_combo1[i]->setFont(FixedPitchFont());
        frameLayout->addWidget(PlainLabel(labels[i], frame), rows[i], 0);
        frameLayout->addWidget(m_combo1[i], rows[i], 1);
    }

    m_label9->setObjectName(QStringLiteral("Label1_9"));
    m_label9->setFont(FixedPitchFont());
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setFont(FixedPitchFont());
    // The list is at least as wide as 110 characters of its fixed-pitch font.
    m_list1->setMinimumWidth(QFontMetrics(m_list1->font()).horizontalAdvance(QString(110, u'M')));

    // T_Click receives the button's position: 0 is Registra, 1 is Stampa, 2 is Esci.
    QHBoxLayout* buttons = ButtonRow(
        *this, {tr("&Registra"), tr("&Stampa"), tr("&Esci")}, [this](int i) { T_Click(i); }, m_t);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_label9);
    layout->addWidget(m_list1, 1);
    layout->addLayout(buttons);
    connect(m_list1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    Form_Load();
}

void WBArran::Form_Load()
{
    fillCombo(Room, KestrinRoomEntries);
    fillCombo(Rate, KestrinRateEntries);
    fillCombo(Arrangement, ArrangementEntries);
    fillCombo(ChargeItem, ChargeItemEntries);
    // The combos are filled before the list is read, and the list reading does not depend on them.
    Form_Activate();
    CentreOnScreen(*this);
}

void WBArran::fillCombo(int index, const std::function<QStringList(Session&)>& entries)
{
    // The combo is cleared and refilled inside the store work, together with reading its entries.
    withStore([&](Session& session) {
        m_combo1[index]->clear();
        m_combo1[index]->addItems(entries(session));
    });
}

// Rereading on every show makes the list follow the store. Together with Form_Load, the first
// display reads the list twice.
void WBArran::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void WBArran::Form_Activate()
{
    withStore([this](Session& session) { fillList(session); });
}

void WBArran::fillList(Session& session)
{
    // m_table is kept as read, and printTable prints from it rather than from the store.
    m_table = LoadRatesList(session);
    m_label9->setText(m_table.header);
    m_list1->clear();
    m_list1->addItems(m_table.lines);
}

void WBArran::List1_Click()
{
    const QListWidgetItem* item = m_list1->currentItem();
    if (!item)
        return;
    // The line is matched against the combos' current item texts. choose leaves a combo untouched
    // when its choice has no index.
    const RatesChoices choices =
        ChoicesForRatesLine(item->text(), itemsOf(*m_combo1[Room]), itemsOf(*m_combo1[Rate]),
                            itemsOf(*m_combo1[Arrangement]), itemsOf(*m_combo1[ChargeItem]));
    choose(*m_combo1[Room], choices.room);
    choose(*m_combo1[Rate], choices.rate);
    choose(*m_combo1[Arrangement], choices.arrangement);
    choose(*m_combo1[ChargeItem], choices.chargeItem);
}

void WBArran::T_Click(int index)
{
    if (index == 2) {
        accept();
        return;
    }
    if (index == 1) {
        QPrintPreviewDialog preview(this);
        preview.setObjectName(QStringLiteral("KestrinArran"));
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* printer) { printTable(*printer); });
        preview.exec();
        return;
    }
    const QString arrangement = m_combo1[Arrangement]->currentText();
    const QString chargeItem = m_combo1[ChargeItem]->currentText();
    // Only the arrangement and the charge item are checked here; the room and rate texts are saved
    // as they stand.
    if (!RatesChoiceComplete(arrangement, chargeItem)) {
        m_questions.warn(MissingValuesMessage(), MissingValuesTitle());
        return;
    }
    withStore([&](Session& session) {
        SaveRatesRow(session, m_combo1[Room]->currentText(), m_combo1[Rate]->currentText(),
                     arrangement, chargeItem);
        // The list is reread in the same session right after the save, so the new row shows at
        // once.
        fillList(session);
    });
}

void WBArran::printTable(QPrinter& printer) const
{
    QPainter painter(&printer);
    QFont font = FixedPitchFont();
    font.setPointSize(8);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = metrics.lineSpacing();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int linesPerPage = qMax(3, page.height() / lineHeight - 2);
    const QString title = windowTitle();
    int line = 0;
    const auto pageHead = [&] {
        painter.drawText(0, lineHeight, title);
        painter.drawText(0, 3 * lineHeight, m_table.header);
        line = 4;
    };
    pageHead();
    for (const QString& text : m_table.lines) {
        if (line >= linesPerPage) {
            printer.newPage();
            pageHead();
        }
        // The line is incremented before drawing, so each row's baseline sits one line below the
        // previous one.
        painter.drawText(0, ++line * lineHeight, text);
    }
}

void WBArran::withStore(const std::function<void(Session&)>& work)
{
    RunOnStore(m_context.storeConfig(), m_questions, windowTitle(), work);
}

} // namespace kestrin
