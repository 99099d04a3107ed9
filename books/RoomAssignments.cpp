/*
 * Keeps the texts of the reservation's rooms in an 11 by 8 grid, with a room count and an optional
 * exact price beside each row. The exact price and the price text are kept in step in one
 * direction only. Any write of the price text through setCell drops the exact price. setPrice
 * writes the text before storing the amount, so priceAmount gives the exact Money until the text
 * is next written.
 */
#include "books/RoomAssignments.h"

#include "base/AmountValue.h"

namespace kestrin {

void RoomAssignments::clear()
{
    for (auto& row : m_cells)
        row.fill(QString());
    m_counts.fill(0);
    m_prices.fill(std::nullopt);
}

bool RoomAssignments::inRange(int row, int column)
{
    return row >= 0 && row < Rows && column >= 0 && column < Columns;
}

QString RoomAssignments::cell(int row, int column) const
{
    return inRange(row, column) ? m_cells[row][column] : QString();
}

void RoomAssignments::setCell(int row, int column, const QString& value)
{
    Q_ASSERT(inRange(row, column));
    if (inRange(row, column)) {
        m_cells[row][column] = value;
        if (column == Price)
            m_prices[row].reset();
    }
}

void RoomAssignments::setPrice(int row, const Money& amount)
{
    // Order matters: setCell clears the exact price, so storing the amount first would lose it.
    setCell(row, Price, amount.toShortString().replace(u'.', u','));
    if (inRange(row, Price))
        m_prices[row] = amount;
}

Money RoomAssignments::priceAmount(int row) const
{
    if (row >= 0 && row < Rows && m_prices[row])
        return *m_prices[row];
    return AmountValue(price(row));
}

int RoomAssignments::roomCount(int row) const
{
    return row >= 0 && row < Rows ? m_counts[row] : 0;
}

void RoomAssignments::setRoomCount(int row, int count)
{
    Q_ASSERT(row >= 0 && row < Rows);
    if (row >= 0 && row < Rows)
        m_counts[row] = count;
}

bool RoomAssignments::isRoomToRegister(int row) const
{
    return !bookingRoomType(row).trimmed().isEmpty() && !tamsaRoomType(row).trimmed().isEmpty();
}

bool RoomAssignments::isRoomTaken(const QString& number) const
{
    // Only rooms 1 to 5 count: a room chosen for rooms 6 to 10 may be offered again.
    for (int row = FirstRoom; row <= 5; ++row) {
        // Compared as exact text, without trimming.
        if (roomNumber(row) == number)
            return true;
    }
    return false;
}

} // namespace kestrin
