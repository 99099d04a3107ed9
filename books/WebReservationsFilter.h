#pragma once

#include "books/WebReservation.h"

#include <QDate>
#include <QList>
#include <QSortFilterProxyModel>

namespace kestrin {

// The reservations list as the staff narrow it: stays that overlap a range of days, and one
// state (or a mark: confirmation pending, overbooked). Sorts every column by its value.
class WebReservationsFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum class StateChoice
    {
        Any,
        Waiting,
        Registered,
        Declined,
        Cancelled,
        Changed,
        Refused,
        NotRead,
        Requested,
        ConfirmationPending,
        Overbooked,
    };

    explicit WebReservationsFilter(QObject* parent = nullptr);

    // The choices in the order the staff see them, and their words.
    static QList<StateChoice> stateChoices();
    static QString stateChoiceLabel(StateChoice choice);

    // Keeps the stays that have a night or their arrival within [from, to]; an invalid date
    // leaves that side open.
    void setDateRange(const QDate& from, const QDate& to);
    void setStateChoice(StateChoice choice);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool datesAccepted(int sourceRow, const QModelIndex& sourceParent) const;
    bool stateAccepted(int sourceRow, const QModelIndex& sourceParent) const;

    QDate m_from;
    QDate m_to;
    StateChoice m_choice = StateChoice::Any;
};

} // namespace kestrin
