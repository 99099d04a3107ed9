// The reservation answer read as XML: the same rows as the text scanner stored from every
// answer the booking engine writes, the same rows from every other spelling of the same
// document, the OTA standard's places where the engine's are empty, and no reservation lost
// without a word.
#include "IntakeFixture.h"
#include "intake/ParseReservations.h"
#include "store/KestrinTables.h"
#include "store/Transaction.h"
#include "support/StoreRows.h"
#include "support/TextScannerSource.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

using namespace kestrin;
using namespace kestrin::fixtures;

namespace {

const QDateTime Stamp(QDate(2026, 12, 12), QTime(10, 0));

class AnswerReadingTest : public test::IntakeTest
{
protected:
    // The base class may skip the test, and then nothing is written to the store.
    void SetUp() override
    {
        IntakeTest::SetUp();
        if (IsSkipped())
            return;
        Session session(storeConfig());
        // Adds room types TWN and JSU for hotel 1 so the generated answers find their room
        // descriptions; TamsaRooms gets Blank.
        for (const auto& [id, description] :
             {std::pair{QStringLiteral("TWN"), QStringLiteral("Camera twin")},
              std::pair{QStringLiteral("JSU"), QStringLiteral("Junior suite")}})
            session.insert(tables::Rooms, Fields{{QStringLiteral("NumeroHotel"), 1},
                                                 {QStringLiteral("HotelId"), QStringLiteral("H1")},
                                                 {QStringLiteral("RoomsId"), id},
                                                 {QStringLiteral("RoomsLevel"), 1},
                                                 {QStringLiteral("DesRooms"), description},
                                                 {QStringLiteral("TamsaRooms"), Blank}});
    }

    // Every row the intake writes, in table order, without the store's own row keys.
    static QStringList snapshot(Session& session)
    {
        QStringList rows;
        for (const TableRef& table :
             {tables::Reservations, tables::ReservationsPrice, tables::Rates}) {
            for (const QString& row : test::RowTexts(session, table))
                rows.append(table.table + u':' + row);
        }
        // Removes a key field at the start of a row or after a "|", up to the next "|":
        // "a=1|Id=3|b=2" becomes "a=1|b=2". HotelId= is kept because it does not follow a "|"
        // directly.
        static const QRegularExpression key(QStringLiteral("(^|\\|)(id|rowid|Id)=[^|]*"));
        for (QString& row : rows)
            row.remove(key);
        return rows;
    }

    // The rows stored by reading the answer (twice: new, then seen again), left undone after.
    QStringList rowsOf(const std::function<IntakeSummary(Session&)>& intake,
                       IntakeSummary* summary = nullptr)
    {
        // Both readings and the snapshot share one transaction; rolling it back leaves the store
        // as SetUp left it for the next answer.
        Session session(storeConfig());
        Transaction unit(session);
        const IntakeSummary first = intake(session);
        // The second pass feeds the same answer to a store that already holds it, so the snapshot
        // also shows what a repeated download changes; only the first pass's summary is returned.
        intake(session);
        if (summary)
            *summary = first;
        QStringList rows = snapshot(session);
        unit.rollback();
        return rows;
    }
    QStringList readRows(const QByteArray& answer, IntakeSummary* summary = nullptr)
    {
        return rowsOf([&](Session& s) { return ParseReservations(s, answer, Today); }, summary);
    }
    QStringList scannedRows(const QString& answer)
    {
        return rowsOf([&](Session& s) {
            // Built inside the lambda because rowsOf runs the intake twice, and each pass needs a
            // scanner that starts at the top of the answer.
            test::TextScannerSource scanner(answer);
            return StoreReservations(s, scanner, Today);
        });
    }

    static const QString Blank;
};

// A single space, written to TamsaRooms in SetUp.
const QString AnswerReadingTest::Blank = QStringLiteral(" ");

QString firstDifference(const QStringList& expected, const QStringList& actual)
{
    // Runs to the end of the longer list; value(i) past the end gives "(none)" in the message, so
    // a missing or extra row is reported too.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        if (expected.value(i) != actual.value(i))
            return QStringLiteral("row %1:\n  want %2\n  got  %3")
                .arg(i)
                .arg(expected.value(i, QStringLiteral("(none)")),
                     actual.value(i, QStringLiteral("(none)")));
    }
    // An empty text means the lists are equal, so EXPECT_EQ against QString() prints the first
    // differing row when they are not.
    return QString();
}

TEST_F(AnswerReadingTest, StoresTheRowsTheTextScannerStoredFromEveryEngineAnswer)
{
    QList<std::pair<QString, QString>> answers;
    // Twelve seeds of 30 reservations each, in every shape, with every seventh one cancelled, plus
    // each .xml file in the fixture folder.
    for (quint32 seed = 1; seed <= 12; ++seed) {
        GeneratorOptions options;
        options.count = 30;
        options.seed = seed;
        options.createdFrom = QDate(2026, 12, 11);
        options.firstArrival = QDate(2026, 12, 20);
        options.everyShape = true;
        options.cancellationEvery = 7;
        answers.append({QStringLiteral("generated, seed %1").arg(seed),
                        ReservationAnswerText(GeneratedReservations(options), Stamp)});
    }
    const QDir fixtures(QStringLiteral(KESTRIN_ANSWER_FIXTURES));
    for (const QString& name : fixtures.entryList({QStringLiteral("*.xml")})) {
        QFile file(fixtures.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        answers.append({name, QString::fromUtf8(file.readAll())});
    }
    // Twelve generated answers plus at least two fixture files.
    ASSERT_GE(answers.size(), 14);
    int reservationsCompared = 0;
    for (const auto& [name, answer] : answers) {
        IntakeSummary summary;
        const QStringList read = readRows(answer.toUtf8(), &summary);
        EXPECT_TRUE(summary.refused.isEmpty()) << name.toStdString();
        EXPECT_TRUE(summary.notRead.isEmpty()) << name.toStdString();
        // Adds up the reservations read, so answers that read as nothing cannot pass just by
        // matching an empty scan.
        reservationsCompared += summary.read;
        const QStringList scanned = scannedRows(answer);
        EXPECT_EQ(read.size(), scanned.size()) << name.toStdString();
        EXPECT_EQ(firstDifference(scanned, read), QString()) << name.toStdString();
    }
    EXPECT_GE(reservationsCompared, 12 * 30);
}

// One generated answer and the same document written otherwise.
QString sampleAnswer()
{
    GeneratorOptions options;
    options.count = 7;
    options.seed = 5;
    options.createdFrom = QDate(2026, 12, 11);
    options.firstArrival = QDate(2026, 12, 20);
    options.everyShape = true;
    options.cancellationEvery = 5;
    QList<FixtureReservation> list = GeneratedReservations(options);
    // Every shape at least once: a count above 1, a count left out, no e-mail, no agency.
    list[0].rooms[0].units = 2;
    list[1].rooms[0].units = 0;
    list[2].email.clear();
    list[3].agency.clear();
    return ReservationAnswerText(list, Stamp);
}

QString replacedAll(QString text, const QString& pattern, const QString& with)
{
    return text.replace(QRegularExpression(pattern), with);
}

// The answer as a standard writer writes it: QXmlStreamWriter, indented, its own quoting.
QString rewritten(const QString& answer)
{
    QString out;
    QXmlStreamReader reader(answer);
    QXmlStreamWriter writer(&out);
    // Whitespace tokens are skipped so the writer's own indentation replaces the engine's.
    writer.setAutoFormatting(true);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isWhitespace())
            continue;
        writer.writeCurrentToken(reader);
    }
    return out;
}

// Attribute values in single quotes, apostrophes in them as references.
QString singleQuoted(const QString& answer)
{
    // Matches the engine's spelling with a blank before "=": Code = "D'A" is written as Code =
    // 'D&apos;A', which keeps the apostrophe from ending the value.
    static const QRegularExpression value(QStringLiteral("= \"([^\"]*)\""));
    QString out;
    qsizetype last = 0;
    for (auto it = value.globalMatch(answer); it.hasNext();) {
        const auto m = it.next();
        out += answer.mid(last, m.capturedStart() - last) + QStringLiteral("= '") +
               m.captured(1).replace(u'\'', QStringLiteral("&apos;")) + u'\'';
        last = m.capturedEnd();
    }
    return out + answer.mid(last);
}

// The guest's texts in CDATA sections.
QString inCdata(const QString& answer)
{
    static const QRegularExpression text(
        QStringLiteral("<(GivenName|Surname|Email|AddressLine|CityName|CountryName|Comments)>"
                       "([^<]*)</"));
    QString out;
    qsizetype last = 0;
    for (auto it = text.globalMatch(answer); it.hasNext();) {
        const auto m = it.next();
        QString value = m.captured(2);
        // CDATA content is literal, so the references are turned back into characters; &amp; goes
        // last so that "&amp;lt;" becomes "&lt;" and not "<".
        value.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out += answer.mid(last, m.capturedStart() - last) + u'<' + m.captured(1) +
               QStringLiteral("><![CDATA[") + value + QStringLiteral("]]></");
        last = m.capturedEnd();
    }
    return out + answer.mid(last);
}

// Every element with a prefix bound to the OTA namespace.
QString prefixed(const QString& answer)
{
    // Prefixes start and end tags that begin with a letter, so "</Rate>" becomes "</ota:Rate>"
    // while "<?xml" and "<!--" are left alone; the prefix is then bound on the root.
    QString out =
        replacedAll(answer, QStringLiteral("<(/?)([A-Za-z])"), QStringLiteral("<\\1ota:\\2"));
    return out.replace(QStringLiteral("<ota:OTA_HotelResNotifRQ"),
                       QStringLiteral("<ota:OTA_HotelResNotifRQ "
                                      "xmlns:ota=\"http://www.opentravel.org/OTA/2003/05\""));
}

// ResStatus and CreateDateTime moved from HotelReservationID to HotelReservation itself.
QString statusOnReservation(const QString& answer)
{
    // Group 2 holds the ID's other attributes, group 3 an optional CreateDateTime, and group 4 a
    // ResStatus that must close the tag; the lazy group 1 keeps the match inside one reservation.
    static const QRegularExpression block(
        QStringLiteral("<HotelReservation RoomStayReservation = \"true\">(.*?)"
                       "<HotelReservationID([^>]*?)( CreateDateTime = \"[^\"]*\")?"
                       "( ResStatus = \"[^\"]*\")/>"),
        QRegularExpression::DotMatchesEverythingOption);
    QString out = answer;
    return out.replace(block,
                       QStringLiteral("<HotelReservation RoomStayReservation = \"true\"\\3\\4>"
                                      "\\1<HotelReservationID\\2/>"));
}

struct Spelling
{
    const char* name;
    std::function<QString(const QString&)> write;
};

TEST_F(AnswerReadingTest, EverySpellingOfTheSameDocumentStoresTheSameRows)
{
    const QString original = sampleAnswer();
    // Makes a Spelling from a regex and its replacement text, which may use \1-style captures.
    auto replaced = [](const char* pattern, const char* with) {
        return [=](const QString& a) {
            return replacedAll(a, QString::fromLatin1(pattern), QString::fromLatin1(with));
        };
    };
    const QList<Spelling> spellings{
        {"no blanks around =", replaced(" = \"", "=\"")},
        {"single quotes", singleQuoted},
        {"ota: prefix", prefixed},
        {"a standard writer's output", rewritten},
        {"line break after <HotelReservation",
         replaced("<HotelReservation ", "<HotelReservation\n  ")},
        {"no attributes on HotelReservation",
         replaced("<HotelReservation RoomStayReservation = \"true\">", "<HotelReservation>")},
        {"line breaks after <RoomType, <RoomRate, <Rate, <Base",
         replaced("<(RoomType|RoomRate|Rate|Base) ", "<\\1\n      ")},
        {"texts in CDATA", inCdata},
        {"a comment quoting a start tag in a reservation",
         replaced("(<UniqueID[^>]*>)",
                  "\\1<!-- was <HotelReservation RoomStayReservation = \"true\"> -->")},
        {"a room stay commented out",
         replaced(" <ResGuests>",
                  "<!-- <RoomStays><RoomStay><RoomTypes><RoomType RoomTypeCode = \"SGL\" "
                  "NumberOfUnit = \"1\"/></RoomTypes></RoomStay></RoomStays> -->\n <ResGuests>")},
        {"ResStatus and CreateDateTime on HotelReservation", statusOnReservation},
        {"another e-mail, with attributes, in the company profile",
         replaced("<Email>([^<]*)</Email>", "<Email Remark=\"private\">\\1</Email>")},
        {"attributes in another order",
         replaced("<RoomRate RoomTypeCode = \"([^\"]*)\" RatePlanCode = \"([^\"]*)\"",
                  "<RoomRate RatePlanCode = \"\\2\" RoomTypeCode = \"\\1\"")},
        {"line breaks between attributes", replaced("\" (\\w+) = \"", "\"\n\t\\1 = \"")},
        {"default namespace",
         replaced("<OTA_HotelResNotifRQ ",
                  "<OTA_HotelResNotifRQ xmlns=\"http://www.opentravel.org/OTA/2003/05\" ")},
        {"empty elements written with an end tag", replaced("<(\\w+)([^<>]*)/>", "<\\1\\2></\\1>")},
        {"neutral comments and processing instructions",
         replaced("<RoomStays>", "<!-- stays\n follow --><?engine x?><RoomStays>")},
        {"standalone declaration",
         replaced("encoding=\"UTF-8\"\\?>", "encoding=\"UTF-8\" standalone=\"yes\"?>")},
        {"character references",
         [](const QString& a) {
             // Writes 100.00 as 100.0&#48; and "Arrivo" with a hex reference for its "A", so the
             // reader must resolve character references in attributes and in text.
             return replacedAll(
                 replacedAll(a, QStringLiteral("\\.00\""), QStringLiteral(".0&#48;\"")),
                 QStringLiteral(">Arrivo"), QStringLiteral(">&#x41;rrivo"));
         }},
        {"CR LF line ends", replaced("\n", "\r\n")},
    };
    const QStringList expected = readRows(original.toUtf8());
    // More than 20 rows keeps the comparison from passing on a sample that reads as nothing.
    ASSERT_GT(expected.size(), 20);
    // The original itself must read the same through the XML reader and the text scanner before
    // its spellings are compared.
    EXPECT_EQ(firstDifference(scannedRows(original), expected), QString());
    for (const Spelling& spelling : spellings) {
        const QString written = spelling.write(original);
        // A pattern that no longer matches would leave the text unchanged and pass without testing
        // anything; this catches it.
        EXPECT_NE(written, original) << spelling.name;
        IntakeSummary summary;
        const QStringList rows = readRows(written.toUtf8(), &summary);
        EXPECT_TRUE(summary.refused.isEmpty())
            << spelling.name << ": " << summary.refused.toStdString();
        EXPECT_EQ(firstDifference(expected, rows), QString()) << spelling.name;
    }
}

} // namespace
