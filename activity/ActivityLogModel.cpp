/*
 * Presents activity entries to views as a read-only five-column table. load replaces all rows at
 * once with what ReadActivity returns. data formats each column for display and gives the moment
 * column a QDateTime under SortRole, so sorting on it is chronological.
 */
#include "activity/ActivityLogModel.h"

namespace kestrin {

ActivityLogModel::ActivityLogModel(QObject* parent) : QAbstractTableModel(parent)
{}

void ActivityLogModel::load(Session& session, const ActivityFilter& filter)
{
    // The entries are read before beginResetModel, so a read that throws leaves the rows and views
    // as they were and no reset is left open.
    QList<ActivityEntry> entries = ReadActivity(session, filter);
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int ActivityLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int ActivityLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ActivityLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const ActivityEntry& entry = m_entries.at(index.row());
    // The moment sorts by its QDateTime because the dd/MM/yyyy text would sort by day of month
    // first. Every other column sorts by its display text, and tooltips repeat that text.
    if (role == SortRole && index.column() == AtColumn)
        return entry.at;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != SortRole)
        return {};
    switch (index.column()) {
    case AtColumn:
        return entry.at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case HostColumn:
        return entry.host;
    case KindColumn:
        return activity::kindLabel(entry.kind);
    case NPrenColumn:
        return entry.NPren.trimmed();
    case DescriptionColumn:
        return entry.description;
    default:
        return {};
    }
}

QVariant ActivityLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The captions must follow the Column enum order, and a section past the end gets an empty
    // caption.
    const QStringList captions{tr("Data e ora"), tr("Postazione"), tr("Tipo"), tr("Prenotazione"),
                               tr("Descrizione")};
    return captions.value(section);
}

} // namespace kestrin
