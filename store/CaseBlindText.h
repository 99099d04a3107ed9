#pragma once

#include "store/Criteria.h"

#include <QString>
#include <QVariantList>

namespace kestrin {

class StoreDriver;

// How one criterion on a text column is written so that it compares without regard to case,
// "È" and "è" alike, and an index on the column can still serve it.
//
// A backend that indexes text folded (StoreDriver::caseBlindCollation() empty) compares the
// folded column with the folded value. A backend whose indexes use a collation of its own that
// folds plain ASCII only (SQLite's NOCASE) narrows by that collation and folds the rest at run
// time, so that no index needs a function other tools do not know.
class CaseBlindText
{
public:
    enum class Shape : char
    {
        Folded = 'f',   // both sides folded; the index is on the folded column
        Plain = 'p',    // plain ASCII values: the collation alone decides
        Narrowed = 'n', // the collation narrows by the values' ASCII beginning, folding decides
    };

    explicit CaseBlindText(const StoreDriver& driver) : m_driver(driver) {}

    // For In the values of the list, otherwise the one value (for StartsWith, the prefix).
    Shape shape(Criteria::Op op, const QVariantList& values) const;
    // The condition's text for `count` values; its marks take the values binds() gives.
    QString sql(Shape shape, Criteria::Op op, const QString& field, qsizetype count) const;
    void binds(Shape shape, Criteria::Op op, const QVariantList& values, QVariantList& out) const;

private:
    QString folded(const QString& expression) const;
    QString collated(const QString& expression) const;

    const StoreDriver& m_driver;
};

} // namespace kestrin
