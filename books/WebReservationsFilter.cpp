/*
 * Narrows and sorts the web reservations table for the staff. A source row passes only when both
 * the date test and the state test accept it. Both tests read the source model through its roles
 * (SortRole for dates, StateRole and the two mark roles), never through the shown text. The
 * setters store the range or the choice, then invalidate the filter so the proxy asks
 * filterAcceptsRow again for every row. stateOf gives the label and the state test one shared
 * mapping, so only Any and the two marks are handled by hand.
 */
#include "books/WebReservationsFilter.h"

#include "books/WebReservationsModel.h"

#include <QCoreApplication>

namespace kestrin {

using Model = WebReservationsModel;

namespace {

// The state a choice stands for; none for "every state" and for the marks.
std::optional<WebReservationState> stateOf(WebReservationsFilter::StateChoice choice)
{
    using Choice = WebReservationsFilter::StateChoice;
    // Any, ConfirmationPending and Overbooked fall to the default and get no state; callers then
    // look at the choice itself.
    switch (choice) {
    case Choice::Waiting:
        return WebReservationState::Waiting;
    case Choice::Registered:
        return WebReservationState::Registered;
    case Choice::Declined:
        return WebReservationState::Declined;
    case Choice::Cancelled:
        return WebReservationState::Cancelled;
    case Choice::Changed:
        return WebReservationState::Changed;
    case Choice::Refused:
        return WebReservationState::Refused;
    case Choice::NotRead:
        return WebReservationState::NotRead;
    case Choice::Requested:
        return WebReservationState::Requested;
    default:
        return std::nullopt;
    }
}

} // namespace

WebReservationsFilter::WebReservationsFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Sorting reads SortRole, so dates compare as dates and totals as numbers, not as the
    // dd/MM/yyyy or amount text in the cells.
    setSortRole(Model::SortRole);
    // This only matters for keys that are strings; typed keys such as dates and numbers compare by
    // value.
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

QList<WebReservationsFilter::StateChoice> WebReservationsFilter::stateChoices()
{
    // Any comes first, so the first entry of this list is the choice that accepts every row.
    return {StateChoice::Any,        StateChoice::Waiting,
            StateChoice::Registered, StateChoice::Declined,
            StateChoice::Cancelled,  StateChoice::Changed,
            StateChoice::Refused,    StateChoice::NotRead,
            StateChoice::Requested,  StateChoice::ConfirmationPending,
            StateChoice::Overbooked};
}

QString WebReservationsFilter::stateChoiceLabel(StateChoice choice)
{
    // A choice that stands for a state takes that state's own label, so the filter's words and the
    // table's words cannot differ.
    if (const auto state = stateOf(choice))
        return WebReservationStateLabel(*state);
    switch (choice) {
    case StateChoice::ConfirmationPending:
        return QCoreApplication::translate("WebReservationsFilter", "Conferma in sospeso");
    case StateChoice::Overbooked:
        return QCoreApplication::translate("WebReservationsFilter", "Sovraprenotata");
    default:
        // Reached only by Any, the one choice left once the states and the two marks are handled.
        return QCoreApplication::translate("WebReservationsFilter", "Tutte");
    }
}

void WebReservationsFilter::setDateRange(const QDate& from, const QDate& to)
{
    m_from = from;
    m_to = to;
    // Without this, rows already judged would keep their old verdict until the source model itself
    // changed.
    invalidateFilter();
}

void WebReservationsFilter::setStateChoice(StateChoice choice)
{
    m_choice = choice;
    invalidateFilter();
}

bool WebReservationsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The && stops early, so the state is read only for rows whose dates pass.
    return datesAccepted(sourceRow, sourceParent) && stateAccepted(sourceRow, sourceParent);
}

bool WebReservationsFilter::datesAccepted(int sourceRow, const QModelIndex& sourceParent) const
{
    // With both sides open every row passes, even one without a valid arrival, which the tests
    // below would hide.
    if (!m_from.isValid() && !m_to.isValid())
        return true;
    const auto date = [&](int column) {
        return sourceModel()->index(sourceRow, column, sourceParent).data(Model::SortRole).toDate();
    };
    const QDate arrival = date(Model::ArrivalColumn);
    // Once either side of the range is set, a row whose arrival is no date is hidden.
    if (!arrival.isValid())
        return false;
    // The last night; a stay without nights (or a departure that is no date) is its arrival.
    const QDate departure = date(Model::DepartureColumn);
    // Example: arrival on the 10th and departure on the 13th give a last night on the 12th. A
    // range starting on the 12th keeps the stay; a range starting on the 13th drops it, because
    // the departure day is no night.
    const QDate lastNight =
        departure.isValid() && departure > arrival ? departure.addDays(-1) : arrival;
    // An overlap test: the stay starts no later than the range ends and ends no earlier than it
    // starts.
    return (!m_to.isValid() || arrival <= m_to) && (!m_from.isValid() || lastNight >= m_from);
}

bool WebReservationsFilter::stateAccepted(int sourceRow, const QModelIndex& sourceParent) const
{
    // Column 0 is enough, because data() answers StateRole and the mark roles the same way for
    // every column of a row.
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (const auto state = stateOf(m_choice))
        return index.data(Model::StateRole).toInt() == int(*state);
    switch (m_choice) {
    case StateChoice::ConfirmationPending:
        return index.data(Model::ConfirmationPendingRole).toBool();
    case StateChoice::Overbooked:
        return index.data(Model::OverbookedRole).toBool();
    default:
        return true;
    }
}

} // namespace kestrin
