/*
 * Each Case below serves one crafted answer to FetchReservations and checks what the store holds
 * afterwards. The answer is written to served.xml and served by a simulator process with the
 * case's Content-Type. The test then checks the Reservations rows by NPren, chosen fields, the
 * per-night ReservationsPrice rows, the Rates plans, the staff's messages and the kept copy of the
 * answer. Most cases alter reservation A from first(), and B from second() rides along unchanged.
 * A case marked refused expects nothing stored and an error message that names the kept file.
 */
#include "IntakeFixture.h"
#include "intake/DownloadReservations.h"
#include "store/KestrinTables.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <functional>

using namespace kestrin;
using namespace kestrin::fixtures;

namespace {

// Every answer here carries this stamp, so the cases differ only in what each one alters.
const QDateTime Stamp(QDate(2026, 12, 12), QTime(10, 0));

// Two reservations: A with one DBL room for 20-22 December, B with one SGL room for the 21st.
FixtureReservation first()
{
    // Arrival on 20 December for 2 nights with one DBL room, so A's nights are the 20th and 21st,
    // the two rows of NightsOfA.
    return SampleReservation(QStringLiteral("4711000001"), QDate(2026, 12, 20), 2,
                             {QStringLiteral("DBL")});
}
FixtureReservation second()
{
    // One night from 21 December in an SGL room, the single row of NightsOfB.
    return SampleReservation(QStringLiteral("4711000002"), QDate(2026, 12, 21), 1,
                             {QStringLiteral("SGL")});
}
// Without a second argument every answer also holds B, which lets the stored list show whether one
// bad reservation takes the other down with it.
QString answerOf(const FixtureReservation& a, const FixtureReservation& b = second())
{
    return ReservationAnswerText({a, b}, Stamp);
}
QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}
QString replacedOnce(QString text, const QString& what, const QString& with)
{
    // Only the first occurrence is replaced, and the text comes back unchanged when it is absent;
    // a case built on a missing string would then serve the plain answer.
    const qsizetype at = text.indexOf(what);
    return at < 0 ? text : text.replace(at, what.size(), with);
}

// Rows use the format that nights() builds, "NPren Room RoomSlot DayDate Price RatePlan", with
// prices as the store writes them, comma decimals included.
const QStringList NightsOfB{QStringLiteral("4711000002 SGL 1 20261221 100,00 BB")};
const QStringList NightsOfA{QStringLiteral("4711000001 DBL 1 20261220 100,00 BB"),
                            QStringLiteral("4711000001 DBL 1 20261221 101,00 BB")};

// One answer as the booking engine could serve it, and what the store must hold afterwards.
struct Case
{
    // Shown in failure output through PrintTo and turned into the test name by the instantiation
    // below.
    const char* name;
    std::function<QByteArray()> answer;
    // Sent as the Content-Type header by the simulator; the Latin-1 cases change it to test where
    // the charset is taken from.
    QByteArray contentType = "text/xml; charset=utf-8";
    QStringList stored = {}; // NPren of the Reservations rows, in table order
    QList<std::tuple<QString, const char*, QString>> fields = {}; // NPren, field, value
    // Left empty, the nights are not checked at all; an empty QStringList means no night rows at
    // all may exist.
    std::optional<QStringList> nights = {}; // "NPren Room RoomSlot DayDate Price RatePlan", sorted
    // Compared with a non-empty intake.refused and, when true, requires an "Errore" message that
    // names the kept answer file.
    bool refused = false;                   // not a whole document: nothing stored, staff told
    // Each text must appear somewhere in the joined messages; with none listed and no refusal, no
    // message at all may be shown.
    QStringList told = {};                  // texts the staff's messages must hold
    // Runs on the store before the download, for cases that need rows such as a matching Rooms
    // entry.
    std::function<void(Session&)> prepare = {};
    // Checked only when not empty, as the exact Sigla list of Rates in table order.
    QStringList ratePlans = {}; // Sigla of Rates when not empty
};

// GoogleTest calls this to print a parameter, so failures show the case's name instead of raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const QList<Case>& cases()
{
    // Static so it is built once; INSTANTIATE_TEST_SUITE_P and GetParam() then refer to the same
    // Case objects.
    static const QList<Case> list{
        {"whole answer",
         [] { return utf8(answerOf(first())); },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {},
         NightsOfA + NightsOfB},
        {"cut inside the first reservation",
         [] {
             const QByteArray whole = utf8(answerOf(first()));
             // Keeps 30% of the bytes: a 3000-byte answer is served as its first 900, which ends
             // inside A.
             return whole.left(whole.size() * 3 / 10);
         },
         "text/xml; charset=utf-8",
         {},
         {},
         QStringList{},
         true},
        {"cut inside the last reservation",
         [] {
             const QByteArray whole = utf8(answerOf(first()));
             // Keeps 90% of the bytes, which ends inside the last reservation, B, so A is whole
             // but the document is not.
             return whole.left(whole.size() * 9 / 10);
         },
         "text/xml; charset=utf-8",
         {},
         {},
         QStringList{},
         true},
        {"cut before the last closing tag",
         [] {
             QByteArray whole = utf8(answerOf(first()));
             // Drops only the root's end tag and the newline after it: every reservation is
             // complete, yet the document is not whole and must be refused.
             whole.chop(QByteArray("</OTA_HotelResNotifRQ>\n").size());
             return whole;
         },
         "text/xml; charset=utf-8",
         {},
         {},
         QStringList{},
         true},
        {"Result> in a comment and in a guest's comment",
         [] {
             QString text = answerOf(first());
             // "Result>" shows up once inside an XML comment and once as guest text; both
             // reservations must still be read and the note stored as written.
             text = replacedOnce(text, QStringLiteral("<HotelReservations>"),
                                 QStringLiteral("<HotelReservations><!-- Result> -->"));
             return utf8(
                 replacedOnce(text, QStringLiteral("Arrivo dopo le 22"),
                              QStringLiteral("Result> ok"))); // ">" may stand unescaped in text
         },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "Notes", QStringLiteral("Result> ok")}},
         NightsOfA + NightsOfB},
        {"two rooms of one type with different stays",
         [] {
             // Four nights with two DBL rooms; the first room is then cut to 20-22 December, so it
             // keeps only slot 1's nights for the 20th and 21st, while slot 2 keeps all four.
             FixtureReservation a =
                 SampleReservation(QStringLiteral("4711000001"), QDate(2026, 12, 20), 4,
                                   {QStringLiteral("DBL"), QStringLiteral("DBL")});
             // The first room leaves on the 22nd; its rates for the 22nd and 23rd lie beyond
             // its stay.
             a.rooms[0].arrival = QDate(2026, 12, 20);
             a.rooms[0].departure = QDate(2026, 12, 22);
             return utf8(answerOf(a));
         },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "Room1", QStringLiteral("DBL")},
          {QStringLiteral("4711000001"), "Room2", QStringLiteral("DBL")}},
         QStringList{QStringLiteral("4711000001 DBL 1 20261220 100,00 BB"),
                     QStringLiteral("4711000001 DBL 1 20261221 101,00 BB"),
                     QStringLiteral("4711000001 DBL 2 20261220 110,00 BB"),
                     QStringLiteral("4711000001 DBL 2 20261221 111,00 BB"),
                     QStringLiteral("4711000001 DBL 2 20261222 112,00 BB"),
                     QStringLiteral("4711000001 DBL 2 20261223 113,00 BB")} +
             NightsOfB},
        {"room-type code longer than its field",
         [] {
             // A 26-character code: Room1 and the night rows keep its first 20 characters
             // ("SUPERIOR-DOUBLE-SEA-") and Room1_S its first 10 ("SUPERIOR-D"), while Room1_D
             // still comes from the Rooms row that prepare inserts under the full code.
             FixtureReservation a = first();
             a.rooms[0].roomType = QStringLiteral("SUPERIOR-DOUBLE-SEA-VIEW-2");
             return utf8(answerOf(a));
         },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "Room1", QStringLiteral("SUPERIOR-DOUBLE-SEA-")},
          {QStringLiteral("4711000001"), "Room1_Q", QStringLiteral("1")},
          {QStringLiteral("4711000001"), "Room1_S", QStringLiteral("SUPERIOR-D")},
          {QStringLiteral("4711000001"), "Room1_D", QStringLiteral("Superior vista mare")},
          {QStringLiteral("4711000001"), "Room1_P", QStringLiteral("100")}},
         QStringList{QStringLiteral("4711000001 SUPERIOR-DOUBLE-SEA- 1 20261220 100,00 BB"),
                     QStringLiteral("4711000001 SUPERIOR-DOUBLE-SEA- 1 20261221 101,00 BB")} +
             NightsOfB,
         false,
         {},
         [](Session& session) {
             session.insert(
                 tables::Rooms,
                 Fields{{QStringLiteral("NumeroHotel"), 1},
                        {QStringLiteral("HotelId"), QStringLiteral("H1")},
                        {QStringLiteral("RoomsId"), QStringLiteral("SUPERIOR-DOUBLE-SEA-VIEW-2")},
                        {QStringLiteral("RoomsLevel"), 1},
                        {QStringLiteral("DesRooms"), QStringLiteral("Superior vista mare")},
                        {QStringLiteral("TamsaRooms"), QStringLiteral(" ")}});
         }},
        {"Latin-1 named by the Content-Type",
         [] {
             // Both the Content-Type and the XML declaration name ISO-8859-1, and the bytes are
             // Latin-1, so ë and ì are single bytes that only a Latin-1 reading turns back into
             // the stored names.
             FixtureReservation a = first();
             a.givenName = QStringLiteral("Zoë");
             a.city = QStringLiteral("Forlì");
             return answerOf(a)
                 .replace(QStringLiteral("encoding=\"UTF-8\""),
                          QStringLiteral("encoding=\"ISO-8859-1\""))
                 .toLatin1();
         },
         "text/xml; charset=ISO-8859-1",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "FirstName", QStringLiteral("Zoë")},
          {QStringLiteral("4711000001"), "City", QStringLiteral("Forlì")}}},
        {"Latin-1 named only by the XML declaration",
         [] {
             // The header here is plain "text/xml" with no charset, so only the declaration can
             // tell the reader to use Latin-1.
             FixtureReservation a = first();
             a.givenName = QStringLiteral("Zoë");
             return answerOf(a)
                 .replace(QStringLiteral("encoding=\"UTF-8\""),
                          QStringLiteral("encoding=\"ISO-8859-1\""))
                 .toLatin1();
         },
         "text/xml",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "FirstName", QStringLiteral("Zoë")}}},
        {"entities and character references",
         [] {
             // The & in the id and the surname is escaped by the answer writer, the apostrophe is
             // turned into &apos;, and GivenName gets a decimal and a hex character reference; the
             // hex one lies beyond the BMP and must be stored as a surrogate pair.
             FixtureReservation a = first();
             a.id = QStringLiteral("4711&0001");
             a.surname = QStringLiteral("D'Amico & Figli");
             a.comments = QStringLiteral("<b>late</b>");
             QString text = answerOf(a);
             text.replace(QStringLiteral("D'Amico"), QStringLiteral("D&apos;Amico"));
             return utf8(replacedOnce(text, QStringLiteral("<GivenName>Mario"),
                                      QStringLiteral("<GivenName>Zo&#235;&#x1F600;")));
         },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711&0001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711&0001"), "LastName", QStringLiteral("D'Amico & Figli")},
          {QStringLiteral("4711&0001"), "FirstName", QString::fromUtf16(u"Zoë\U0001F600")},
          {QStringLiteral("4711&0001"), "Notes", QStringLiteral("<b>late</b>")}},
         QStringList{QStringLiteral("4711&0001 DBL 1 20261220 100,00 BB"),
                     QStringLiteral("4711&0001 DBL 1 20261221 101,00 BB")} +
             NightsOfB},
        {"guest count 1e300",
         [] {
             // A guest count too large for any counter: A is stored with Registrata 3 and none of
             // its nights, B stays whole, and the message quotes the bad value.
             return utf8(replacedOnce(answerOf(first()), QStringLiteral("Count = \"2\""),
                                      QStringLiteral("Count = \"1e300\"")));
         },
         "text/xml; charset=utf-8",
         // Kept as not read, with its reason; nothing of it half stored.
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "Registrata", QStringLiteral("3")}},
         NightsOfB,
         false,
         {QStringLiteral("Prenotazione 4711000001 non letta: numero di ospiti \"1e300\"")}},
        {"number of units 1e300",
         [] {
             // The same rule for the number of units: A is kept as not read with its reason, and B
             // is stored whole.
             return utf8(replacedOnce(answerOf(first()), QStringLiteral("NumberOfUnit = \"1\""),
                                      QStringLiteral("NumberOfUnit = \"1e300\"")));
         },
         "text/xml; charset=utf-8",
         // Kept as not read, with its reason; nothing of it half stored.
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "Registrata", QStringLiteral("3")}},
         NightsOfB,
         false,
         {QStringLiteral("Prenotazione 4711000001 non letta: numero di camere \"1e300\"")}},
        {"emoji where a field is cut",
         [] {
             // The surname holds 49 "x" and then an emoji, and the phone holds an emoji right
             // where its field is cut; each stored value must end before the emoji rather than
             // keep half of its surrogate pair.
             FixtureReservation a = first();
             a.surname = QStringLiteral("x").repeated(49) + QString::fromUtf16(u"\U0001F600yz");
             a.phone = QStringLiteral("+39 055 1234567890") + QString::fromUtf16(u"9\U0001F600");
             return utf8(answerOf(a));
         },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "LastName", QStringLiteral("x").repeated(49)},
          {QStringLiteral("4711000001"), "Phone", QStringLiteral("+39 055 12345678909")}}},
        {"escape sequence in a comment",
         [] {
             FixtureReservation a = first();
             // ESC and BEL cannot appear in an XML 1.0 document, and each is expected back as
             // U+FFFD; the printable rest of the text is kept as it was.
             a.comments = QStringLiteral("\x1B]0;owned\x07\x1B[2J");
             return utf8(answerOf(a));
         },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "Notes",
           QString::fromUtf16(u"\uFFFD]0;owned\uFFFD\uFFFD[2J")}}},
        {"C1 control and DEL in a comment",
         [] {
             FixtureReservation a = first();
             // A C1 control and DEL are allowed characters in XML 1.0, so both must be stored
             // unchanged.
             a.comments = QString::fromUtf16(u"a\u009B2Jb\u007F");
             return utf8(answerOf(a));
         },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "Notes", QString::fromUtf16(u"a\u009B2Jb\u007F")}}},
        {"night price that is no amount",
         [] {
             // A price with two decimal points; the total is changed to match, so only the night
             // price is wrong and A is kept as not read with the value quoted.
             FixtureReservation a = first();
             a.rooms[0].nights[1].price = QStringLiteral("12.50.3");
             a.total = QStringLiteral("112.50");
             return utf8(answerOf(a));
         },
         "text/xml; charset=utf-8",
         // Kept as not read, with its reason; nothing of it half stored.
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {{QStringLiteral("4711000001"), "Registrata", QStringLiteral("3")}},
         NightsOfB,
         false,
         {QStringLiteral("Prenotazione 4711000001 non letta: prezzo \"12.50.3\"")}},
        {"rate without a plan code",
         [] {
             // With no plan code the night rows end in a blank RatePlan (hence the trailing
             // spaces), and Rates holds only B's "BB".
             FixtureReservation a = first();
             for (FixtureNight& night : a.rooms[0].nights)
                 night.ratePlan.clear();
             return utf8(answerOf(a));
         },
         "text/xml; charset=utf-8",
         {QStringLiteral("4711000001"), QStringLiteral("4711000002")},
         {},
         QStringList{QStringLiteral("4711000001 DBL 1 20261220 100,00  "),
                     QStringLiteral("4711000001 DBL 1 20261221 101,00  ")} +
             NightsOfB,
         false,
         {},
         {},
         {QStringLiteral("BB")}},
    };
    return list;
}

class CraftedAnswersTest : public test::IntakeTest, public ::testing::WithParamInterface<Case>
{
protected:
    QStringList nights(Session& session)
    {
        // Rows are sorted, so the comparison does not depend on the order in which the intake
        // wrote the nights.
        QStringList out;
        for (const Record& r : session.findAll(tables::ReservationsPrice))
            out.append(
                QStringList{r.text(QStringLiteral("NPren")), r.text(QStringLiteral("Room")),
                            r.text(QStringLiteral("RoomSlot")), r.text(QStringLiteral("DayDate")),
                            r.text(QStringLiteral("Price")), r.text(QStringLiteral("RatePlan"))}
                    .join(u' '));
        out.sort();
        return out;
    }
};

TEST_P(CraftedAnswersTest, StoresWhatTheAnswerHoldsAndNothingOfAnAnswerNotWhole)
{
    const Case& c = GetParam();
    // prepare runs in its own Session that closes before the download, so the intake sees its rows
    // through a separate session.
    if (c.prepare) {
        Session session(storeConfig());
        c.prepare(session);
    }
    const QByteArray served = c.answer();
    // The simulator is pointed at this file, so the served bytes are exactly what c.answer()
    // built, including cut and Latin-1 answers.
    writeFile(QStringLiteral("served.xml"), served);
    test::SimulatorProcess simulator;
    // start returns an empty text on success, so a failure shows its reason in the assertion.
    ASSERT_EQ(
        simulator.start({QStringLiteral("--answer"), path(QStringLiteral("served.xml")),
                         QStringLiteral("--content-type"), QString::fromLatin1(c.contentType)}),
        QString());
    test::ScriptedQuestions questions;
    KestrinContext context = downloadContext(simulator.httpUrl(QStringLiteral("/ota")), &questions);
    const DownloadSummary summary = FetchReservations(context);

    // Even refused answers arrive by a whole HTTP exchange, so any refusal has to come from the
    // intake, not the download.
    EXPECT_TRUE(summary.exchangeError.isEmpty()) << summary.exchangeError.toStdString();
    EXPECT_EQ(!summary.intake.refused.isEmpty(), c.refused) << summary.intake.refused.toStdString();
    // The answer is kept as it arrived, whatever became of it.
    ASSERT_TRUE(summary.answerKept);
    QFile kept(summary.answerFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString keptText = QString::fromUtf8(kept.readAll());
    // Only the start of the kept file is compared, as UTF-8, so a cut or Latin-1 answer still
    // matches while its first bytes are ASCII.
    EXPECT_TRUE(keptText.startsWith(QString::fromUtf8(served.left(38)))) << c.name;

    const QString told = questions.messages().join(u'\n');
    for (const QString& text : c.told) {
        EXPECT_TRUE(told.contains(text)) << told.toStdString();
    }
    if (c.refused) {
        EXPECT_TRUE(told.contains(QStringLiteral("Errore")));
        // The message must name the kept copy in native separators, as the staff would look it up.
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(summary.answerFile)));
    }
    if (c.told.isEmpty() && !c.refused) {
        EXPECT_TRUE(told.isEmpty()) << told.toStdString();
    }

    Session session(storeConfig());
    QStringList stored;
    // Reservations come back in table order, so c.stored also checks that A is stored before B.
    for (const Record& row : reservations(session))
        stored.append(row.text(QStringLiteral("NPren")));
    EXPECT_EQ(stored, c.stored);
    for (const auto& [npren, field, value] : c.fields) {
        // A missing row stops this case, because its remaining field checks could not run.
        const auto row = reservation(session, npren);
        ASSERT_TRUE(row) << npren.toStdString();
        EXPECT_EQ(row->text(QString::fromLatin1(field)), value) << field;
    }
    if (c.nights) {
        EXPECT_EQ(nights(session), *c.nights);
    }
    if (!c.ratePlans.isEmpty()) {
        QStringList plans;
        for (const Record& row : session.findAll(tables::Rates))
            plans.append(row.text(QStringLiteral("Sigla")));
        EXPECT_EQ(plans, c.ratePlans);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CraftedAnswersTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "cut inside the first reservation" becomes
                             // "cut_inside_the_first_reservation".
                             QString name = QString::fromLatin1(param.param.name);
                             for (QChar& ch : name) {
                                 if (!ch.isLetterOrNumber())
                                     ch = u'_';
                             }
                             return name.toStdString();
                         });

} // namespace
