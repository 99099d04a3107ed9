#pragma once

#include <QSet>
#include <QString>

namespace kestrin {

class Session;

// Makes sure every rate-plan code met in a reservation has a row in Rates, so that the staff
// can map it; an existing row (and the description the staff gave it) is never changed.
class RatePlanRegister
{
public:
    explicit RatePlanRegister(Session& session) : m_session(session) {}

    // code: the rate plan as it is stored (already cleaned).
    void EnsureRatePlan(const QString& code);
    // Forgets what was seen, e.g. after a unit of work that added rows was undone.
    void forget() { m_known.clear(); }

private:
    Session& m_session;
    QSet<QString> m_known;
};

} // namespace kestrin
