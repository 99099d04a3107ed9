#pragma once

#include "store/FieldType.h"

#include <QHash>
#include <QList>
#include <QString>

namespace kestrin {

// A table as the store holds it: the real spelling of its name and its columns, which are
// looked up without regard to case.
struct TableShape
{
    QString database;
    QString name;
    QList<Column> columns;
    QHash<QString, int> byName;     // lower-case name -> index in columns
    QHash<QString, int> bySpelling; // name as spelled in the store -> index in columns

    void add(const Column& column);
    // nullptr when the table has no such field.
    const Column* find(const QString& field) const;
    // Throws StoreError when the table has no such field.
    const Column& column(const QString& field) const;
};

} // namespace kestrin
