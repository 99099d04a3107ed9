/*
 * Checks FormatAmount, which cleans or formats a value as text according to a mode number. Numeric
 * modes must give the same output under any default locale, and text that is no amount throws
 * AmountConversionError. The overloads taking a QVariant or a Money are checked at the end,
 * including what the QVariant overload writes back into the caller's value.
 */
#include "base/FormatAmount.h"

#include "base/Money.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace kestrin;

namespace {

struct Case
{
    const char* value;
    int mode;
    const char* expected;
};

// Each failure reports the input and mode it came from.
void expectCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmount(QString::fromUtf8(c.value), c.mode), QString::fromUtf8(c.expected))
            << "'" << c.value << "' mode " << c.mode;
}

} // namespace

TEST(FormatAmount, CleansTextInEveryMode)
{
    // Mode 0 trims, upper-cases and turns an apostrophe into an acute accent, with blank text
    // giving one space. Mode 1 keeps only digits, sign, comma and point, giving "0" when nothing
    // is left. Mode 4 gives a point decimal without grouping, and mode 5 gives a comma decimal
    // with no sign. Modes outside 0 to 5 give "0".
    expectCases({
        {"d'Angelo", 0, "D´ANGELO"},
        {"  bb plus ", 0, "BB PLUS"},
        {"", 0, " "},
        {"   ", 0, " "},
        {"café", 0, "CAFÉ"},
        {"EUR 12.50", 1, "12.50"},
        {"-1,2.3'x", 1, "-1,2.3"},
        {"abc", 1, "0"},
        {"12,50", 4, "12.50"},
        {"1.234,50 EUR", 4, "1234.50"},
        {"12.50", 5, "12,50"},
        {"-1,234.50", 5, "1234,50"},
        {"", 5, "0"},
        {"12.50", 6, "0"},
        {"12.50", -1, "0"},
    });
}

TEST(FormatAmount, FormatsAmountsWithADecimalCommaWhateverTheLocale)
{
    // The machine's locale must not matter: run the table under two that differ.
    const QLocale before;
    // setDefault changes the default locale for the whole process, which is why the earlier
    // default is restored after the loop.
    for (const char* localeName : {"en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(localeName)));
        // Mode 2 groups with points and shows two decimals after a comma. One digit after a point
        // counts as grouping, so "12.5" reads as 125. Halves round away from zero, and -0,001
        // rounds to "0,00" without a sign. The 20-digit value keeps every digit.
        expectCases({
            {"1234.50", 2, "1.234,50"},
            {"120", 2, "120,00"},
            {"-15.00", 2, "-15,00"},
            {"", 2, "0,00"},
            {"12.5", 2, "125,00"}, // one digit after the point: read as grouping
            {"1.234.567,891", 2, "1.234.567,89"},
            {"0,005", 2, "0,01"}, // halves away from zero
            {"-0,005", 2, "-0,01"},
            {"-0,001", 2, "0,00"},
            {"999999,995", 2, "1.000.000,00"},
            {"EUR 230.00", 2, "230,00"},
            {"12345678901234567890.10", 2, "12.345.678.901.234.567.890,10"},
            {",5", 2, "0,50"},
            {"007", 2, "7,00"},
            {"-15.00", 3, "1.500,00"}, // no sign, and no point rule in mode 3
            {"15,5", 3, "15,50"},
            {"'", 3, "0,00"},
        });
    }
    QLocale::setDefault(before);
}

TEST(FormatAmount, TextThatIsNoAmountIsAConversionError)
{
    // More than one comma, a sign alone or after digits, a lone point, and a comma before a point
    // all throw in mode 2. Mode 3 throws too, while mode 1 only filters characters and never reads
    // a number.
    for (const char* bad : {"1,2,3", "-", "1-2", "--5", ".", "1,2.3"}) {
        EXPECT_THROW(FormatAmount(QString::fromUtf8(bad), 2), AmountConversionError) << bad;
    }
    EXPECT_THROW(FormatAmount(QStringLiteral("1,2,3"), 3), AmountConversionError);
    EXPECT_NO_THROW(FormatAmount(QStringLiteral("1,2,3"), 1));
}

TEST(FormatAmount, ReplacesTheCallersValueAndReadsNumbers)
{
    struct ValueCase
    {
        QVariant value;
        int mode;
        QString result;
        QString valueAfter;
    };
    // The caller's value is replaced: a null becomes " ", text is trimmed but not upper-cased, and
    // numbers become comma-decimal text. For example, 1333333 units shows as "133,3333" while mode
    // 2 rounds it to "133,33".
    const ValueCase cases[] = {
        {QVariant(), 0, QStringLiteral(" "), QStringLiteral(" ")},
        {QVariant(), 2, QStringLiteral("0,00"), QStringLiteral(" ")},
        {QVariant(QStringLiteral("  d'Angelo ")), 0, QStringLiteral("D´ANGELO"),
         QStringLiteral("d'Angelo")},
        {QVariant(1234.5), 2, QStringLiteral("1.234,50"), QStringLiteral("1234,5")},
        {QVariant(-0.25), 4, QStringLiteral("0.25"), QStringLiteral("-0,25")},
        {QVariant(120), 2, QStringLiteral("120,00"), QStringLiteral("120")},
        {QVariant::fromValue(Money::fromUnits(1333333)), 2, QStringLiteral("133,33"),
         QStringLiteral("133,3333")},
    };
    for (const ValueCase& c : cases) {
        QVariant value = c.value;
        EXPECT_EQ(FormatAmount(value, c.mode), c.result) << c.value.toString().toStdString();
        EXPECT_EQ(value.toString(), c.valueAfter) << c.value.toString().toStdString();
    }
    // -125000 units is -12.5 and keeps its sign in mode 2.
    EXPECT_EQ(FormatAmount(Money::fromUnits(-125000), 2), QStringLiteral("-12,50"));
}
