/*
 * Tests the fixed-width list formatter, using a four-column layout over records that hold a name,
 * an arrival date, an amount and a number of nights. The expected header, line and totals strings
 * fix how FormatListLine cuts and pads values, shows dates and amounts, drops repeated lines and
 * applies the row limit. ResetListColumns is checked to blank every column, so that nothing is
 * printed. The helpers give each test the same record fields and the same columns.
 */
#include "mapping/ListColumns.h"

#include "base/Money.h"

#include <gtest/gtest.h>

using namespace kestrin;

namespace {

// The field names are the ones the layout refers to, and the values must come in the same order.
Record row(const QVariantList& values)
{
    return Record(1,
                  {QStringLiteral("Nome"), QStringLiteral("DataArrivo"), QStringLiteral("Importo"),
                   QStringLiteral("Notti")},
                  values);
}

// Starting from a reset leaves the columns after the fourth empty. Each entry gives caption,
// field, width, total flag and alignment. Only the two "N" columns get figures on the totals line.
ListColumns layout()
{
    ListColumns columns;
    ResetListColumns(columns);
    columns[0] = {QStringLiteral("Nome del cliente"), QStringLiteral("Nome"), 8,
                  QStringLiteral("S"), QStringLiteral("L")};
    columns[1] = {QStringLiteral("Arrivo"), QStringLiteral("DataArrivo"), 11, QStringLiteral("S"),
                  QStringLiteral("L")};
    columns[2] = {QStringLiteral("Importo"), QStringLiteral("Importo"), 12, QStringLiteral("N"),
                  QStringLiteral("R")};
    columns[3] = {QStringLiteral("Notti"), QStringLiteral("Notti"), 5, QStringLiteral("N"),
                  QStringLiteral("R")};
    return columns;
}

// The parse result is dereferenced without a check, so only valid amount text may be passed.
QVariant money(const char* text)
{
    return QVariant::fromValue(*Money::parse(QString::fromLatin1(text)));
}

} // namespace

TEST(ListColumnsTest, ResetEmptiesEveryColumn)
{
    ListColumns columns = layout();
    ResetListColumns(columns);
    for (const ListColumn& column : columns) {
        EXPECT_TRUE(column.caption.isEmpty());
        EXPECT_TRUE(column.field.isEmpty());
        EXPECT_EQ(column.width, 0);
        EXPECT_EQ(column.total, u"S");
        EXPECT_EQ(column.alignment, u"L");
    }
    // Once every column is empty, even a row gives no header.
    EXPECT_TRUE(FormatListLine({row({u"A"_qs, u"20261220"_qs, money("1"), 1})}, columns, 10)
                    .header.isEmpty());
}

TEST(ListColumnsTest, LinesHeaderDuplicatesAndTotals)
{
    const QList<Record> rows{
        row({u"Rossi Mario"_qs, u"20261220"_qs, money("1234.5"), 2}),
        row({u"Bianchi"_qs, u"20270102"_qs, money("80"), 1}),
        row({u"Rossi Mario"_qs, u"20261220"_qs, money("1234.5"), 2}), // same line again
    };
    // 9999 is far above the three rows, so the row limit plays no part here.
    const FormattedList list = FormatListLine(rows, layout(), 9999);

    // Captions cut to the width, every column followed by one blank.
    EXPECT_EQ(list.header.toStdString(), "Nome del Arrivo      Importo      Notti ");
    // Text cut to width - 1 and padded on its side; dates shown DD/MM/YYYY; amounts formatted.
    ASSERT_EQ(list.lines.size(), 2);
    // "Rossi Mario" is cut to 7 characters (width 8 minus 1) and padded to 8, then followed by a
    // blank. The amount 1.234,50 is 8 characters, so it gets 4 leading blanks in its 12-wide
    // column.
    EXPECT_EQ(list.lines[0].toStdString(), "Rossi M  20/12/2026      1.234,50     2 ");
    EXPECT_EQ(list.lines[1].toStdString(), "Bianchi  02/01/2027         80,00     1 ");
    // The repeated row is listed once but still counts in the totals.
    EXPECT_EQ(list.totals.toStdString(), std::string(25, ' ') + "2.549,00  5,00 ");
}

// Three rows are enough to show the limit of 2 cutting the third.
TEST(ListColumnsTest, MaxRowsAndNoRows)
{
    const QList<Record> rows{row({u"A"_qs, u"20261220"_qs, money("1"), 1}),
                             row({u"B"_qs, u"20261220"_qs, money("2"), 1}),
                             row({u"C"_qs, u"20261220"_qs, money("3"), 1})};
    EXPECT_EQ(FormatListLine(rows, layout(), 2).lines.size(), 2);
    // With no rows the header still prints, but there are no lines and no totals.
    const FormattedList none = FormatListLine({}, layout(), 10);
    EXPECT_TRUE(none.lines.isEmpty());
    EXPECT_TRUE(none.totals.isEmpty());
    EXPECT_FALSE(none.header.isEmpty());
}
