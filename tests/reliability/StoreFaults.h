#pragma once

#include "store/StoreConfig.h"
#include "store/TableRef.h"

#include <QList>
#include <QString>

namespace kestrin::test {

// A failure the store is made to raise, on the backend of the test's store, until the object
// is destroyed:
// - Write: at every insert, update or delete of one table (triggers made in the store);
// - Commit: at the commit of every unit of work that wrote that table (SQLite: hooks on the
//   connections this process has open on the store; PostgreSQL: a deferred constraint trigger).
class StoreFault
{
public:
    enum class When
    {
        Write,
        Commit,
    };

    StoreFault(StoreConfig store, TableRef table, When when);
    ~StoreFault();
    StoreFault(const StoreFault&) = delete;
    StoreFault& operator=(const StoreFault&) = delete;

private:
    void run(const QStringList& statements);
    void hookSqliteCommits(bool on);

    StoreConfig m_store;
    TableRef m_table;
    When m_when;
    QString m_tableSql;
    QList<void*> m_hooked; // SQLite connections with our hooks
    struct Watch;
    QList<Watch*> m_watches;
};

} // namespace kestrin::test
