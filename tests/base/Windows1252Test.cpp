/*
 * Checks that fromWindows1252 and toWindows1252 undo each other on the code page's characters. It
 * also checks that toWindows1252 refuses text it cannot write and reports one of the characters
 * that made it refuse.
 */
#include "base/Windows1252.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kestrin;

TEST(Windows1252Test, ReadsTheSignsOfTheCodePageAndWritesThemBack)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"plain ASCII", QStringLiteral("plain ASCII")},
        {"\x80", QStringLiteral("\u20ac")},
        {"\x82\x84\x85\x91\x92\x93\x94",
         QStringLiteral("\u201a\u201e\u2026\u2018\u2019\u201c\u201d")},
        {"\x8a\x8c\x8e\x9a\x9c\x9e\x9f",
         QStringLiteral("\u0160\u0152\u017d\u0161\u0153\u017e\u0178")},
        {"\x96\x97\x99", QStringLiteral("\u2013\u2014\u2122")},
        // Undefined in the code page: kept as the control characters of the same number.
        {"\x81\x8d\x8f\x90\x9d", QStringLiteral("\u0081\u008d\u008f\u0090\u009d")},
        {"\xa0\xe8\xff", QStringLiteral("\u00a0\u00e8\u00ff")},
    };
    // Each case is checked both ways: the bytes to text, then the text back to exactly the same
    // bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(fromWindows1252(c.bytes), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(toWindows1252(c.text), std::optional<QByteArray>(c.bytes))
            << c.bytes.toHex().constData();
    }
}

TEST(Windows1252Test, SignsOutsideTheCodePageAreNamedNotWritten)
{
    for (const QString& text : {QStringLiteral("\u0142"), QStringLiteral("ok \u4e2d"),
                                QStringLiteral("\u0080"), QStringLiteral("\U0001F600")}) {
        // For a character outside the Basic Multilingual Plane, the reported QChar can only be one
        // UTF-16 unit of it, which contains() still finds.
        QChar unwritable;
        EXPECT_EQ(toWindows1252(text, &unwritable), std::nullopt) << text.toStdString();
        EXPECT_FALSE(unwritable.isNull());
        EXPECT_TRUE(text.contains(unwritable));
    }
}
