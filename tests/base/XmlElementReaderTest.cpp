/*
 * Checks XmlElementReader and ReservationAnswerReader. XmlElementReader moves to the next element
 * with a given name and reads it with its descendants into a flat XmlElements list. It reports a
 * parse fault through finish() and problem(). ReservationAnswerReader hands out reservations one
 * at a time and places a fault by reservation and line. elementsOf prints each element read as
 * name@parent-end, sorted attributes and [text], so differently written documents compare as equal
 * lines. exactly prints the same without sorting and tells null values from empty ones.
 */
#include "base/XmlElementReader.h"

#include "web/ReservationAnswerReader.h"

#include <gtest/gtest.h>

using namespace kestrin;

namespace {

// The names, attributes and texts of the first element named `name`, one line per element.
QStringList elementsOf(const QByteArray& document, const QString& name)
{
    XmlElementReader reader(document);
    // If no element of that name is found, the problem becomes the only line.
    if (!reader.nextElement({name}))
        return {QStringLiteral("none: ") + reader.problem()};
    const XmlElements read = reader.readElement();
    QStringList lines;
    for (qsizetype i = 0; i < read.size(); ++i) {
        // parent is the index of the enclosing element in the same list, and -1 for the element
        // asked for. end is one past the element's last descendant, so R, C and D all end at 3.
        QString line = read[i].name + u'@' + QString::number(read[i].parent) + u'-' +
                       QString::number(read[i].end);
        QStringList attributes;
        for (const XmlElements::Attribute& a : read[i].attributes)
            attributes.append(a.name + u'=' + a.value);
        // Sorting keeps the attribute order in the document from changing the line.
        attributes.sort();
        for (const QString& a : attributes)
            line += u' ' + a;
        line += QStringLiteral(" [") + read[i].text + u']';
        lines.append(line);
    }
    // finish reads the rest of the document, and a fault there adds its problem as the last line.
    if (!reader.finish())
        lines.append(QStringLiteral("problem: ") + reader.problem());
    return lines;
}

TEST(XmlElementReader, ReadsElementsAsXmlMeansThemWhateverTheSpelling)
{
    // R's text is only what comes before its first child, so text after a child is dropped.
    // Prefixes and namespaces are removed from names. Entities, character references and CDATA are
    // resolved. Comments and processing instructions vanish from text. A line break inside an
    // attribute value reads as a blank, and CR LF reads as LF.
    const QStringList expected{QStringLiteral("R@-1-3 a=1 b=x y [\n T&<]"),
                               QStringLiteral("C@0-3 c=\" [text]"),
                               QStringLiteral("D@1-3 [after]")};
    const QList<std::pair<const char*, QByteArray>> spellings{
        {"plain",
         "<doc><R a=\"1\" b=\"x y\">\n T&amp;&lt;<C c='&quot;'>text<D>after</D></C></R></doc>"},
        {"prefix and namespace",
         "<o:doc xmlns:o=\"urn:x\"><o:R b = 'x y'\n a\t=\"1\">\n T&#38;<![CDATA[<]]><o:C "
         "c=\"&#34;\">te<!-- not text -->xt<?pi x?><o:D>after</o:D></o:C></o:R></o:doc>"},
        {"default namespace, line breaks in values",
         "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<doc xmlns=\"urn:y\"><R a=\"1\" "
         "b=\"x\ny\">\r\n T&amp;&lt;<C c='\"'>text<D>after</D>ignored</C>ignored</R></doc>"},
    };
    for (const auto& [name, document] : spellings)
        EXPECT_EQ(elementsOf(document, QStringLiteral("R")), expected) << name;
}

TEST(XmlElementReader, AFaultIsFoundInTheSamePassAndNamesItsLine)
{
    // The character reference in C, which XML does not allow, sits on the document's third line.
    const QStringList broken = elementsOf("<doc>\n<R>\n<C>&#1;</C></R></doc>", QStringLiteral("R"));
    ASSERT_FALSE(broken.isEmpty());
    EXPECT_TRUE(broken.last().startsWith(QStringLiteral("problem: riga 3")))
        << broken.last().toStdString();

    // The document stops inside a second R. The first R is still read whole with its child, and
    // only finish reports the cut.
    XmlElementReader cut(QByteArray("<doc><R a=\"1\"><C/></R><R>"));
    EXPECT_TRUE(cut.nextElement({QStringLiteral("R")}));
    EXPECT_EQ(cut.readElement().size(), 2);
    EXPECT_FALSE(cut.finish());
    EXPECT_FALSE(cut.problem().isEmpty());

    // An empty document, one of blanks only, or one holding only a declaration has no root
    // element, and finish reports that.
    for (const QByteArray& empty :
         {QByteArray(), QByteArray("   "), QByteArray("<?xml version=\"1.0\"?>")}) {
        XmlElementReader reader(empty);
        EXPECT_FALSE(reader.finish());
        EXPECT_FALSE(reader.problem().isEmpty());
    }
}

// Every value as read, null texts and values told from empty ones.
QStringList exactly(const XmlElements& read)
{
    QStringList lines;
    auto shown = [](const QString& text) {
        return text.isNull() ? QStringLiteral("<null>") : u'[' + text + u']';
    };
    for (qsizetype i = 0; i < read.size(); ++i) {
        QString line = read[i].name + u'@' + QString::number(read[i].parent) + u'-' +
                       QString::number(read[i].end) + u' ' + shown(read[i].text);
        for (const XmlElements::Attribute& a : read[i].attributes)
            line += u' ' + a.name + u'=' + shown(a.value);
        lines.append(line);
    }
    return lines;
}

// Elements read over the last one read, as a long message's are, hold what a fresh read holds:
// nothing of a larger, longer or differently named element before them stays behind.
TEST(XmlElementReader, AnElementReadOverTheLastOneHoldsWhatAFreshReadHolds)
{
    // The R elements vary in attribute length, in text present or absent, in an empty attribute
    // and in having more or fewer children than the one before, so anything left over in the
    // reused list would show.
    const QByteArray document =
        "<doc>"
        "<R id=\"long value here\" b=\"2\" c=\"3\">some text<C x=\"1\">inner</C><C/><C y=\"\"/></R>"
        "<R id=\"s\"><C/></R>"
        "<R><D z=\"é\">t</D>\n <C>more text than before, and longer</C></R>"
        "<R id=\"\"/>"
        "<R b=\"x\" id=\"y\">  <C x=\"a much longer value than any before "
        "it\">a</C><C/><C/><C/></R>"
        "<R/>"
        "</doc>";
    XmlElementReader fresh(document);
    XmlElementReader over(document);
    // reused is filled in place by readElement(XmlElements&) for each R in turn, while fresh
    // returns a new list each time.
    XmlElements reused;
    int count = 0;
    while (fresh.nextElement({QStringLiteral("R")})) {
        ASSERT_TRUE(over.nextElement({QStringLiteral("R")}));
        over.readElement(reused);
        // exactly compares in document order and tells null from empty, so a leftover empty value
        // where none was read fails.
        EXPECT_EQ(exactly(reused), exactly(fresh.readElement())) << "element " << count;
        ++count;
    }
    // There are six R elements.
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(fresh.finish());
    EXPECT_TRUE(over.finish());
}

TEST(ReservationAnswerReader, NamesTheReservationAFaultLiesInAndReadsTheEnginesErrors)
{
    // The second reservation holds &#0;, a character XML does not allow, on the document's fourth
    // line.
    ReservationAnswerReader broken(
        QByteArray("<OTA_HotelResNotifRQ><HotelReservations><HotelReservation><UniqueID ID=\"A1\"/>"
                   "</HotelReservation>\n<HotelReservation>\n<UniqueID Type=\"14\" ID=\"B2\"/>\n"
                   "<Comments>x &#0; y</Comments></HotelReservation></HotelReservations>"
                   "</OTA_HotelResNotifRQ>"));
    // The first reservation is handed out. The fault in the second ends the sequence with nullptr,
    // and the problem names the reservation's position, its UniqueID and the line.
    EXPECT_NE(broken.next(), nullptr);
    EXPECT_EQ(broken.next(), nullptr);
    EXPECT_FALSE(broken.finish());
    EXPECT_TRUE(broken.problem().startsWith(QStringLiteral("prenotazione 2 (B2), riga 4")))
        << broken.problem().toStdString();

    ReservationAnswerReader errors(
        QByteArray("<OTA_HotelResNotifRS><Errors><Error Type=\"6\" Code=\"321\" ShortText=\"Hotel "
                   "sconosciuto\"/><Error Code=\"450\">Troppe richieste</Error></Errors>"
                   "</OTA_HotelResNotifRS>"));
    // An answer with Errors and no reservations gives no reservation. Each error reads as its
    // Code, a colon and its text, taken from ShortText or from the element's text, joined by "; ".
    // The document itself is well formed.
    EXPECT_EQ(errors.next(), nullptr);
    EXPECT_EQ(errors.engineError(),
              QStringLiteral("321: Hotel sconosciuto; 450: Troppe richieste"));
    EXPECT_TRUE(errors.finish());
}

} // namespace
