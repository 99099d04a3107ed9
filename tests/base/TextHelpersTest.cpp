/*
 * Checks three text helpers against tables of cases. ScanToken finds a tag from a position and
 * returns what lies between an open and a close character after it. CountOccurrences counts a part
 * only where it starts early enough before the end. MaskPassword replaces a password with eight
 * asterisks in each form a request may carry it. Each table loop reports the failing input next to
 * the mismatch.
 */
#include "base/CountOccurrences.h"
#include "base/MaskPassword.h"
#include "base/ScanToken.h"

#include <gtest/gtest.h>

using namespace kestrin;

TEST(ScanToken, CollectsBetweenTheDelimitersAfterTheTag)
{
    struct Case
    {
        const char* text;
        qsizetype pos;
        const char* tag;
        char open;
        char close;
        const char* expected;
    };
    // The position counts from 1: a tag at index 0 is still found from 1 and from 0, but from 2
    // the search moves on to the next tag. An absent tag, an absent open character or a close
    // character right after the open one all give an empty string.
    const Case cases[] = {
        {"<room><id>101</id></room>", 1, "<id>", '>', '<', "101"},
        {"<id>7</id><id>8</id>", 2, "<id>", '>', '<', "8"}, // from pos on
        {"<id>7</id><id>8</id>", 0, "<id>", '>', '<', "7"},
        {"<d><![CDATA[Camera doppia]]></d>", 1, "CDATA[", '[', ']', "Camera doppia"},
        {"<id></id>.", 1, "<id>", '>', '<', ""},
        {"<x>nothing</x>", 1, "<id>", '>', '<', ""},
        // Without its closing character the value stops one short of the end.
        {"<id>1234", 1, "<id>", '>', '<', "123"},
        {"<id>", 1, "<id>", '>', '<', ""},
        {"<id>1<", 1, "<id>", '>', '<', "1"},
        {"tag without open char", 1, "tag", '[', ']', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanToken(QString::fromUtf8(c.text), c.pos, QString::fromUtf8(c.tag),
                            QChar::fromLatin1(c.open), QChar::fromLatin1(c.close)),
                  QString::fromUtf8(c.expected))
            << c.text << " from " << c.pos;
}

TEST(ScanToken, ReadsPastThe16BitPositions)
{
    // The tag starts at index 70000 and the search at 60000, both above 65535, so positions must
    // be held in more than 16 bits.
    const QString text =
        QString(70000, u' ') + QStringLiteral("<id>4711</id>") + QString(100, u' ');
    EXPECT_EQ(ScanToken(text, 60000, QStringLiteral("<id>"), u'>', u'<'), QStringLiteral("4711"));
}

TEST(CountOccurrences, CountsOverlappingOccurrencesBeforeTheEndBound)
{
    struct Case
    {
        const char* text;
        const char* part;
        qsizetype expected;
    };
    // An occurrence counts only if it starts at most at size - part.size() - 2. For "abab" that
    // limit is 0, so only the first "ab" counts. "abab.." raises the limit to 2, so both count.
    const Case cases[] = {
        {"<a HotelReservation x/><HotelReservation y/><HotelReservation z/>", "HotelReservation ",
         3},
        {"aaaa..", "aa", 3}, // overlapping
        {"aaaa.", "aa", 2},
        {"xab", "ab", 0}, // at most one character longer than the part
        {"ab", "ab", 0},
        {"abab", "ab", 1}, // the search does not start again so close to the end
        {"abab..", "ab", 2},
        {"", "ab", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountOccurrences(QString::fromUtf8(c.text), QString::fromUtf8(c.part)),
                  c.expected)
            << c.text << " / " << c.part;
}

TEST(MaskPassword, HidesThePasswordInEveryFormARequestCarries)
{
    // The password mixes characters that XML escaping and URL encoding change: &, a blank, =, +
    // and a non-ASCII letter.
    const QString password = QStringLiteral("p&ss w=rd+è");
    struct Case
    {
        QString text;
        QString expected;
    };
    // The password is found as plain text, XML-escaped with &amp;, and percent-encoded as UTF-8
    // with the blank either as %20 or as +. A password attribute is masked whatever its value, and
    // text holding neither is left alone.
    const Case cases[] = {
        {QStringLiteral("<provider Name=\"hotel\" Pwd=\"p&ss w=rd+è\"/>"),
         QStringLiteral("<provider Name=\"hotel\" Pwd=\"********\"/>")},
        {QStringLiteral("<Request userName=\"u\" password=\"old-one\">"),
         QStringLiteral("<Request userName=\"u\" password=\"********\">")},
        {QStringLiteral("Pwd=\"p&amp;ss w=rd+è\""), QStringLiteral("Pwd=\"********\"")},
        {QStringLiteral("req=xp%26ss%20w%3Drd%2B%C3%A8y"), QStringLiteral("req=x********y")},
        {QStringLiteral("req=xp%26ss+w%3Drd%2B%C3%A8y"), QStringLiteral("req=x********y")},
        {QStringLiteral("<Filter HotelCode=\"H1\"/>"),
         QStringLiteral("<Filter HotelCode=\"H1\"/>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskPassword(c.text, password), c.expected) << c.text.toStdString();
    // An empty password masks nothing.
    EXPECT_EQ(MaskPassword(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}
