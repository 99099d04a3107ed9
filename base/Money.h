#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

namespace kestrin {

// An exact amount with four decimals, as the books keep currency: never binary floating point.
class Money
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static constexpr Money fromWhole(qint64 whole) { return Money(whole * Scale); }
    // Reads "1234.5", "-0,25", "12" (point or comma as decimal separator, no grouping).
    // Digits beyond the fourth decimal are rounded half away from zero.
    static std::optional<Money> parse(const QString& text);
    // A value beyond the range of the amount (or not a number) gives no amount.
    static std::optional<Money> fromDoubleIfInRange(double value);
    // As fromDoubleIfInRange, with 0 for a value beyond the range.
    static Money fromDouble(double value);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    // Plain decimal text with a point and four decimals, e.g. "-12.5000".
    QString toString() const;
    // Decimal text with a point and as few decimals as needed (at least none), e.g. "12.5".
    QString toShortString() const;

    // Divides by a whole number, rounding half away from zero to four decimals.
    Money dividedBy(qint64 divisor) const;

    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    constexpr Money operator*(qint64 factor) const { return Money(m_units * factor); }
    constexpr Money& operator+=(Money other)
    {
        m_units += other.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

} // namespace kestrin

Q_DECLARE_METATYPE(kestrin::Money)
