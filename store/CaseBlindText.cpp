/*
 * Writes one criterion on a text column as SQL that compares without regard to case while leaving
 * an index on the column usable, and lists the values its marks take. shape() picks Folded when
 * the driver has no case-blind collation, Plain when every value is ASCII, and Narrowed otherwise.
 * sql() and binds() must be given the same shape and op, since binds() appends one value per "?"
 * that sql() writes, in the same order.
 */
#include "store/CaseBlindText.h"

#include "store/SqlText.h"
#include "store/StoreDriver.h"

#include <QStringList>

namespace kestrin {

namespace {

// Every text that begins with a prefix lies between the prefix and the prefix followed by the
// last character there is.
QString pastEvery(const QString& prefix)
{
    // For the prefix "DB" the range runs from "DB" up to "DB" followed by U+10FFFF, the last code
    // point.
    return prefix + QString::fromUcs4(U"\U0010FFFF");
}

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The longest beginning of plain ASCII: every text folded alike begins with it in the
// collation's sense.
QString asciiBeginning(const QString& text)
{
    // "Perché" gives "Perch", everything before the first non-ASCII character.
    qsizetype n = 0;
    while (n < text.size() && text[n].unicode() < 0x80)
        ++n;
    return text.left(n);
}

} // namespace

CaseBlindText::Shape CaseBlindText::shape(Criteria::Op op, const QVariantList& values) const
{
    // The shape depends only on the driver's collation and the values, never on the operator.
    Q_UNUSED(op);
    if (m_driver.caseBlindCollation().isEmpty())
        return Shape::Folded;
    for (const QVariant& value : values) {
        if (!isAscii(value.toString()))
            return Shape::Narrowed;
    }
    return Shape::Plain;
}

QString CaseBlindText::folded(const QString& expression) const
{
    return m_driver.foldedSql(expression);
}

QString CaseBlindText::collated(const QString& expression) const
{
    return expression + QStringLiteral(" COLLATE ") + m_driver.caseBlindCollation();
}

QString CaseBlindText::sql(Shape shape, Criteria::Op op, const QString& field,
                           qsizetype count) const
{
    using Op = Criteria::Op;
    const QString mark = QStringLiteral("?");
    // An empty In list matches nothing and binds no value.
    if (op == Op::In && count == 0)
        return QStringLiteral("1 = 0");
    const QString range = QStringLiteral("%1 >= %2 AND %1 < %3");
    // A NotEqual or a list of several values cannot be narrowed by one range of an ASCII
    // beginning, so Narrowed falls back to folding both sides.
    if (shape == Shape::Folded || (shape == Shape::Narrowed && op == Op::NotEqual) ||
        (shape == Shape::Narrowed && op == Op::In)) {
        const QString f = folded(field);
        const QString m = folded(mark);
        // Two marks, bound by binds() to the prefix and to the prefix followed by U+10FFFF.
        if (op == Op::StartsWith)
            return range.arg(f, m, m);
        if (op == Op::In)
            return f + QStringLiteral(" IN (") + QStringList(count, m).join(u',') + u')';
        return f + u' ' + comparisonSql(op) + u' ' + m;
    }
    const QString c = collated(mark);
    if (shape == Shape::Plain) {
        if (op == Op::StartsWith)
            return range.arg(field, c, c);
        if (op == Op::In)
            return collated(field) + QStringLiteral(" IN (") + QStringList(count, mark).join(u',') +
                   u')';
        return field + u' ' + comparisonSql(op) + u' ' + c;
    }
    // Narrowed: the collation's range first, for the index; the folded comparison decides.
    const QString f = folded(field);
    const QString m = folded(mark);
    switch (op) {
    case Op::StartsWith:
        // Four marks, bound to the ASCII beginning, its upper bound, the whole prefix and its
        // upper bound.
        return range.arg(field, c, c) + QStringLiteral(" AND ") + range.arg(f, m, m);
    case Op::Greater:
    case Op::GreaterOrEqual:
        // For "Perché": the collation keeps rows from "Perch" up, and the folded comparison with
        // "Perché" decides.
        return field + QStringLiteral(" >= ") + c + QStringLiteral(" AND ") + f + u' ' +
               comparisonSql(op) + u' ' + m;
    case Op::Less:
    case Op::LessOrEqual:
        // The collation keeps rows below "Perch" followed by U+10FFFF, and the folded comparison
        // decides.
        return field + QStringLiteral(" < ") + c + QStringLiteral(" AND ") + f + u' ' +
               comparisonSql(op) + u' ' + m;
    default:
        // Equal and any other operator: the range of the ASCII beginning, then folded equality.
        return range.arg(field, c, c) + QStringLiteral(" AND ") + f + QStringLiteral(" = ") + m;
    }
}

void CaseBlindText::binds(Shape shape, Criteria::Op op, const QVariantList& values,
                          QVariantList& out) const
{
    using Op = Criteria::Op;
    // In, and Narrowed NotEqual, write one mark per value, so the values are bound as given.
    if (op == Op::In || (shape == Shape::Narrowed && op == Op::NotEqual)) {
        out.append(values);
        return;
    }
    QString value = values.value(0).toString();
    if (value.isNull())
        value = QStringLiteral(""); // bound as an empty text, not as no value
    const QVariant original = values.value(0);
    if (shape != Shape::Narrowed) {
        if (op == Op::StartsWith) {
            out.append(value);
            // Two values for the two marks of the prefix range.
            out.append(pastEvery(value));
        } else {
            // The original variant is bound, keeping a non-text value's type.
            out.append(original);
        }
        return;
    }
    const QString beginning = asciiBeginning(value);
    switch (op) {
    case Op::StartsWith:
        out.append({beginning, pastEvery(beginning), value, pastEvery(value)});
        break;
    case Op::Greater:
    case Op::GreaterOrEqual:
        out.append({beginning, original});
        break;
    case Op::Less:
    case Op::LessOrEqual:
        out.append({pastEvery(beginning), original});
        break;
    default:
        out.append({beginning, pastEvery(beginning), original});
    }
}

} // namespace kestrin
