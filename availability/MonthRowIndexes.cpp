/*
 * Ensures two indexes, each on the hotel number plus a month field: one on DisponibilitaTipi with
 * AMT and one on Monitor with AMC.
 */
#include "availability/MonthRowIndexes.h"

#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"

namespace kestrin {

void EnsureMonthRowIndexes(Session& session)
{
    const QString& hotel = fields::NumeroHotel;
    session.ensureIndex(tables::DisponibilitaTipi, QStringLiteral("DisponibilitaTipi_Mese"),
                        {hotel, fields::AMT});
    session.ensureIndex(tables::Monitor, QStringLiteral("Monitor_Mese"), {hotel, fields::AMC});
}

} // namespace kestrin
