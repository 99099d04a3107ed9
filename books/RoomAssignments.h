#pragma once

#include "base/Money.h"

#include <QString>
#include <array>
#include <optional>

namespace kestrin {

// The rooms of the reservation under review: rows 1 to 10 are its rooms 1 to 10, columns 0 to
// 7 hold texts (row 0 and column 0 are not used). Beside column 2 each row keeps a count: the
// number of rooms of the reservation with that row's room-type description, and beside column 7
// the exact price the text stands for, when it came from the store as an amount.
class RoomAssignments
{
public:
    static constexpr int Rows = 11;
    static constexpr int Columns = 8;
    static constexpr int FirstRoom = 1;
    static constexpr int LastRoom = 10;

    enum Column
    {
        BookingRoomType = 1, // booking-engine room type
        TypeDescription = 2, // description of that room type
        RoomNumber = 3,      // room given to it, or "-"
        TamsaRoomType = 4,   // room type of the books
        Arrangement = 5,     // arrangement code of the books
        Persons = 6,         // persons in the room, as text
        Price = 7            // price of the room, as text
    };

    // Every cell empty and every count 0.
    void clear();

    // Cells out of range read as empty; writing one is a programming error (asserted). Writing
    // the price text forgets the exact price beside it.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& value);
    // The price as an exact amount; column 7 shows it with a decimal comma ("115,5").
    void setPrice(int row, const Money& amount);
    // The exact price when one was set, otherwise the amount column 7 shows (AmountValue;
    // blank is 0). Throws AmountConversionError for a text that is no amount.
    Money priceAmount(int row) const;
    int roomCount(int row) const;
    void setRoomCount(int row, int count);

    QString bookingRoomType(int row) const { return cell(row, BookingRoomType); }
    QString typeDescription(int row) const { return cell(row, TypeDescription); }
    QString roomNumber(int row) const { return cell(row, RoomNumber); }
    QString tamsaRoomType(int row) const { return cell(row, TamsaRoomType); }
    QString arrangement(int row) const { return cell(row, Arrangement); }
    QString persons(int row) const { return cell(row, Persons); }
    QString price(int row) const { return cell(row, Price); }

    // A room to write into the books: a booking-engine type and a room type of the books.
    bool isRoomToRegister(int row) const;
    // Rooms 1 to 5 are the ones whose chosen room is kept out of the free-room list.
    bool isRoomTaken(const QString& roomNumber) const;

private:
    static bool inRange(int row, int column);

    std::array<std::array<QString, Columns>, Rows> m_cells;
    std::array<int, Rows> m_counts{};
    std::array<std::optional<Money>, Rows> m_prices;
};

} // namespace kestrin
