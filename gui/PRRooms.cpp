/*
 * A dialog that maps booking-engine room identifiers to hotel room types, one level at a time.
 * Every read and write goes through withStore, which runs one piece of work on a store session.
 * The constructor builds the controls and calls Form_Load, which fills the level and type combos.
 * Choosing the hotel loads m_entries and the list together. Clicking a row copies its id,
 * description, level and type into the edit controls, and the buttons then save, remove or add
 * from those controls before refilling the list. List1_Click indexes m_entries by the list's
 * current row, so the two must be filled together and stay in step.
 */
#include "gui/PRRooms.h"

#include "base/NumericValue.h"
#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"
#include "gui/ButtonRow.h"
#include "gui/CentreOnScreen.h"
#include "gui/FixedPitchFont.h"
#include "gui/PlainText.h"
#include "mapping/RunOnStore.h"
#include "mapping/TypedRoomTypes.h"
#include "store/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kestrin {

// The mode is fixed here from context.speaksAlpineBits(). It decides whether the id field is
// editable, whether a fourth button exists and whether m_levelOne is created.
PRRooms::PRRooms(KestrinContext& context, StaffQuestions& questions, QWidget* parent)
    : QDialog(parent), m_context(context), m_questions(questions),
      m_typedCodes(context.speaksAlpineBits()), m_combo1(new QComboBox(this)),
      m_list1(new QListWidget(this))
{
    setObjectName(QStringLiteral("PRRooms"));
    setWindowTitle(tr("Rooms assignment"));
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setFont(FixedPitchFont());
    // In a fixed-pitch font every character has the same width, so 44 'M's give the width of a
    // 44-character row.
    m_list1->setMinimumWidth(QFontMetrics(m_list1->font()).horizontalAdvance(QString(44, u'M')));
    for (int i = 0; i < 2; ++i) {
        m_text1[i] = new QLineEdit(this);
        m_text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Outside typed-code mode the id can only be filled by clicking a row, never typed.
        m_text1[i]->setEnabled(m_typedCodes);
        m_combo2[i] = new QComboBox(this);
        m_combo2[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
    }
    QStringList captions{tr("&Save"), tr("&Exit"), tr("&Remove")};
    // The fourth caption is what makes m_t[3] exist. It is later given a tooltip under the same
    // condition.
    if (m_typedCodes)
        captions.append(tr("&Aggiungi codice"));
    // The callback receives the caption's position, which T_Click reads as 0 Save, 1 Exit, 2
    // Remove and 3 add code.
    QHBoxLayout* buttons = ButtonRow(
        *this, captions, [this](int i) { T_Click(i); }, m_t);

    auto* layout = new QGridLayout(this);
    int row = 0;
    // Both helpers advance the shared row counter, so the order of the calls below is the order of
    // the rows on screen.
    const auto labelled = [&](const QString& label, QWidget* control) {
        layout->addWidget(PlainLabel(label, this), row, 0);
        layout->addWidget(control, row++, 1);
    };
    const auto across = [&](QWidget* control) { layout->addWidget(control, row++, 0, 1, 2); };
    labelled(tr("Hotel"), m_combo1);
    across(PlainLabel(tr("TABLE OF ROOMS"), this));
    across(m_list1);
    if (m_typedCodes) {
        // This label exists only in typed-code mode. fillList checks for null before writing to
        // it.
        m_levelOne = PlainLabel(this);
        m_levelOne->setObjectName(QStringLiteral("levelOne"));
        m_levelOne->setWordWrap(true);
        across(m_levelOne);
    }
    labelled(tr("Id"), m_text1[0]);
    labelled(tr("Description"), m_text1[1]);
    labelled(tr("Level"), m_combo2[0]);
    labelled(tr("Tamsa type of room"), m_combo2[1]);
    layout->addLayout(buttons, row++, 0, 1, 2);
    if (m_typedCodes) {
        m_text1[0]->setPlaceholderText(tr("codice del motore, fino a %1 caratteri")
                                           .arg(KestrinIni::AlpineBitsKeys::MaxRoomTypeLength));
        m_text1[1]->setMaxLength(255);
        m_t[3]->setToolTip(tr("Aggiunge il codice scritto al livello 1, con il tipo Tamsa scelto"));
        QLabel* how = PlainLabel(
            tr("AlpineBits: il motore di prenotazione non invia i suoi tipi di camera. Per un "
               "nuovo tipo scrivere il codice che il motore usa e la descrizione, scegliere il "
               "tipo Tamsa che vende e premere \"Aggiungi codice\"; i livelli successivi si "
               "salvano con \"Save\", come per ogni riga."),
            this);
        how->setObjectName(QStringLiteral("typedCodesHelp"));
        how->setWordWrap(true);
        across(how);
    }

    connect(m_combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(m_list1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    Form_Load();
}

void PRRooms::Form_Load()
{
    m_combo1->addItem(HotelChoiceEntry(m_context.settings.HotelCode));
    // With no entry chosen, nothing is loaded until the staff activate the hotel.
    m_combo1->setCurrentIndex(-1);
    // The levels are 1 to 10, and level 1 is preselected.
    for (int level = 1; level <= 10; ++level)
        m_combo2[0]->addItem(QString::number(level));
    m_combo2[0]->setCurrentIndex(0);
    // The type names are read before any row is shown, because List1_Click and the level-one text
    // look types up among these items.
    withStore([this](Session& session) {
        m_combo2[1]->clear();
        m_combo2[1]->addItems(RoomTypeEntries(session));
    });
    // Typed codes have no download to wait for: the table is shown at once.
    if (m_typedCodes) {
        // setCurrentIndex does not emit activated, so Combo1_Click is called directly to show the
        // rows at once.
        m_combo1->setCurrentIndex(0);
        Combo1_Click();
    }
    CentreOnScreen(*this);
}

void PRRooms::Combo1_Click()
{
    // Text that names no hotel, such as the empty text at index -1, loads nothing.
    if (!HotelChoiceNamesHotel(m_combo1->currentText()))
        return;
    withStore([this](Session& session) { fillList(session); });
}

void PRRooms::fillList(Session& session)
{
    // The list is cleared before m_entries is replaced so that row i of the list stays entry i.
    m_list1->clear();
    m_entries = LoadRoomsList(session);
    for (const RoomsListEntry& entry : m_entries)
        m_list1->addItem(entry.line);
    if (m_levelOne)
        m_levelOne->setText(tr("Camere libere offerte al motore per codice (livello 1):") + u'\n' +
                            LevelOneLines(m_entries, roomTypeEntries()).join(u'\n'));
}

// The texts are copied in combo order, so an index found in this list is also a valid index into
// the combo.
QStringList PRRooms::roomTypeEntries() const
{
    QStringList types;
    for (int i = 0; i < m_combo2[1]->count(); ++i)
        types.append(m_combo2[1]->itemText(i));
    return types;
}

void PRRooms::List1_Click()
{
    const int row = m_list1->currentRow();
    // A row out of range, or a blank line in the table, leaves the controls untouched.
    if (row < 0 || row >= m_entries.size() || m_entries[row].line.trimmed().isEmpty())
        return;
    const RoomsListEntry& entry = m_entries[row];
    m_text1[0]->setText(entry.RoomsId.trimmed());
    // The description is replaced only when the lookup returns a non-null string, so an unknown id
    // keeps whatever the field held.
    withStore([&](Session& session) {
        const QString description = RoomDescription(session, m_text1[0]->text());
        if (!description.isNull())
            m_text1[1]->setText(description);
    });
    // A level not among 1 to 10 is not found (-1) and leaves the level combo where it was.
    const int level = m_combo2[0]->findText(QString::number(entry.RoomsLevel));
    if (level >= 0)
        m_combo2[0]->setCurrentIndex(level);
    const int type = LastRoomTypeEntry(roomTypeEntries(), entry.TamsaRooms);
    if (type >= 0)
        m_combo2[1]->setCurrentIndex(type);
}

void PRRooms::T_Click(int index)
{
    // Exit closes the dialog without touching the store.
    if (index == 1) {
        accept();
        return;
    }
    if (index == 3) {
        addTypedCode();
        return;
    }
    const QString roomsId = m_text1[0]->text();
    // The level is read back from the combo's text, so "3" gives 3.
    const int level = int(NumericValue(m_combo2[0]->currentText()));
    withStore([&](Session& session) {
        // In typed-code mode both Save and Remove go through typedCodeRow so that they use the
        // code's stored spelling. The list is refilled in the same session afterwards, even after
        // a warning.
        if (m_typedCodes)
            typedCodeRow(session, index, level);
        else if (index == 0)
            SaveRoomsRow(session, roomsId, m_text1[1]->text(), level, m_combo2[1]->currentText());
        else
            RemoveRoomsRow(session, roomsId, level);
        fillList(session);
    });
}

void PRRooms::addTypedCode()
{
    const TypedRoomType typed{m_context.settings.HotelCode, m_text1[0]->text(), m_text1[1]->text(),
                              m_combo2[1]->currentText()};
    withStore([&](Session& session) {
        // A returned message means the code was refused. The staff are warned and the list is not
        // refilled.
        if (const auto refused = AddTypedRoomType(session, typed)) {
            m_questions.warn(*refused, windowTitle());
            return;
        }
        m_combo2[0]->setCurrentIndex(0); // the level it was added at
        fillList(session);
    });
}

void PRRooms::typedCodeRow(Session& session, int index, int level)
{
    // The typed text is trimmed and looked up. StoredRoomType yields the code as the table holds
    // it, or nothing.
    const QString typed = m_text1[0]->text().trimmed();
    const auto stored = StoredRoomType(session, typed);
    // For example, Remove of code "DZ" at level 4 with no such row warns with "DZ" and 4 instead
    // of failing silently.
    if (index == 2) {
        if (!stored || !RemoveRoomsRow(session, *stored, level))
            m_questions.warn(
                tr("Nessuna riga del codice \"%1\" al livello %2: nulla è stato tolto.")
                    .arg(typed)
                    .arg(level),
                windowTitle());
        return;
    }
    // Save of an unknown code gives a different hint depending on whether anything was typed at
    // all.
    if (!stored) {
        m_questions.warn(typed.isEmpty()
                             ? tr("Scegliere un codice nell'elenco, o scriverne uno nuovo e "
                                  "premere \"Aggiungi codice\".")
                             : tr("Il codice \"%1\" non è nella tabella: per aggiungerlo premere "
                                  "\"Aggiungi codice\".")
                                   .arg(typed),
                         windowTitle());
        return;
    }
    // The row is saved under the stored spelling rather than the typed one.
    SaveRoomsRow(session, *stored, m_text1[1]->text(), level, m_combo2[1]->currentText());
}

void PRRooms::withStore(const std::function<void(Session&)>& work)
{
    // Every store access of this dialog passes through here, with the window title used for any
    // message.
    RunOnStore(m_context.storeConfig(), m_questions, windowTitle(), work);
}

} // namespace kestrin
