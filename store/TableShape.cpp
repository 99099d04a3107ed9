#include "store/TableShape.h"

#include "store/StoreError.h"

namespace kestrin {

void TableShape::add(const Column& column)
{
    byName.insert(column.name.toLower(), int(columns.size()));
    columns.append(column);
}

const Column* TableShape::find(const QString& field) const
{
    const auto it = byName.constFind(field.toLower());
    return it == byName.cend() ? nullptr : &columns[*it];
}

const Column& TableShape::column(const QString& field) const
{
    if (const Column* found = find(field))
        return *found;
    throw StoreError(QStringLiteral("The field %1 does not exist in the table %2 of %3")
                         .arg(field, name, database));
}

} // namespace kestrin
