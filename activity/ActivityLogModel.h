#pragma once

#include "activity/ActivityLog.h"

#include <QAbstractTableModel>
#include <QList>

namespace kestrin {

// The activity log as a table: moment, workstation, kind, reservation, text. Free-text
// filtering is left to a QSortFilterProxyModel over every column.
class ActivityLogModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        AtColumn,
        HostColumn,
        KindColumn,
        NPrenColumn,
        DescriptionColumn,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;

    explicit ActivityLogModel(QObject* parent = nullptr);

    // Reads the entries the filter selects, oldest first.
    void load(Session& session, const ActivityFilter& filter);
    const QList<ActivityEntry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<ActivityEntry> m_entries;
};

} // namespace kestrin
