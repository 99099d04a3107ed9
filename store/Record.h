#pragma once

#include "base/Money.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace kestrin {

// One row read from a table. Field names are matched without regard to case.
// A null or missing field reads as an empty text, 0 or a zero amount.
class Record
{
public:
    Record() = default;
    Record(qint64 rowKey, QList<QString> names, QVariantList values);

    qint64 rowKey() const { return m_rowKey; }
    bool contains(const QString& field) const { return indexOf(field) >= 0; }
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    double number(const QString& field) const;
    Money money(const QString& field) const;
    const QList<QString>& fieldNames() const { return m_names; }
    const QVariantList& values() const { return m_values; }

private:
    int indexOf(const QString& field) const;

    qint64 m_rowKey = 0;
    QList<QString> m_names;
    QVariantList m_values;
};

} // namespace kestrin
