#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace kestrin {

// Which rows are meant: field comparisons joined by "and". Values always travel as bound
// parameters, never as SQL text. Text fields compare without regard to case, accented letters
// too ("dbl" finds "DBL", "è" finds "È"), and a text value longer than its field is looked for
// cut to the field's width, as it was stored.
class Criteria
{
public:
    enum class Op
    {
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        StartsWith,
        In
    };
    struct Condition
    {
        QString field;
        Op op;
        QVariant value; // for In: a QVariantList
    };

    Criteria() = default;

    Criteria& eq(const QString& field, const QVariant& value)
    {
        return add(field, Op::Equal, value);
    }
    Criteria& ne(const QString& field, const QVariant& value)
    {
        return add(field, Op::NotEqual, value);
    }
    Criteria& lt(const QString& field, const QVariant& value)
    {
        return add(field, Op::Less, value);
    }
    Criteria& le(const QString& field, const QVariant& value)
    {
        return add(field, Op::LessOrEqual, value);
    }
    Criteria& gt(const QString& field, const QVariant& value)
    {
        return add(field, Op::Greater, value);
    }
    Criteria& ge(const QString& field, const QVariant& value)
    {
        return add(field, Op::GreaterOrEqual, value);
    }
    // Text fields whose value begins with the given text.
    Criteria& startsWith(const QString& field, const QString& prefix)
    {
        return add(field, Op::StartsWith, prefix);
    }
    Criteria& in(const QString& field, const QVariantList& values)
    {
        return add(field, Op::In, values);
    }

    const QList<Condition>& conditions() const { return m_conditions; }
    bool isEmpty() const { return m_conditions.isEmpty(); }

private:
    Criteria& add(const QString& field, Op op, const QVariant& value)
    {
        m_conditions.append({field, op, value});
        return *this;
    }
    QList<Condition> m_conditions;
};

// Sort order of a listing: fields in ascending order, then table order.
using OrderBy = QList<QString>;

} // namespace kestrin
