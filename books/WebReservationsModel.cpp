/*
 * Holds the web reservations as a flat table, with one row per reservation and one column per
 * Column value. data() answers several roles from the same row: the display text, a tooltip on the
 * state column, a typed sort key, and the state and marks that the filter reads. load and
 * setReservations replace the whole list inside a model reset, so views and proxies drop every
 * index they held.
 */
#include "books/WebReservationsModel.h"

#include "base/AmountValue.h"
#include "base/FormatAmount.h"
#include "base/Money.h"

#include <limits>

namespace kestrin {

namespace {

QString staffDate(const QDate& date)
{
    // Day first, as the staff read dates.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The total as a number for sorting; a text that is no amount sorts first.
qint64 totalUnits(const QString& total)
{
    try {
        // A total that fails to parse gets the smallest qint64, so in ascending order those rows
        // come before every real amount.
        return AmountValue(total).units();
    } catch (const AmountConversionError&) {
        return std::numeric_limits<qint64>::min();
    }
}

} // namespace

WebReservationsModel::WebReservationsModel(QObject* parent) : QAbstractTableModel(parent)
{}

void WebReservationsModel::load(Session& session)
{
    setReservations(ReadWebReservations(session));
}

void WebReservationsModel::setReservations(QList<WebReservation> reservations)
{
    // The reset brackets the swap, so attached proxies and views fetch every row again instead of
    // keeping stale indexes.
    beginResetModel();
    m_reservations = std::move(reservations);
    endResetModel();
}

int WebReservationsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : int(m_reservations.size());
}

int WebReservationsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WebReservationsModel::data(const QModelIndex& index, int role) const
{
    // A row past the end of the list returns an empty variant instead of reading out of range.
    if (!index.isValid() || index.row() >= m_reservations.size())
        return {};
    const WebReservation& r = m_reservations.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return display(r, index.column());
    case Qt::ToolTipRole:
        if (index.column() == StateColumn) {
            // The tooltip stacks the state text, then the problem, then the changes, each on its
            // own line. Empty parts are left out.
            QString tip = r.stateText;
            if (!r.problem.isEmpty())
                tip += u'\n' + r.problem;
            if (!r.changes.isEmpty())
                tip += u'\n' + r.changes;
            return tip;
        }
        return {};
    case SortRole:
        return sortKey(r, index.column());
    case StateRole:
        return int(r.state);
    case OverbookedRole:
        return r.overbooked();
    case ConfirmationPendingRole:
        return r.confirmationPending;
    default:
        return {};
    }
}

QVariant WebReservationsModel::display(const WebReservation& r, int column) const
{
    switch (column) {
    case NPrenColumn:
        return r.NPren;
    case StateColumn:
        return r.stateText;
    case ArrivalColumn:
        return staffDate(r.arrival);
    case DepartureColumn:
        return staffDate(r.departure);
    case GuestColumn:
        return r.guest;
    case TotalColumn:
        return r.total;
    case CardColumn:
        // A card number of 0 or less means there is no card, and the cell stays empty.
        return r.cardNumber > 0 ? QString::number(r.cardNumber) : QString();
    case RoomsColumn:
        return r.rooms.join(QStringLiteral(", "));
    case EngineIdColumn:
        return r.NPren1;
    default:
        return {};
    }
}

QVariant WebReservationsModel::sortKey(const WebReservation& r, int column) const
{
    switch (column) {
    case ArrivalColumn:
        // These columns keep their types, so the proxy compares values. Card 10 sorts after card 9
        // here, while as text "10" would come first.
        return r.arrival;
    case DepartureColumn:
        return r.departure;
    case TotalColumn:
        return totalUnits(r.total);
    case CardColumn:
        return r.cardNumber;
    case StateColumn:
        return int(r.state);
    default:
        // Every other column sorts by its shown text in lower case, so the order ignores case
        // whatever the proxy's setting.
        return display(r, column).toString().toLower();
    }
}

QVariant WebReservationsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const QStringList captions{
        tr("Prenotazione web"), tr("Stato"),  tr("Arrivo"), tr("Partenza"),  tr("Ospite"),
        tr("Totale"),           tr("Scheda"), tr("Camere"), tr("ID motore"),
    };
    // value() gives an empty string for a section outside the nine captions.
    return captions.value(section);
}

} // namespace kestrin
