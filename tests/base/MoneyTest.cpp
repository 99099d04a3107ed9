/*
 * Checks Money, an amount held as a qint64 count of ten-thousandths, so 12 is 120000 units. The
 * tests cover parsing, exact sums, rounded division and behaviour at the edges of the range.
 */
#include "base/Money.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using kestrin::Money;

TEST(Money, ParsesPointAndCommaAndRoundsTheFifthDecimal)
{
    struct Case
    {
        const char* text;
        qint64 units;
    };
    // A fifth decimal rounds half up in size: 0.00005 is 1 unit, while 0.00004 is 0. A leading
    // plus and a missing integer part are accepted.
    const Case cases[] = {
        {"12", 120000}, {"12.5", 125000},   {"-0,25", -2500}, {"0.00005", 1},
        {"0.00004", 0}, {"+3.1416", 31416}, {".5", 5000},     {"1234567.8901", 12345678901},
    };
    for (const Case& c : cases) {
        const auto money = Money::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(money.has_value()) << c.text;
        EXPECT_EQ(money->units(), c.units) << c.text;
    }
    for (const char* bad : {"", "-", "1,2,3", "12a", "1.2.3"})
        EXPECT_FALSE(Money::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Money, SumsAndDividesExactly)
{
    Money sum;
    // Ten sums of 0.1 give exactly 1, because no binary fractions are involved.
    for (int i = 0; i < 10; ++i)
        sum += *Money::parse(QStringLiteral("0.1"));
    EXPECT_EQ(sum, Money::fromWhole(1));
    // Quotients round to four decimals, half away from zero: 133.33333… gives 133.3333 and
    // -0.66666… gives -0.6667. Dividing by zero gives zero.
    EXPECT_EQ(Money::fromWhole(400).dividedBy(3).toString(), QStringLiteral("133.3333"));
    EXPECT_EQ(Money::fromWhole(-2).dividedBy(3).toString(), QStringLiteral("-0.6667"));
    EXPECT_EQ(Money::fromWhole(5).dividedBy(0), Money());
    EXPECT_EQ(Money::fromUnits(125000).toShortString(), QStringLiteral("12.5"));
}

TEST(Money, ValuesBeyondItsRangeGiveNoAmountAndTheExtremesPrint)
{
    // 922337203685477.5808 is one unit beyond the largest positive amount; fromDouble turns any
    // value out of range into zero.
    const double outside[] = {1e300, -1e300, 922337203685477.5808, std::nan(""),
                              std::numeric_limits<double>::infinity()};
    for (const double value : outside)
        EXPECT_FALSE(Money::fromDoubleIfInRange(value).has_value()) << value;
    EXPECT_EQ(Money::fromDouble(1e300), Money());
    EXPECT_EQ(Money::fromDoubleIfInRange(-2.5)->units(), -25000);

    const Money lowest = Money::fromUnits(std::numeric_limits<qint64>::min());
    EXPECT_EQ(lowest.toString(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(lowest.dividedBy(2).toString(), QStringLiteral("-461168601842738.7904"));
    // Dividing the lowest amount by -1 saturates at the largest one instead of overflowing.
    EXPECT_EQ(lowest.dividedBy(-1).units(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Money::fromUnits(std::numeric_limits<qint64>::max()).dividedBy(-1).units(),
              -std::numeric_limits<qint64>::max());
}
