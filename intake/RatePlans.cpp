/*
 * Adds a Rates row for any rate-plan code the store lacks, and remembers each code it has handled
 * so that a code met again in the same run costs no query.
 */
#include "intake/RatePlans.h"

#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

namespace kestrin {

void RatePlanRegister::EnsureRatePlan(const QString& code)
{
    // A code in m_known was either found or inserted earlier, so nothing more is needed.
    if (m_known.contains(code))
        return;
    const Criteria criteria =
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).eq(fields::Sigla, code);
    // An existing row is left untouched; a new one gets a single-blank description.
    if (!m_session.findFirst(tables::Rates, criteria))
        m_session.insert(tables::Rates, Fields{{fields::NumeroHotel, tables::HotelNumber},
                                               {fields::Sigla, code},
                                               {fields::Description, QStringLiteral(" ")}});
    m_known.insert(code);
}

} // namespace kestrin
