// The messages Kestrin sends to an AlpineBits server, the handshake's capabilities, and the
// outcome part of the server's short answers.
#include "web/AlpineBitsMessages.h"

#include "base/XmlElementReader.h"
#include "web/AlpineBitsCapabilities.h"
#include "web/AlpineBitsResponse.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace kestrin;
using namespace kestrin::alpinebits;

namespace {

// Fixed moment with a one-hour offset, so the timestamps written into the messages are known in
// advance.
const QDateTime Now(QDate(2026, 12, 14), QTime(10, 10), QTimeZone(3600));

// The standard's schema, kept beside the project (not in it); empty when it cannot be used here.
QString schemaPath()
{
    // The environment variable takes precedence over the compile-time path; an empty result means
    // no file exists at the chosen path, and that is what makes the schema test skip.
    const QString chosen = qEnvironmentVariable("KESTRIN_ALPINEBITS_XSD");
    const QString path = chosen.isEmpty() ? QStringLiteral(KESTRIN_ALPINEBITS_XSD) : chosen;
    return QFileInfo::exists(path) ? path : QString();
}

// xmllint's complaint about the message, or empty when it validates.
QString schemaProblem(const QByteArray& message)
{
    // Writes the message to a temporary file and runs xmllint with --noout --schema. The file
    // stays open and is removed only when this function returns, and flush() makes sure xmllint
    // reads the whole message.
    QTemporaryFile file;
    if (!file.open())
        return QStringLiteral("no temporary file");
    file.write(message);
    file.flush();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                              schemaPath(), file.fileName()});
    // Waits up to 30 seconds; exit code 0 means valid, otherwise xmllint's stderr is the
    // complaint.
    if (!xmllint.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    return xmllint.exitCode() == 0 ? QString() : QString::fromUtf8(xmllint.readAllStandardError());
}

// Skips the test when either the schema file or the xmllint executable cannot be found, so
// machines without them still pass.
#define SKIP_WITHOUT_SCHEMA()                                                                      \
    if (schemaPath().isEmpty() ||                                                                  \
        QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())                       \
    GTEST_SKIP() << "the AlpineBits 2022-10 schema (KESTRIN_ALPINEBITS_XSD) or xmllint is absent"

// Positions the reader on the given root, reads that whole element, and requires finish() to
// succeed. Failures are reported, but the elements read are still returned so later checks can
// print what they found.
XmlElements whole(const QByteArray& message, const QString& root)
{
    XmlElementReader reader(message);
    EXPECT_TRUE(reader.nextElement({root})) << message.toStdString();
    XmlElements elements = reader.readElement();
    EXPECT_TRUE(reader.finish()) << reader.problem().toStdString();
    return elements;
}

QString attribute(const XmlElements& e, const QString& element, const QString& name, int nth = 0)
{
    qsizetype at = -1;
    for (int i = 0; i <= nth; ++i) {
        at = e.find(element, at + 1, e.size());
        if (at < 0)
            return QStringLiteral("<none>");
    }
    const QString* value = e.attribute(at, name);
    return value ? *value : QStringLiteral("<none>");
}

// Holds every XML-special character and one non-ASCII letter, so escaping and encoding are both
// exercised.
const QString Hostile = QStringLiteral("A&B<\"'>\u00c8");

TEST(AlpineBitsMessages, EveryMessageValidatesAgainstTheStandardsSchema)
{
    SKIP_WITHOUT_SCHEMA();
    // Two taken and one refused; slicing gives the all-taken (first two) and all-refused (third
    // only) cases.
    const QList<Acknowledgement> mixed{
        {QStringLiteral("R1"), Acknowledgement::Reservation, true, 450, QString()},
        {QStringLiteral("C1"), Acknowledgement::Cancellation, true, 450, QString()},
        {QStringLiteral("R2"), Acknowledgement::Reservation, false, 450, Hostile}};
    // Each message the program can send, including the edge cases of a zero count and an empty
    // complete set.
    const struct
    {
        const char* name;
        QByteArray message;
    } cases[] = {
        {"handshake", HandshakeRequest(KestrinOffer().toJson(), Now)},
        {"read, not yet acknowledged", ReadRequest(QStringLiteral("H1"), std::nullopt, Now)},
        {"read from a day", ReadRequest(Hostile, QDateTime(QDate(2026, 12, 1), QTime()), Now)},
        {"acknowledgement, taken and refused", AcknowledgementRequest(mixed, Now)},
        {"acknowledgement, all taken", AcknowledgementRequest(mixed.mid(0, 2), Now)},
        {"acknowledgement, all refused", AcknowledgementRequest(mixed.mid(2), Now)},
        {"free rooms, complete set",
         FreeRoomsRequest(
             QStringLiteral("H1"), true,
             {{QStringLiteral("DBL"), QDate(2026, 12, 14), QDate(2026, 12, 20), 4},
              {QStringLiteral("SUITE008"), QDate(2026, 12, 14), QDate(2026, 12, 14), 0}})},
        {"free rooms, delta",
         FreeRoomsRequest(QStringLiteral("H1"), false,
                          {{QStringLiteral("DBL"), QDate(2026, 12, 15), QDate(2026, 12, 15), 3}})},
        {"free rooms, complete set of nothing", FreeRoomsRequest(QStringLiteral("H1"), true, {})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schemaProblem(c.message), QString()) << c.name << "\n" << c.message.toStdString();
    // The check itself can fail: the schema allows room categories of up to eight characters.
    EXPECT_NE(schemaProblem(FreeRoomsRequest(
                  QStringLiteral("H1"), false,
                  {{QStringLiteral("NINECHARS"), QDate(2026, 12, 15), QDate(2026, 12, 15), 1}})),
              QString());
}

TEST(AlpineBitsMessages, CarryTheirFieldsWhateverTheValuesHold)
{
    // The hostile hotel code must come back unchanged after parsing, which shows the escaping
    // round-trips. Start and TimeStamp keep the one-hour offset.
    const XmlElements read = whole(
        ReadRequest(Hostile, QDateTime(QDate(2026, 12, 1), QTime(0, 0), QTimeZone(3600)), Now),
        QStringLiteral("OTA_ReadRQ"));
    EXPECT_EQ(attribute(read, QStringLiteral("HotelReadRequest"), QStringLiteral("HotelCode")),
              Hostile);
    EXPECT_EQ(attribute(read, QStringLiteral("SelectionCriteria"), QStringLiteral("Start")),
              QStringLiteral("2026-12-01T00:00:00+01:00"));
    EXPECT_EQ(attribute(read, QStringLiteral("OTA_ReadRQ"), QStringLiteral("TimeStamp")),
              QStringLiteral("2026-12-14T10:10:00+01:00"));
    // With no start time the read request carries no SelectionCriteria at all.
    EXPECT_EQ(
        whole(ReadRequest(QStringLiteral("H1"), std::nullopt, Now), QStringLiteral("OTA_ReadRQ"))
            .find(QStringLiteral("SelectionCriteria"), 0, 100),
        -1);

    // Reservation maps to Type 14 and Cancellation to 15; an id containing a space is kept as it
    // is.
    const XmlElements ack =
        whole(AcknowledgementRequest(
                  {{QStringLiteral("R1"), Acknowledgement::Reservation, true, 450, {}},
                   {QStringLiteral("C 1"), Acknowledgement::Cancellation, true, 450, {}},
                   {Hostile, Acknowledgement::Reservation, false, 451, Hostile}},
                  Now),
              QStringLiteral("OTA_NotifReportRQ"));
    EXPECT_EQ(attribute(ack, QStringLiteral("UniqueID"), QStringLiteral("Type"), 0), u"14");
    EXPECT_EQ(attribute(ack, QStringLiteral("UniqueID"), QStringLiteral("ID"), 0), u"R1");
    EXPECT_EQ(attribute(ack, QStringLiteral("UniqueID"), QStringLiteral("Type"), 1), u"15");
    EXPECT_EQ(attribute(ack, QStringLiteral("UniqueID"), QStringLiteral("ID"), 1), u"C 1");
    // The refused third entry has no UniqueID. It shows up as a Warning whose RecordID is the id,
    // whose Code is the given code and whose text is the reason.
    EXPECT_EQ(attribute(ack, QStringLiteral("UniqueID"), QStringLiteral("ID"), 2), u"<none>");
    EXPECT_EQ(attribute(ack, QStringLiteral("Warning"), QStringLiteral("RecordID")), Hostile);
    EXPECT_EQ(attribute(ack, QStringLiteral("Warning"), QStringLiteral("Code")), u"451");
    EXPECT_EQ(ack[ack.find(QStringLiteral("Warning"), 0, ack.size())].text, Hostile);

    // A delta request (false) carries no UniqueID. The first period keeps its start and end dates.
    const XmlElements rooms = whole(
        FreeRoomsRequest(QStringLiteral("H1"), false,
                         {{QStringLiteral("DBL"), QDate(2026, 12, 15), QDate(2026, 12, 17), 3},
                          {QStringLiteral("SGL"), QDate(2026, 12, 15), QDate(2026, 12, 15), -2}}),
        QStringLiteral("OTA_HotelInvCountNotifRQ"));
    EXPECT_EQ(rooms.find(QStringLiteral("UniqueID"), 0, rooms.size()), -1) << "a delta";
    EXPECT_EQ(attribute(rooms, QStringLiteral("StatusApplicationControl"), QStringLiteral("Start")),
              u"2026-12-15");
    EXPECT_EQ(attribute(rooms, QStringLiteral("StatusApplicationControl"), QStringLiteral("End")),
              u"2026-12-17");
    EXPECT_EQ(attribute(rooms, QStringLiteral("InvCount"), QStringLiteral("Count"), 0), u"3");
    // The second period's count of -2 is written as 0.
    EXPECT_EQ(attribute(rooms, QStringLiteral("InvCount"), QStringLiteral("Count"), 1), u"0")
        << "never below nothing";
    // A complete set with no periods still carries the CompleteSet instance and an Inventory
    // element.
    const XmlElements all = whole(FreeRoomsRequest(QStringLiteral("H1"), true, {}),
                                  QStringLiteral("OTA_HotelInvCountNotifRQ"));
    EXPECT_EQ(attribute(all, QStringLiteral("UniqueID"), QStringLiteral("Instance")),
              u"CompleteSet");
    EXPECT_NE(all.find(QStringLiteral("Inventory"), 0, all.size()), -1);
}

TEST(AlpineBitsCapabilities, TheHandshakeKeepsWhatBothSidesSupport)
{
    const Capabilities offer = KestrinOffer();
    // Parses a server's handshake JSON for version 2022-10; a missing value means it could not be
    // used.
    const auto server = [](const char* json) {
        return Capabilities::fromJson(QByteArray(json), Version202210);
    };
    const auto full = server(R"({"versions":[{"version":"2022-10","actions":[
        {"action":"action_OTA_Ping"},{"action":"action_OTA_Read"},
        {"action":"action_OTA_HotelInvCountNotif","supports":["OTA_HotelInvCountNotif_accept_rooms",
        "OTA_HotelInvCountNotif_accept_categories","OTA_HotelInvCountNotif_accept_deltas",
        "OTA_HotelInvCountNotif_accept_complete_set"]}]}]})");
    ASSERT_TRUE(full);
    // The full server also lists accept_rooms, but the intersection keeps only what the program
    // offers too, in the program's order.
    const Capabilities both = offer.intersectedWith(*full);
    EXPECT_TRUE(both.has(names::Read));
    EXPECT_EQ(
        both.actions.value(names::FreeRooms),
        QStringList({names::AcceptCategories, names::AcceptDeltas, names::AcceptCompleteSet}));

    // The 2020-10 entry is ignored and only the 2022-10 actions count. Ping is absent there, and
    // the rate-plan action is not in the program's offer, so neither survives the intersection.
    const auto partial = server(R"({"versions":[{"version":"2020-10","actions":[]},
        {"version":"2022-10","actions":[{"action":"action_OTA_Read"},
        {"action":"action_OTA_HotelInvCountNotif","supports":["OTA_HotelInvCountNotif_accept_complete_set"]},
        {"action":"action_OTA_HotelRatePlanNotif_RatePlans"}]}]})");
    ASSERT_TRUE(partial);
    const Capabilities some = offer.intersectedWith(*partial);
    EXPECT_FALSE(some.has(names::Ping));
    EXPECT_TRUE(some.has(names::Read));
    EXPECT_FALSE(some.supports(names::FreeRooms, names::AcceptCategories));
    EXPECT_TRUE(some.supports(names::FreeRooms, names::AcceptCompleteSet));
    EXPECT_FALSE(some.has(QStringLiteral("action_OTA_HotelRatePlanNotif_RatePlans")));

    // A matching version without an actions key still parses, and the intersection is empty.
    const auto none = server(R"({"versions":[{"version":"2022-10"}]})");
    ASSERT_TRUE(none);
    EXPECT_TRUE(offer.intersectedWith(*none).actions.isEmpty());

    // No 2022-10 entry, text that is not JSON, or versions given as a string instead of a list all
    // give no capabilities.
    EXPECT_FALSE(server(R"({"versions":[{"version":"2018-10","actions":[]}]})"));
    EXPECT_FALSE(server("not json"));
    EXPECT_FALSE(server(R"({"versions":"2022-10"})"));

    // What Kestrin offers reads back as itself.
    const auto again = Capabilities::fromJson(offer.toJson(), Version202210);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->actions, offer.actions);
}

TEST(AlpineBitsResponse, ReadsTheOutcomeOfAShortAnswer)
{
    const QByteArray head = "<?xml version=\"1.0\"?>";
    // Each row gives an answer and what ReadResponse must make of it; problem is matched as a
    // substring, and an empty one requires no problem at all.
    const struct
    {
        const char* name;
        QByteArray answer;
        bool success;
        const char* errors; // errorText()
        bool sendFreeRooms;
        const char* problem; // a piece of it; empty: none
    } cases[] = {
        {"success",
         head + "<OTA_HotelInvCountNotifRS xmlns=\"http://www.opentravel.org/OTA/2003/05\" "
                "Version=\"4\"><Success/></OTA_HotelInvCountNotifRS>",
         true, "", false, ""},
        {"a prefix",
         head + "<o:OTA_HotelInvCountNotifRS xmlns:o=\"x\"><o:Success/>"
                "<o:Warnings><o:Warning Type=\"11\">old</o:Warning></o:Warnings>"
                "</o:OTA_HotelInvCountNotifRS>",
         true, "", false, ""},
        {"errors",
         head + "<OTA_HotelInvCountNotifRS><Errors><Error Type=\"13\" Code=\"404\">"
                "bad dates</Error><Error Type=\"13\">no code</Error></Errors>"
                "</OTA_HotelInvCountNotifRS>",
         false, "404 bad dates; no code", false, ""},
        {"asked for a complete set by an error",
         head + "<OTA_HotelInvCountNotifRS><Errors><Error Type=\"11\" "
                "Status=\"ALPINEBITS_SEND_FREEROOMS\">"
                "send all</Error></Errors></OTA_HotelInvCountNotifRS>",
         false, "send all", true, ""},
        {"asked for a complete set by a warning",
         head + "<OTA_HotelInvCountNotifRS><Success/><Warnings><Warning Type=\"11\" "
                "Status=\"ALPINEBITS_SEND_FREEROOMS\"/></Warnings></OTA_HotelInvCountNotifRS>",
         true, "", true, ""},
        {"not XML", "Internal Server Error", false, "", false, "non è XML"},
        {"cut", head + "<OTA_HotelInvCountNotifRS><Success/>", false, "", false, "non è XML"},
        {"another answer", head + "<OTA_PingRS><Success/></OTA_PingRS>", false, "", false,
         "(elemento radice <OTA_PingRS>)"},
        {"the root deeper down",
         head + "<html><OTA_HotelInvCountNotifRS><Success/>"
                "</OTA_HotelInvCountNotifRS></html>",
         false, "", false, "(elemento radice <html>)"},
        {"neither", head + "<OTA_HotelInvCountNotifRS/>", false, "", false, "né Success né Errors"},
        {"success nested, not the root's own",
         head + "<OTA_HotelInvCountNotifRS><X><Success/></X></OTA_HotelInvCountNotifRS>", false, "",
         false, "né Success né Errors"},
    };
    // Every answer is read expecting OTA_HotelInvCountNotifRS as root. A namespace prefix is
    // accepted, while a different root or the right one nested deeper is a problem naming the root
    // found. Success counts only as a direct child of the root.
    for (const auto& c : cases) {
        const Response r = ReadResponse(c.answer, QStringLiteral("OTA_HotelInvCountNotifRS"));
        EXPECT_EQ(r.success, c.success) << c.name;
        // errorText puts the code before the text when there is one and joins the errors with ";
        // ", e.g. "404 bad dates; no code".
        EXPECT_EQ(r.errorText(), QString::fromUtf8(c.errors)) << c.name;
        // The ALPINEBITS_SEND_FREEROOMS status asks for free rooms whether it sits on an Error or
        // on a Warning.
        EXPECT_EQ(r.asksForFreeRooms(), c.sendFreeRooms) << c.name;
        if (*c.problem)
            EXPECT_TRUE(r.problem.contains(QString::fromUtf8(c.problem)))
                << c.name << ": " << r.problem.toStdString();
        else
            EXPECT_EQ(r.problem, QString()) << c.name;
    }

    // The handshake JSON comes from the Warning with status ALPINEBITS_HANDSHAKE, and the echo
    // data comes back with its entities turned into characters.
    const Response ping = ReadResponse(
        head + "<OTA_PingRS Version=\"8.000\"><Success/><Warnings><Warning Type=\"11\" "
               "Status=\"ALPINEBITS_HANDSHAKE\">{\"versions\":[]}</Warning></Warnings>"
               "<EchoData>{&quot;a&quot;:1}</EchoData></OTA_PingRS>",
        QStringLiteral("OTA_PingRS"));
    EXPECT_EQ(ping.handshakeJson(), QByteArray("{\"versions\":[]}"));
    EXPECT_EQ(ping.echoData, QStringLiteral("{\"a\":1}"));
}

} // namespace
