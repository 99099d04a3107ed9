/*
 * Lays record rows out as fixed-width text lines for a list box. The layout runs up to the first
 * column with an empty caption. Each cell is formatted by the type of its value and padded to the
 * column's width. Columns whose total is "N" are summed into a totals line.
 */
#include "mapping/ListColumns.h"

#include "base/BooksDate.h"
#include "base/FormatAmount.h"
#include "base/Money.h"
#include "store/Session.h"

namespace kestrin {

namespace {

int columnCount(const ListColumns& columns)
{
    int count = 0;
    // Counting stops at the first empty caption, so any column after it is ignored even if it has
    // a caption.
    while (count < int(columns.size()) && !columns[count].caption.isEmpty())
        ++count;
    return count;
}

QString fitted(const QString& value, const ListColumn& column)
{
    // A value as wide as its column or wider is returned unpadded; only amounts can be wider,
    // since other values are cut in cellText.
    if (value.size() >= column.width)
        return value;
    return column.alignment == u"L" ? value.leftJustified(column.width)
                                    : value.rightJustified(column.width);
}

QString cellText(const Record& row, const ListColumn& column)
{
    const QVariant raw = row.value(column.field);
    // Money values skip the cut below, so a long amount can make its line wider than the layout.
    if (raw.metaType() == QMetaType::fromType<Money>())
        return FormatAmount(raw.value<Money>(), 2);
    // A width of 0 or 1 gives an empty cell text, as qMax keeps the cut length from going below
    // zero.
    QString value = row.text(column.field).left(qMax(0, column.width - 1));
    // The "Data" prefix is matched regardless of case.
    if (column.field.startsWith(u"Data", Qt::CaseInsensitive))
        value = toStaffDate(value);
    return value;
}

QString totalsLine(const QList<Money>& totals, const ListColumns& columns, int count)
{
    QString line;
    for (int i = 0; i < count; ++i) {
        // A total of zero is shown as a blank rather than as an amount.
        const QString value =
            totals[i] == Money() ? QStringLiteral(" ") : FormatAmount(totals[i], 2);
        line += value.rightJustified(columns[i].width) + u' ';
    }
    return line;
}

} // namespace

void ResetListColumns(ListColumns& columns)
{
    columns.fill(ListColumn{});
}

FormattedList FormatListLine(const QList<Record>& rows, const ListColumns& columns, int maxRows)
{
    const int count = columnCount(columns);
    FormattedList result;
    for (int i = 0; i < count; ++i)
        result.header +=
            columns[i].caption.left(columns[i].width).leftJustified(columns[i].width) + u' ';

    QList<Money> totals(count);
    for (const Record& row : rows) {
        // Rows after the limit are not read at all, so they add nothing to the totals.
        if (result.lines.size() >= maxRows)
            break;
        QString line;
        for (int i = 0; i < count; ++i) {
            line += fitted(cellText(row, columns[i]), columns[i]) + u' ';
            if (columns[i].total == u"N")
                totals[i] += row.money(columns[i].field);
        }
        // Duplicates are found by comparing whole formatted lines, after the row's amounts were
        // already added.
        if (!result.lines.contains(line))
            result.lines.append(line);
        // Rebuilt after each row, so totals stay empty only when there are no rows.
        result.totals = totalsLine(totals, columns, count);
    }
    return result;
}

FormattedList FormatListLine(Session& session, const TableRef& table, const Criteria& criteria,
                             const OrderBy& order, const ListColumns& columns, int maxRows)
{
    return FormatListLine(session.findAll(table, criteria, order), columns, maxRows);
}

} // namespace kestrin
