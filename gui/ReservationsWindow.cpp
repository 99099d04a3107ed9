/*
 * Lists web reservations from the store. reload loads WebReservationsModel in a new Session.
 * MarkedReservations, a WebReservationsFilter, sits between the model and the table; it filters by
 * date range and state and colours overbooked rows. The selected row drives the two action
 * buttons, and it is mapped through the filter to a source row before the model is asked about it.
 * Details opens a non-modal, read-only text window. Offer again calls OfferForReviewAgain, reloads
 * and shows the returned message. Store failures become text in the message label or in the
 * details instead of closing the window.
 */
#include "gui/ReservationsWindow.h"

#include "books/OfferForReviewAgain.h"
#include "books/WebReservationDetails.h"
#include "books/WebReservationsFilter.h"
#include "books/WebReservationsModel.h"
#include "gui/FixedPitchFont.h"
#include "gui/PlainText.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kestrin {

namespace {

const QColor WarningColour(0xff, 0xc8, 0x78);
// The earliest day of a date field stands for "no limit".
const QDate NoLimit(2000, 1, 1);

// The list as the window shows it: an overbooked reservation stands out.
class MarkedReservations : public WebReservationsFilter
{
public:
    using WebReservationsFilter::WebReservationsFilter;

    // Only the background of rows the model flags with OverbookedRole changes; every other role
    // and row passes through to the filter.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.data(WebReservationsModel::OverbookedRole).toBool())
            return QBrush(WarningColour);
        return WebReservationsFilter::data(index, role);
    }
};

QDateEdit* dateField(QWidget* parent, const QString& name)
{
    auto* field = new QDateEdit(parent);
    field->setObjectName(name);
    field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    field->setCalendarPopup(true);
    // QDateEdit shows the special value text when the date equals its minimum, so a field set to
    // NoLimit reads "qualsiasi".
    field->setMinimumDate(NoLimit);
    field->setSpecialValueText(ReservationsWindow::tr("qualsiasi"));
    field->setDate(NoLimit);
    return field;
}

QDate limit(const QDateEdit* field)
{
    // A field left at NoLimit is passed on as a null QDate.
    return field->date() == NoLimit ? QDate() : field->date();
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With auto-default off, Enter in a date field presses no button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ReservationsWindow::ReservationsWindow(StoreConfig store, std::function<QDateTime()> now,
                                       QWidget* parent, KestrinIni ini)
    : QDialog(parent), m_store(std::move(store)), m_now(std::move(now)), m_ini(std::move(ini)),
      m_model(new WebReservationsModel(this)), m_filter(new MarkedReservations(this)),
      m_from(dateField(this, QStringLiteral("from"))), m_to(dateField(this, QStringLiteral("to"))),
      m_state(new QComboBox(this)), m_table(new QTableView(this)),
      m_detailsButton(button(this, QStringLiteral("details"), ReservationsWindow::tr("Dettagli"))),
      m_offerAgainButton(
          button(this, QStringLiteral("offerAgain"), ReservationsWindow::tr("Riproponi"))),
      m_message(PlainLabel(this))
{
    setObjectName(QStringLiteral("ReservationsWindow"));
    setWindowTitle(ReservationsWindow::tr("Prenotazioni web"));
    m_state->setObjectName(QStringLiteral("state"));
    // Each choice's enum value is stored as item data and read back in applyFilter.
    for (const auto choice : WebReservationsFilter::stateChoices())
        m_state->addItem(WebReservationsFilter::stateChoiceLabel(choice), int(choice));
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_offerAgainButton->setToolTip(ReservationsWindow::tr(
        "Propone di nuovo alla revisione una prenotazione senza camere o respinta"));

    m_filter->setSourceModel(m_model);
    m_table->setObjectName(QStringLiteral("reservations"));
    m_table->setModel(m_filter);
    m_table->setSortingEnabled(true);
    // The table starts sorted by arrival, ascending.
    m_table->sortByColumn(WebReservationsModel::ArrivalColumn, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    // Tooltips that come from reservation data are shown as plain text.
    ShowPlainToolTips(m_table);

    auto* filters = new QHBoxLayout;
    filters->addWidget(PlainLabel(ReservationsWindow::tr("Dal"), this));
    filters->addWidget(m_from);
    filters->addWidget(PlainLabel(QStringLiteral("al"), this));
    filters->addWidget(m_to);
    filters->addWidget(PlainLabel(ReservationsWindow::tr("Stato"), this));
    filters->addWidget(m_state);
    filters->addStretch(1);
    QPushButton* reloadButton =
        button(this, QStringLiteral("reload"), ReservationsWindow::tr("Aggiorna"));
    QPushButton* close = button(this, QStringLiteral("close"), ReservationsWindow::tr("Chiudi"));
    filters->addWidget(reloadButton);

    auto* actions = new QHBoxLayout;
    actions->addWidget(m_detailsButton);
    actions->addWidget(m_offerAgainButton);
    actions->addWidget(m_message, 1);
    actions->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_table, 1);
    layout->addLayout(actions);

    connect(m_from, &QDateEdit::dateChanged, this, [this] { applyFilter(); });
    connect(m_to, &QDateEdit::dateChanged, this, [this] { applyFilter(); });
    connect(m_state, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(m_table, &QTableView::doubleClicked, this, [this] { showDetails(); });
    // The selection model is taken after setModel, which replaces it; connecting earlier would
    // watch an object the table no longer uses.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });
    // A reset, or a re-sort or refilter, can change which row is selected, so the buttons are
    // re-evaluated then as well.
    connect(m_filter, &QAbstractItemModel::modelReset, this, [this] { selectionChanged(); });
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, [this] { selectionChanged(); });
    connect(m_detailsButton, &QPushButton::clicked, this, [this] { showDetails(); });
    connect(m_offerAgainButton, &QPushButton::clicked, this, [this] { offerAgain(); });
    connect(reloadButton, &QPushButton::clicked, this, [this] { reload(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(1100, 600);
    // The first load happens here, so the window opens already filled.
    reload();
}

void ReservationsWindow::reload()
{
    m_message->clear();
    try {
        Session session(m_store);
        m_model->load(session);
    } catch (const StoreError& e) {
        // On failure the table is emptied, so no rows from an older load remain next to the error.
        m_model->setReservations({});
        m_message->setText(
            ReservationsWindow::tr("Le prenotazioni non si possono leggere: %1").arg(e.message()));
    }
    m_table->resizeColumnsToContents();
    selectionChanged();
}

void ReservationsWindow::applyFilter()
{
    // Both limits and the state are applied on every change; the button states are then
    // recomputed.
    m_filter->setDateRange(limit(m_from), limit(m_to));
    m_filter->setStateChoice(WebReservationsFilter::StateChoice(m_state->currentData().toInt()));
    selectionChanged();
}

int ReservationsWindow::selectedSourceRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // The selection is in filter coordinates and is mapped to the model's row; -1 means nothing is
    // selected.
    return rows.isEmpty() ? -1 : m_filter->mapToSource(rows.first()).row();
}

std::optional<QString> ReservationsWindow::selectedNPren() const
{
    const int row = selectedSourceRow();
    return row < 0 ? std::nullopt : std::optional<QString>(m_model->reservation(row).NPren);
}

void ReservationsWindow::selectionChanged()
{
    const int row = selectedSourceRow();
    m_detailsButton->setEnabled(row >= 0);
    // Offer again is enabled only for a selected reservation that canBeOfferedAgain.
    m_offerAgainButton->setEnabled(row >= 0 && m_model->reservation(row).canBeOfferedAgain());
}

void ReservationsWindow::showDetails()
{
    const auto selected = selectedNPren();
    if (!selected)
        return;
    const QString& NPren = *selected;
    QString text;
    try {
        Session session(m_store);
        const auto details = ReadWebReservationDetails(session, NPren);
        // A reservation no longer in the store gives a message naming its number instead of
        // details.
        text = details
                   ? WebReservationDetailsText(*details)
                   : ReservationsWindow::tr("La prenotazione %1 non c'è più.").arg(NPren.trimmed());
    } catch (const StoreError& e) {
        text = ReservationsWindow::tr("La prenotazione non si può leggere: %1").arg(e.message());
    }
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("ReservationDetails"));
    // The dialog deletes itself when closed. m_details is cleared only if it still points to this
    // dialog, because a later Details click may already have replaced it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(ReservationsWindow::tr("Prenotazione web %1").arg(NPren.trimmed()));
    auto* shown = new QPlainTextEdit(text, dialog);
    shown->setObjectName(QStringLiteral("details"));
    shown->setReadOnly(true);
    shown->setFont(FixedPitchFont());
    QPushButton* close = button(dialog, QStringLiteral("close"), ReservationsWindow::tr("Chiudi"));
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(shown, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog->resize(700, 500);
    m_details = dialog;
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (m_details == dialog)
            m_details = nullptr;
    });
    // show rather than exec keeps the list usable while the details are open.
    dialog->show();
}

void ReservationsWindow::offerAgain()
{
    const auto selected = selectedNPren();
    if (!selected)
        return;
    const QString& NPren = *selected;
    QString message;
    try {
        Session session(m_store);
        // The current time is taken from m_now at the moment of the click.
        message = OfferForReviewAgain(session, NPren, m_now(), m_ini).message;
    } catch (const StoreError& e) {
        message = ReservationsWindow::tr("La prenotazione %1 non è stata riproposta: %2")
                      .arg(NPren.trimmed(), e.message());
    }
    // The list is reloaded before the message is set, because reload clears the message label.
    reload();
    m_message->setText(message);
}

} // namespace kestrin
