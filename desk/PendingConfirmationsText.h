#pragma once

#include "books/ConfirmReservation.h"

#include <QList>
#include <QString>

namespace kestrin {

// The status line of the main window: "Conferme in sospeso: N".
QString PendingConfirmationsStatus(qsizetype count);

// The staff's view of the confirmations the booking engine has not taken yet, one line each:
// reservation, attempts, last attempt and its error.
QString PendingConfirmationsText(const QList<PendingConfirmation>& pending);

} // namespace kestrin
