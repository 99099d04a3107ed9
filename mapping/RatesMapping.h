#pragma once

#include "mapping/ListColumns.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kestrin {

class Session;

// The entries of the four choices of the rate and arrangement mapping window.
// Booking-engine room types of level 1: a single blank first, then the identifier padded to 20,
// one blank, the description.
QStringList KestrinRoomEntries(Session& session);
// Rate plans: "DEFAULT" first, then the code padded to 50, one blank, the description.
QStringList KestrinRateEntries(Session& session);
// Hotel arrangements: the code padded to 6, one blank, the description.
QStringList ArrangementEntries(Session& books);
// Hotel charge items of the department "ARR": the code right-aligned in 6, one blank, the
// description.
QStringList ChargeItemEntries(Session& books);

// Camera 20, Sigla 30, Arran 7, Voce 7 (right), Descrizione 40.
ListColumns RatesListColumns();
// Every mapping row of the hotel by room and rate, laid out in those columns.
FormattedList LoadRatesList(Session& session);

// The message the staff get when the arrangement or the charge item is missing.
QString MissingValuesMessage();
QString MissingValuesTitle();

// Whether an arrangement and a charge item with a code other than 0 are chosen.
bool RatesChoiceComplete(const QString& arrangementEntry, const QString& chargeEntry);

// Writes the mapping of the chosen room and rate: edits their row or adds one. Room, rate and
// arrangement are cleaned as codes; the charge item gives its code and its description.
// The caller checks RatesChoiceComplete first.
void SaveRatesRow(Session& session, const QString& roomEntry, const QString& rateEntry,
                  const QString& arrangementEntry, const QString& chargeEntry);

// The entries to choose so that the four choices match a list line (room, rate, arrangement,
// charge item); no value where no entry matches and the choice stays as it is.
struct RatesChoices
{
    std::optional<int> room;
    std::optional<int> rate;
    std::optional<int> arrangement;
    std::optional<int> chargeItem;
};
RatesChoices ChoicesForRatesLine(const QString& line, const QStringList& rooms,
                                 const QStringList& rates, const QStringList& arrangements,
                                 const QStringList& chargeItems);

} // namespace kestrin
