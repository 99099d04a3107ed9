#pragma once

#include "store/StoreConfig.h"

#include <QList>
#include <QString>

namespace kestrin {

// One table carried from one store to another, with the rows counted on both sides.
struct MigratedTable
{
    QString database;
    QString table;
    qint64 sourceRows = 0;
    qint64 targetRows = 0;
};

// Copies every logical database of one store into another: databases, tables with the same
// fields and kinds, and rows in table order. All in one unit of work on the target, checked by
// counting the rows of every table on both sides before it is committed: either everything
// arrives or nothing does. Refuses, before writing anything, when a target table already holds
// rows. Throws StoreError.
QList<MigratedTable> migrateStore(const StoreConfig& source, const StoreConfig& target);

} // namespace kestrin
