#pragma once

#include "store/Criteria.h"
#include "store/Record.h"
#include "store/TableRef.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace kestrin {

class Session;

// One column of a list box filled from a record set.
struct ListColumn
{
    QString caption; // an empty caption ends the layout
    QString field;
    qint16 width = 0;                        // characters
    QString total = QStringLiteral("S");     // "N" adds the column up
    QString alignment = QStringLiteral("L"); // "L" left, anything else right
};

using ListColumns = std::array<ListColumn, 50>;

// Every column empty: no caption or field, width 0, no total, left-aligned.
void ResetListColumns(ListColumns& columns);

// What a list box and its header label show.
struct FormattedList
{
    QString header;
    QStringList lines;
    QString totals; // empty when no row was found
};

// Lays the rows out in fixed-width columns, each followed by one blank. A value is cut to one
// character less than its column; currency is written as an amount ("1.234,50") and never cut,
// since a cut amount would show a different sum; fields whose names begin with "Data" hold
// YYYYMMDD dates and are shown as DD/MM/YYYY. A line equal to one already listed is shown
// once (its row still counts in the totals); at most maxRows lines are listed.
FormattedList FormatListLine(const QList<Record>& rows, const ListColumns& columns, int maxRows);

// The same over the rows of a table that satisfy the criteria, in the given order.
FormattedList FormatListLine(Session& session, const TableRef& table, const Criteria& criteria,
                             const OrderBy& order, const ListColumns& columns, int maxRows);

} // namespace kestrin
