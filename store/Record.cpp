/*
 * A Record keeps a row's key next to parallel lists of field names and values. value() finds a
 * field through indexOf, and every typed getter starts from value() before turning a Money, a
 * double or any other variant into its own type. A missing field gives an invalid QVariant, which
 * the conversions turn into empty text or 0.
 */
#include "store/Record.h"

#include <cmath>

namespace kestrin {

Record::Record(qint64 rowKey, QList<QString> names, QVariantList values)
    : m_rowKey(rowKey), m_names(std::move(names)), m_values(std::move(values))
{}

int Record::indexOf(const QString& field) const
{
    // Callers nearly always spell a field as the store does: the exact look-up is the cheap one.
    if (const qsizetype exact = m_names.indexOf(field); exact >= 0)
        return int(exact);
    // Reached only when there is no exact match: a scan that ignores case and returns the first
    // match in list order.
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Record::value(const QString& field) const
{
    const int i = indexOf(field);
    return i < 0 ? QVariant() : m_values[i];
}

QString Record::text(const QString& field) const
{
    const QVariant v = value(field);
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toShortString();
    return v.isNull() ? QString() : v.toString();
}

qint64 Record::integer(const QString& field) const
{
    const QVariant v = value(field);
    if (v.metaType() == QMetaType::fromType<Money>())
        return qint64(std::llround(v.value<Money>().toDouble()));
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

double Record::number(const QString& field) const
{
    const QVariant v = value(field);
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDouble();
    return v.toDouble();
}

Money Record::money(const QString& field) const
{
    const QVariant v = value(field);
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Money::fromDouble(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return Money::parse(v.toString()).value_or(Money());
    // A null or missing field reads through toLongLong as 0, which gives Money::fromWhole(0).
    return Money::fromWhole(v.toLongLong());
}

} // namespace kestrin
