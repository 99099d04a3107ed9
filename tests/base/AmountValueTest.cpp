#include "base/AmountValue.h"

#include "base/FormatAmount.h"
#include "base/Money.h"
#include "books/RoomAssignments.h"

#include <gtest/gtest.h>

using namespace kestrin;

namespace {

// An amount as the booking engine writes it and the exact amount it stands for.
struct WrittenAmount
{
    const char* answer;
    const char* exact;
};

void PrintTo(const WrittenAmount& c, std::ostream* os)
{
    *os << c.answer;
}

Money exactOf(const WrittenAmount& c)
{
    return *Money::parse(QString::fromUtf8(c.exact));
}

Money toCents(const Money& amount)
{
    const qint64 units = amount.units();
    const qint64 sign = units < 0 ? -1 : 1;
    return Money::fromUnits(sign * ((sign * units + 50) / 100 * 100));
}

class AmountRoundTrip : public ::testing::TestWithParam<WrittenAmount>
{
};

// Every form in which the program writes an amount as text reads back as that amount.
TEST_P(AmountRoundTrip, EveryWrittenFormReadsBackAsItsAmount)
{
    const Money exact = exactOf(GetParam());
    const QString answer = QString::fromUtf8(GetParam().answer);

    EXPECT_EQ(AnswerAmount(answer), exact);
    // A night's price is kept as mode 5 text ("1234,5678") and read to the fourth decimal.
    EXPECT_EQ(AmountValue(FormatAmount(answer, 5)), exact);
    // A total is kept as mode 2 text of the amount ("1.234,57"): read back to the cent.
    EXPECT_EQ(AmountValue(FormatAmount(exact, 2)), toCents(exact));
    // A room's price travels as the amount itself; its text shows it with a decimal comma.
    RoomAssignments rooms;
    rooms.setPrice(1, exact);
    EXPECT_EQ(rooms.priceAmount(1), exact);
    EXPECT_EQ(AmountValue(rooms.price(1)), exact);
    // Text written into the cell instead is read as the hotel's form.
    rooms.setCell(1, RoomAssignments::Price, FormatAmount(exact, 2));
    EXPECT_EQ(rooms.priceAmount(1), toCents(exact));
}

const WrittenAmount Amounts[] = {
    {"115", "115"},       {"115.5", "115.5"},         {"115.50", "115.5"},
    {"0.5", "0.5"},       {"1234.5678", "1234.5678"}, {"99999999.9999", "99999999.9999"},
    {"12.345", "12.345"}, {"1,234.5", "1234.5"},      {" 80.10 ", "80.1"},
    {"0.00", "0"},        {"0.005", "0.005"},         {"1000000", "1000000"},
};

INSTANTIATE_TEST_SUITE_P(AnswerForms, AmountRoundTrip, ::testing::ValuesIn(Amounts));

TEST(AnswerAmount, RefusesWhatIsNoAmount)
{
    for (const char* text : {"1,2,3", "1.2.3", ",123", "12,34.5", "1.234,5", "EUR 5", "-", "5-"})
        EXPECT_THROW(AnswerAmount(QString::fromUtf8(text)), AmountConversionError) << text;
    EXPECT_EQ(AnswerAmount(QStringLiteral("-12,345.5")).units(), -123455000);
    EXPECT_EQ(AnswerAmount(QStringLiteral(" ")).units(), 0);
}

TEST(AmountValue, ReadsTheHotelsFormAndRefusesWhatIsNoAmount)
{
    struct Case
    {
        const char* text;
        std::optional<qint64> units; // nothing: a conversion error
    };
    const Case cases[] = {
        {"1.234,50", 12345000},
        {"110.50", 1105000},
        {"-15,00", -150000},
        {"", 0},
        {"  ", 0},
        {"1234,5678", 12345678},
        {"12.5", 1250000}, // a point groups
        {"1,2,3", {}},
        {"-", {}},
        {"1,5.0", {}},
        {"EUR 5", {}},
        {"1.234.567,891", 12345678910},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.units)
            EXPECT_EQ(AmountValue(text).units(), *c.units) << c.text;
        else
            EXPECT_THROW(AmountValue(text), AmountConversionError) << c.text;
    }
}

} // namespace
