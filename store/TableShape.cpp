#include "store/TableShape.h"

#include "store/StoreError.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(TableShape)
};

} // namespace

void TableShape::add(const Column& column)
{
    byName.insert(column.name.toLower(), int(columns.size()));
    bySpelling.insert(column.name, int(columns.size()));
    columns.append(column);
}

const Column* TableShape::find(const QString& field) const
{
    // Callers nearly always spell a field as the store does: no folding of case needed then.
    if (const auto exact = bySpelling.constFind(field); exact != bySpelling.cend())
        return &columns[*exact];
    const auto it = byName.constFind(field.toLower());
    return it == byName.cend() ? nullptr : &columns[*it];
}

const Column& TableShape::column(const QString& field) const
{
    if (const Column* found = find(field))
        return *found;
    throw StoreError(
        Texts::tr("Il campo %1 non esiste nella tabella %2 di %3").arg(field, name, database));
}

} // namespace kestrin
