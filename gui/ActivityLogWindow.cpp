/*
 * Builds the activity log dialog: a day field and a search field above a sortable table. The day
 * field drives reload, which opens a new session on the store and loads the model from that day
 * on; the search text only narrows the rows already loaded, through a case-insensitive proxy over
 * every column. A read error is shown in a message line above the table.
 */
#include "gui/ActivityLogWindow.h"

#include "activity/ActivityLogModel.h"
#include "gui/PlainText.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kestrin {

namespace {
// The earliest day of the field stands for "from the first entry".
const QDate FromTheStart(2000, 1, 1);
// The first view starts this many days before today.
constexpr int DaysShownFirst = 30;
} // namespace

ActivityLogWindow::ActivityLogWindow(StoreConfig store, const QDate& today, QWidget* parent)
    : QDialog(parent), m_store(std::move(store)), m_model(new ActivityLogModel(this)),
      m_filter(new QSortFilterProxyModel(this)), m_since(new QDateEdit(this)),
      m_text(new QLineEdit(this)), m_table(new QTableView(this)), m_message(PlainLabel(this))
{
    setObjectName(QStringLiteral("ActivityLogWindow"));
    setWindowTitle(ActivityLogWindow::tr("Registro attività"));
    m_since->setObjectName(QStringLiteral("since"));
    m_since->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_since->setCalendarPopup(true);
    // While the field holds this minimum, QDateEdit shows the special text instead of a date, and
    // reload then reads with no lower bound.
    m_since->setMinimumDate(FromTheStart);
    m_since->setSpecialValueText(ActivityLogWindow::tr("dall'inizio"));
    m_since->setDate(today.addDays(-DaysShownFirst));
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setPlaceholderText(
        ActivityLogWindow::tr("Cerca (prenotazione, ospite, postazione, testo)"));
    m_text->setClearButtonEnabled(true);
    m_message->setObjectName(QStringLiteral("message"));

    m_filter->setSourceModel(m_model);
    // -1 matches the search text against every column, not just one.
    m_filter->setFilterKeyColumn(-1);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Sorting uses the values the model gives under SortRole rather than the shown text.
    m_filter->setSortRole(ActivityLogModel::SortRole);
    m_table->setObjectName(QStringLiteral("entries"));
    m_table->setModel(m_filter);
    m_table->setSortingEnabled(true);
    // Newest entries first on opening.
    m_table->sortByColumn(ActivityLogModel::AtColumn, Qt::DescendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    ShowPlainToolTips(m_table);

    auto* reloadButton = new QPushButton(ActivityLogWindow::tr("Aggiorna"), this);
    reloadButton->setObjectName(QStringLiteral("reload"));
    // Without auto-default, Enter in the search field presses neither Aggiorna nor Chiudi.
    reloadButton->setAutoDefault(false);
    auto* close = new QPushButton(ActivityLogWindow::tr("Chiudi"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(PlainLabel(ActivityLogWindow::tr("Dal"), this));
    bar->addWidget(m_since);
    bar->addWidget(m_text, 1);
    bar->addWidget(reloadButton);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_message);
    layout->addWidget(m_table, 1);

    // A new day reads the store again, because the day bounds the query; typing only filters rows
    // already loaded.
    connect(m_since, &QDateEdit::dateChanged, this, [this] { reload(); });
    // A fixed string is matched literally, so characters such as * or . in the search are not
    // patterns.
    connect(m_text, &QLineEdit::textChanged, m_filter,
            &QSortFilterProxyModel::setFilterFixedString);
    connect(reloadButton, &QPushButton::clicked, this, [this] { reload(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(1000, 600);
    // Called last, after the connections and with the day already set, so the first read uses the
    // 30-day default once.
    reload();
}

void ActivityLogWindow::reload()
{
    ActivityFilter filter;
    // Leaving filter.from unset asks for every entry.
    if (m_since->date() != FromTheStart)
        filter.from = m_since->date();
    // Hidden before each read, so an old error does not stay after a read that works.
    m_message->clear();
    m_message->hide();
    try {
        Session session(m_store);
        m_model->load(session, filter);
    } catch (const StoreError& e) {
        m_message->setText(
            ActivityLogWindow::tr("Il registro non si può leggere: %1").arg(e.message()));
        m_message->show();
    }
    // Columns are fitted after every attempt, including one that failed.
    m_table->resizeColumnsToContents();
}

} // namespace kestrin
