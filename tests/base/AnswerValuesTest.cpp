/*
 * Checks the text helpers that sit between outside answers and the books. UnescapeXml decodes
 * references one level deep, and FieldText cuts text to a width without splitting a surrogate
 * pair. HarmlessText makes control and invisible format characters visible, and IntValue keeps
 * only doubles that fit an int. XmlAttribute yields attribute text that an XML reader parses back,
 * and NarrowAnswer picks the content of a Result element out of an answer. Each test is a table of
 * inputs with the exact output expected.
 */
#include "base/FieldText.h"
#include "base/HarmlessText.h"
#include "base/NumericValue.h"
#include "base/XmlAttribute.h"
#include "base/XmlText.h"
#include "web/PostRequest.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <limits>

using namespace kestrin;

namespace {

TEST(UnescapeXml, TurnsEntitiesAndCharacterReferencesIntoTheirCharacters)
{
    struct Case
    {
        const char16_t* raw;
        const char16_t* value;
    };
    // Named references and decimal or hexadecimal ones are decoded, and a code point above U+FFFF
    // becomes a surrogate pair. Unknown names, empty or signed numbers, zero, a surrogate code
    // point, anything beyond U+10FFFF and a name without its semicolon stay as written. A lone
    // ampersand before a reference does not stop that reference from decoding.
    const Case cases[] = {
        {u"D&apos;Amico &amp; Figli", u"D'Amico & Figli"},
        {u"&lt;b&gt; &quot;x&quot;", u"<b> \"x\""},
        {u"Zo&#235; Zo&#xEB; Zo&#xeb;", u"Zoë Zoë Zoë"},
        {u"&#x1F600;!", u"\U0001F600!"},
        {u"&amp;lt;", u"&lt;"}, // one level only
        {u"no references", u"no references"},
        // Not references: left as they are.
        {u"AT&T; &nbsp; & ; &#; &#x; &#-1; &#+65; &# 65; &#0; &#xD800; &#x110000;",
         u"AT&T; &nbsp; & ; &#; &#x; &#-1; &#+65; &# 65; &#0; &#xD800; &#x110000;"},
        {u"&amp", u"&amp"},
        {u"a&&amp;b", u"a&&b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnescapeXml(QString::fromUtf16(c.raw)), QString::fromUtf16(c.value))
            << QString::fromUtf16(c.raw).toStdString();
}

TEST(FieldText, NeverCutsBetweenTheHalvesOfASurrogatePair)
{
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    struct Case
    {
        QString text;
        qsizetype width;
        QString kept;
    };
    // Width counts UTF-16 units and the emoji takes two. So "abc" plus emoji cut at 4 would end
    // inside the pair and keeps only "abc", while width 5 keeps the whole pair.
    const Case cases[] = {
        {QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {QStringLiteral("abc"), 4, QStringLiteral("abc")},
        {QStringLiteral("abc") + emoji, 4, QStringLiteral("abc")},
        {QStringLiteral("abc") + emoji, 5, QStringLiteral("abc") + emoji},
        {QStringLiteral("ab") + emoji + QStringLiteral("x"), 4, QStringLiteral("ab") + emoji},
        {emoji, 1, QString()},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const Case& c : cases) {
        const QString kept = FieldText(c.text, c.width);
        EXPECT_EQ(kept, c.kept) << c.text.toStdString() << " " << c.width;
        // A lone surrogate would not survive the trip through UTF-8 unchanged, so equality shows
        // the cut text is well formed.
        EXPECT_EQ(QString::fromUtf8(kept.toUtf8()), kept); // valid UTF-16, so valid UTF-8
    }
}

TEST(HarmlessText, ShowsControlCharactersAsSymbolsAndKeepsLinesAndTabs)
{
    // ESC, BEL and CR become their Control Pictures symbols (U+241B, U+2407, U+240D), so a
    // terminal sequence prints as inert text.
    EXPECT_EQ(HarmlessText(QString::fromUtf16(u"\x1B]0;owned\x07\x1B[2Jtext\r")),
              QString::fromUtf16(u"\u241B]0;owned\u2407\u241B[2Jtext\u240D"));
    // A C1 control such as U+009B has no picture and becomes U+FFFD, while DEL becomes U+2421.
    EXPECT_EQ(HarmlessText(QString::fromUtf16(u"a\u009B31mb\u007Fc")),
              QString::fromUtf16(u"a\uFFFD31mb\u2421c"));
    // Tab, newline, accented letters, emoji and angle brackets all pass through untouched.
    const QString plain = QString::fromUtf16(u"Zoë\tD'Amico\n\U0001F600 <ok>");
    EXPECT_EQ(HarmlessText(plain), plain);
}

TEST(HarmlessText, ShowsInvisibleFormatCharactersAsReplacements)
{
    // Direction override and isolate, zero-width space and joiner, byte-order mark, soft hyphen,
    // and a tag character beyond the first plane (a surrogate pair, one character).
    EXPECT_EQ(HarmlessText(QString::fromUtf16(u"Rossi\u202Egnp.exe\u2066x\u2069")),
              QString::fromUtf16(u"Rossi\uFFFDgnp.exe\uFFFDx\uFFFD"));
    // The tag character U+E0041 is one replacement character, not two, because the pair is handled
    // as one character.
    EXPECT_EQ(HarmlessText(QString::fromUtf16(u"a\u200Bb\u200Dc\uFEFFd\u00ADe\U000E0041f")),
              QString::fromUtf16(u"a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf"));
    // A lone surrogate is no character either.
    EXPECT_EQ(HarmlessText(QString(QChar(char16_t(0xD800))) + u'x'),
              QString::fromUtf16(u"\uFFFDx"));
}

TEST(IntValue, OnlyWholeNumbersWithinIntFit)
{
    // Conversion truncates toward zero: 3.9 gives 3 and -2.5 gives -2.
    EXPECT_EQ(IntValue(3.9), 3);
    EXPECT_EQ(IntValue(-2.5), -2);
    EXPECT_EQ(IntValue(2147483647.0), std::numeric_limits<int>::max());
    // 2147483648 is one above the int maximum and -2147483649 one below the minimum; infinity and
    // NaN have no int either.
    for (const double outside :
         {1e300, -1e300, 2147483648.0, -2147483649.0, std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(IntValue(outside).has_value()) << outside;
    // The same limit holds for a number read from text.
    EXPECT_FALSE(IntValue(NumericValue(QStringLiteral("1e300"))).has_value());
}

TEST(XmlAttribute, KeepsARequestWellFormedWhateverTheValueHolds)
{
    struct Case
    {
        const char16_t* value;
        const char16_t* readBack; // as an XML reader gives the attribute back
    };
    // XML attribute normalisation turns a literal tab, newline or CR into a space, so reading them
    // back unchanged means they must be written as character references. Controls not allowed in
    // XML, and the noncharacter U+FFFF, come back as U+FFFD; U+009B is allowed and is kept.
    const Case cases[] = {
        {u"4711\x01\x1B[2J", u"4711\uFFFD\uFFFD[2J"},
        {u"a\tb\nc\rd", u"a\tb\nc\rd"},
        {u"D'Amico & <Figli> \"x\"", u"D'Amico & <Figli> \"x\""},
        {u"\uFFFF\U0001F600\u009B", u"\uFFFD\U0001F600\u009B"},
    };
    for (const Case& c : cases) {
        // XmlAttribute follows "=" directly, so its result must carry its own quotes.
        const QString request = QStringLiteral("<Filter ReservationId =") +
                                XmlAttribute(QString::fromUtf16(c.value)) + QStringLiteral(" />");
        QXmlStreamReader reader(request);
        // Stops at the first start element, whose attributes are the ones under test.
        while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        }
        ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_EQ(reader.attributes().value(QStringLiteral("ReservationId")).toString(),
                  QString::fromUtf16(c.readBack));
        // Reading to the end checks that the rest of the request parses too.
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
}

TEST(NarrowAnswer, RecognisesOnlyAnElementNamedResult)
{
    struct Case
    {
        const char* name;
        QString answer;
        bool ok;
        QString text;
    };
    const QString reservations =
        QStringLiteral("<?xml version=\"1.0\"?><R><!-- Result> --><Comments>Result> ok</Comments>"
                       "<![CDATA[Result>]]></R>");
    // A Result element, with or without a prefix or attributes, gives its content and ok.
    // "Result>" that appears only in a comment, text or CDATA is no element: the whole answer
    // comes back with ok, as it does for text that is not XML. A closing tag met before any Result
    // element gives ok false and empty text.
    const QList<Case> cases{
        {"flat result", QStringLiteral("<Response><Result>OK</Result></Response>"), true,
         QStringLiteral("OK")},
        {"result with a prefix and attributes",
         QStringLiteral(
             "<a:Response xmlns:a=\"u\"><a:Result code=\"1\">OK</a:Result></a:Response>"),
         true, QStringLiteral("OK")},
        {"empty result element", QStringLiteral("<Response><Result/></Response>"), true, QString()},
        {"Result> only in a comment, a value and a CDATA section", reservations, true,
         reservations},
        {"closing tag before the result element",
         QStringLiteral("<a><b>1</b><Result>OK</Result></a>"), false, QString()},
        {"not XML at all", QStringLiteral("Error: Result> </x>"), true,
         QStringLiteral("Error: Result> </x>")},
    };
    for (const Case& c : cases) {
        const NarrowedAnswer narrowed = NarrowAnswer(c.answer);
        EXPECT_EQ(narrowed.ok, c.ok) << c.name;
        EXPECT_EQ(narrowed.text, c.text) << c.name;
    }
}

} // namespace
