#pragma once

#include "store/FieldType.h"

#include <QVariant>

namespace kestrin {

class StoreDriver;
struct TableShape;

bool isText(const Column& column);

// The value as the column holds it on the backend: converted to the column's kind, a text
// checked against the column's width. Throws StoreError when it does not fit.
QVariant storableValue(const StoreDriver& driver, const TableShape& table, const Column& column,
                       const QVariant& value);

// The value a criterion on the column compares with: a text longer than its field is looked
// for as it was stored, cut to the field's width.
QVariant criterionValue(const StoreDriver& driver, const TableShape& table, const Column& column,
                        const QVariant& value);

} // namespace kestrin
