/*
 * Converts a caller's value into what a column holds, before the driver's toStorage. Text into
 * text fields, and int or long long into whole-number fields, take a fast path. Other values are
 * converted according to the column's field type, and text width is checked. criterionValue reuses
 * this path, except that for text columns it cuts long text instead of refusing it.
 */
#include "store/StoreValues.h"

#include "base/Money.h"
#include "store/StoreDriver.h"
#include "store/StoreError.h"
#include "store/TableShape.h"

#include <QCoreApplication>
#include <cmath>
#include <optional>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreValues)
};

bool holdsInteger(const QVariant& value)
{
    // Only these integer types count here. Char and UChar are accepted separately in wholeNumber.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool holdsFloatingPoint(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

std::optional<qint64> wholeNumber(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Money>()) {
        // Whole numbers take amounts rounded half to even, as the books' engine did.
        return qint64(std::nearbyint(value.value<Money>().toDouble()));
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (holdsInteger(value) || value.typeId() == QMetaType::Char ||
        value.typeId() == QMetaType::UChar)
        return value.toLongLong();
    if (holdsFloatingPoint(value))
        return qint64(std::nearbyint(value.toDouble()));
    // Any other value goes through its text: " 42 " trims to 42. Text that is not a whole number
    // is tried as an amount and rounded the same way. Anything else gives nothing, and the caller
    // throws.
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    if (const auto amount = Money::parse(text))
        return qint64(std::nearbyint(amount->toDouble()));
    return std::nullopt;
}

std::optional<Money> amount(const QVariant& value)
{
    // A Money value is kept as it is, numbers are converted, and anything else is parsed from its
    // text; a failed parse gives nothing.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    if (holdsFloatingPoint(value))
        return Money::fromDouble(value.toDouble());
    if (holdsInteger(value))
        return Money::fromWhole(value.toLongLong());
    if (value.typeId() == QMetaType::Bool)
        return Money::fromWhole(value.toBool() ? 1 : 0);
    return Money::parse(value.toString());
}

// A text longer than its field fails.
void checkWidth(const TableShape& table, const Column& column, const QString& text)
{
    // Only Text fields with a positive size are checked, and Memo never is. With a size of 10, an
    // 11-character text throws.
    if (column.type == FieldType::Text && column.size > 0 && text.size() > column.size)
        throw StoreError(Texts::tr("Il testo \"%1\" è più lungo dei %2 caratteri "
                                   "del campo %3 di %4")
                             .arg(text)
                             .arg(column.size)
                             .arg(column.name, table.name));
}

bool isWhole(const Column& column)
{
    // Boolean counts as a whole number and is stored as 1 or 0 through wholeNumber.
    return column.type == FieldType::Boolean || column.type == FieldType::Byte ||
           column.type == FieldType::Integer || column.type == FieldType::Long;
}

} // namespace

bool isText(const Column& column)
{
    return column.type == FieldType::Text || column.type == FieldType::Memo;
}

QVariant storableValue(const StoreDriver& driver, const TableShape& table, const Column& column,
                       const QVariant& value)
{
    // Texts into text fields and whole numbers into whole-number fields are by far the most
    // written: taken as they are, with the width checked, and no conversion made.
    if (value.typeId() == QMetaType::QString && isText(column)) {
        // The string is read in place, without a copy. A null string becomes a null value rather
        // than text.
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.isNull())
            return QVariant();
        checkWidth(table, column, text);
        return value;
    }
    if (isWhole(column) &&
        (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)) {
        // Only Int and LongLong take this path. The value is widened to qint64 and handed to the
        // driver with no other conversion; other integer types go through wholeNumber below.
        const qint64 n = value.typeId() == QMetaType::Int
                             ? *static_cast<const int*>(value.constData())
                             : *static_cast<const qint64*>(value.constData());
        return driver.toStorage(QVariant(n), column);
    }
    // A null of any type except Money becomes null. A null Money goes on to the conversions below.
    if (value.isNull() && value.metaType() != QMetaType::fromType<Money>())
        return QVariant();
    // The lambda builds the error but does not throw it; each case throws it where the conversion
    // fails.
    auto fail = [&]() {
        return StoreError(Texts::tr("Il valore \"%1\" non è adatto al campo %2 di %3")
                              .arg(value.toString(), column.name, table.name));
    };
    QVariant canonical;
    switch (column.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        // Money put into text uses its short form, and that text is width-checked like any other.
        const QString text = value.metaType() == QMetaType::fromType<Money>()
                                 ? value.value<Money>().toShortString()
                                 : value.toString();
        checkWidth(table, column, text);
        canonical = text;
        break;
    }
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        const auto n = wholeNumber(value);
        if (!n)
            throw fail();
        canonical = *n;
        break;
    }
    case FieldType::Currency: {
        const auto m = amount(value);
        if (!m)
            throw fail();
        canonical = QVariant::fromValue(*m);
        break;
    }
    case FieldType::Single:
    case FieldType::Double: {
        if (value.metaType() == QMetaType::fromType<Money>()) {
            canonical = value.value<Money>().toDouble();
            break;
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw fail();
        canonical = d;
        break;
    }
    case FieldType::Date:
        // Dates are passed on unchanged, and the driver alone converts them.
        canonical = value;
        break;
    }
    return driver.toStorage(canonical, column);
}

QVariant criterionValue(const StoreDriver& driver, const TableShape& table, const Column& column,
                        const QVariant& value)
{
    // Non-text columns and nulls behave exactly as in storableValue, so they can throw.
    if (!isText(column) || value.isNull())
        return storableValue(driver, table, column, value);
    // A value longer than its field is looked for as it was stored: cut to the field's width.
    QString text = value.metaType() == QMetaType::fromType<Money>()
                       ? value.value<Money>().toShortString()
                       : value.toString();
    // With a field of 10, a 12-character search text keeps its first 10 characters and raises no
    // width error. Memo text is kept whole.
    if (column.type == FieldType::Text && column.size > 0)
        text.truncate(column.size);
    return text;
}

} // namespace kestrin
