#include "store/Transaction.h"

#include "store/Session.h"
#include "store/StoreError.h"

namespace kestrin {

namespace {
// Steps are named by their depth: a step is always the innermost one open when it ends, which
// is the one its name finds. The few names repeat, so that their statements are prepared once.
QString savepointName(qsizetype depth)
{
    static const QStringList names = [] {
        QStringList made;
        for (int i = 0; i < 8; ++i)
            made.append(QStringLiteral("kestrin_step_%1").arg(i));
        return made;
    }();
    return depth < names.size() ? names[depth] : QStringLiteral("kestrin_step_%1").arg(depth);
}
} // namespace

Transaction::Transaction(Session& session, Durability durability) : m_session(session)
{
    if (m_session.inTransaction()) {
        m_nested = true;
        m_name = savepointName(m_session.savepointDepth());
        m_session.savepoint(m_name);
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
        m_session.releaseSavepoint(m_name);
    else
        m_session.commit();
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_nested) {
        m_session.rollbackToSavepoint(m_name);
        m_session.releaseSavepoint(m_name);
    } else {
        m_session.rollback();
    }
}

} // namespace kestrin
