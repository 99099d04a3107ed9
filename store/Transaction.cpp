#include "store/Transaction.h"

#include "store/Session.h"
#include "store/StoreError.h"

#include <atomic>

namespace kestrin {

namespace {
QString savepointName(int id)
{
    return QStringLiteral("kestrin_step_%1").arg(id);
}
} // namespace

Transaction::Transaction(Session& session, Durability durability) : m_session(session)
{
    static std::atomic<int> counter{0};
    m_id = ++counter;
    if (m_session.inTransaction()) {
        m_nested = true;
        m_session.savepoint(savepointName(m_id));
    } else {
        m_session.begin(durability);
    }
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        rollback();
    } catch (const StoreError&) {
        // A destructor cannot report; the outer unit of work or the connection ends it.
    }
}

void Transaction::commit()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_nested)
        m_session.releaseSavepoint(savepointName(m_id));
    else
        m_session.commit();
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_nested) {
        m_session.rollbackToSavepoint(savepointName(m_id));
        m_session.releaseSavepoint(savepointName(m_id));
    } else {
        m_session.rollback();
    }
}

} // namespace kestrin
