#include "intake/RatePlans.h"

#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

namespace kestrin {

void RatePlanRegister::EnsureRatePlan(const QString& code)
{
    if (m_known.contains(code))
        return;
    const Criteria criteria = Criteria()
                                  .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                                  .eq(QStringLiteral("Sigla"), code);
    if (!m_session.findFirst(tables::Rates, criteria))
        m_session.insert(tables::Rates,
                         Fields{{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                                {QStringLiteral("Sigla"), code},
                                {QStringLiteral("Description"), QStringLiteral(" ")}});
    m_known.insert(code);
}

} // namespace kestrin
