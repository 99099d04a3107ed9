#pragma once

#include "books/WebReservation.h"

#include <QAbstractTableModel>
#include <QList>

namespace kestrin {

class Session;

// Every web reservation with its state, one row each, for the reservations window. Sorting
// and filtering go through WebReservationsFilter, which reads the roles below.
class WebReservationsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NPrenColumn,
        StateColumn,
        ArrivalColumn,
        DepartureColumn,
        GuestColumn,
        TotalColumn,
        CardColumn,
        RoomsColumn,
        EngineIdColumn,
        ColumnCount
    };
    enum Role
    {
        SortRole = Qt::UserRole, // dates as dates, numbers as numbers
        StateRole,               // WebReservationState as int
        OverbookedRole,
        ConfirmationPendingRole,
    };

    explicit WebReservationsModel(QObject* parent = nullptr);

    // Reads every reservation again from the store and the books as they stand now.
    void load(Session& session);
    void setReservations(QList<WebReservation> reservations);
    const QList<WebReservation>& reservations() const { return m_reservations; }
    const WebReservation& reservation(int row) const { return m_reservations.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant display(const WebReservation& r, int column) const;
    QVariant sortKey(const WebReservation& r, int column) const;

    QList<WebReservation> m_reservations;
};

} // namespace kestrin
