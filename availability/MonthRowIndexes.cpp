#include "availability/MonthRowIndexes.h"

#include "store/BooksTables.h"
#include "store/Session.h"

namespace kestrin {

void EnsureMonthRowIndexes(Session& session)
{
    const QString hotel = QStringLiteral("NumeroHotel");
    session.ensureIndex(tables::DisponibilitaTipi, QStringLiteral("DisponibilitaTipi_Mese"),
                        {hotel, QStringLiteral("AMT")});
    session.ensureIndex(tables::Monitor, QStringLiteral("Monitor_Mese"),
                        {hotel, QStringLiteral("AMC")});
}

} // namespace kestrin
