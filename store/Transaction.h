#pragma once

#include "store/Durability.h"

#include <QString>

namespace kestrin {

class Session;

// All-or-nothing scope over a session: undone in the destructor unless commit() succeeded.
// Inside another open unit of work it becomes a nested step (a savepoint) that can be undone
// on its own while the outer unit goes on, and the outer unit's durability holds for it.
class Transaction
{
public:
    explicit Transaction(Session& session, Durability durability = Durability::Synced);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isNested() const { return m_nested; }

private:
    Session& m_session;
    bool m_nested = false;
    bool m_open = true;
    QString m_name; // of its savepoint, when nested
};

} // namespace kestrin
