/*
 * Gathers name and value pairs for one write, in the order they are added; set returns the object,
 * so calls chain as Fields().set(a, x).set(b, y).
 */
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace kestrin {

// Field values to write, in the order given.
class Fields
{
public:
    Fields() = default;
    Fields(std::initializer_list<std::pair<QString, QVariant>> values) : m_values(values) {}

    void reserve(qsizetype count) { m_values.reserve(count); }
    Fields& set(const QString& name, const QVariant& value)
    {
        // Nothing checks whether the name is already present, so setting it again adds a second
        // pair.
        m_values.append({name, value});
        return *this;
    }
    const QList<std::pair<QString, QVariant>>& values() const { return m_values; }
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QList<std::pair<QString, QVariant>> m_values;
};

} // namespace kestrin
