/*
 * Tests the simulator process itself through PostRequest: it filters reservation downloads by
 * creation day, answers each service path in its own way, and records every request in order.
 * download builds the request whose Filter Start and End choose the window, and reservationIds
 * pulls the UniqueID values out of an answer in document order. writeReservation writes one
 * fixture file per reservation, so these files must exist before the simulator starts.
 */
#include "support/SimulatorProcess.h"
#include "support/TempWorkDir.h"
#include "web/PostRequest.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

QString download(const QString& start, const QString& end)
{
    // The provider password carries a raw & and <, and the cases below still expect correctly
    // filtered answers.
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><OTA_HotelResNotifRQ "
           "TimeStamp=\"2026-12-12T10:00:00\" Version=\"2.001\" Target=\"Production\">  "
           "<TPA_Extensions>    <provider Name=\"hotel\" Pwd=\"a&b<c\"/>    <Filter "
           "HotelCode=\"77\" Start=\"%1\" End=\"%2\" FilterType=\"ALL\"/>  </TPA_Extensions>"
           "</OTA_HotelResNotifRQ>"_s.arg(start, end);
}

QStringList reservationIds(const QString& answer)
{
    // The pattern expects the spaced "ID = " layout that these fixtures use; the expression is
    // static, so it is compiled once.
    static const QRegularExpression id(u"<UniqueID [^>]*ID = \"([^\"]*)\""_s);
    QStringList ids;
    for (auto it = id.globalMatch(answer); it.hasNext();)
        ids.append(it.next().captured(1));
    return ids;
}

class SimulatorTest : public TempWorkDirTest
{
protected:
    void writeReservation(const QString& id, const QString& created)
    {
        // Only the creation day varies, with a fixed time appended, so the window selects by day.
        writeFile(u"fixtures/reservations/%1.xml"_s.arg(id),
                  u"<HotelReservation RoomStayReservation = \"true\">\n <UniqueID Type = \"14\" "
                  "ID = \"%1\"/>\n <ResGlobalInfo><HotelReservationIDs><HotelReservationID "
                  "ResID_Value = \"%1\" CreateDateTime = \"%2T09:00:00\" ResStatus = \"Book\"/>"
                  "</HotelReservationIDs></ResGlobalInfo>\n</HotelReservation>"_s.arg(id, created)
                      .toUtf8());
    }
    QString post(const QString& path, const QString& body)
    {
        // Posts with no extra headers and a ten-second timeout. Failures come back as text, as in
        // the last case of the second test.
        return PostRequest(m_simulator.httpUrl(path), {}, body, {10, {}});
    }

    SimulatorProcess m_simulator;
};

TEST_F(SimulatorTest, DownloadHoldsTheReservationsCreatedInsideTheWindow)
{
    QDir(workDir()).mkpath(u"fixtures/reservations"_s);
    writeReservation(u"R1"_s, u"2026-02-27"_s);
    writeReservation(u"R2"_s, u"2026-02-28"_s);
    writeReservation(u"R3"_s, u"2026-03-01"_s);
    writeReservation(u"R4"_s, u"2026-03-02"_s);
    ASSERT_EQ(m_simulator.start({u"--fixtures"_s, path(u"fixtures"_s)}), QString());

    struct Case
    {
        QString start, end;
        QStringList ids;
    };
    // Both ends of the window are inclusive, and a one-day window is allowed. A window after every
    // fixture still yields the full envelope with no reservations.
    const QList<Case> cases{
        {u"2026-03-01"_s, u"2026-03-02"_s, {u"R3"_s, u"R4"_s}},
        {u"2026-02-27"_s, u"2026-02-27"_s, {u"R1"_s}},
        {u"2026-02-28"_s, u"2026-03-01"_s, {u"R2"_s, u"R3"_s}},
        {u"2026-03-03"_s, u"2026-03-04"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.start + u' ' + c.end).toStdString());
        // The path is arbitrary here; the body alone chooses the download answer.
        const QString answer = post(u"/any/path"_s, download(c.start, c.end));
        EXPECT_TRUE(answer.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<OTA_HotelResNotifRQ TimeStamp = \""_s))
            << answer.toStdString();
        EXPECT_TRUE(answer.contains(u"<HotelReservations>"_s));
        EXPECT_TRUE(answer.endsWith(u"</HotelReservations>\n</OTA_HotelResNotifRQ>\n"_s));
        EXPECT_EQ(reservationIds(answer), c.ids);
        // The trailing space keeps the HotelReservations wrapper from being counted.
        EXPECT_EQ(answer.count(u"HotelReservation "_s), c.ids.size());
    }
}

TEST_F(SimulatorTest, EachServiceGetsItsOwnAnswerAndEveryRequestIsRecorded)
{
    QDir(workDir()).mkpath(u"fixtures"_s);
    writeFile(u"fixtures/rooms.xml"_s,
              "<rooms><room><id>101</id><name><![CDATA[Doppia]]></name></room></rooms>");
    ASSERT_EQ(m_simulator.start({u"--fixtures"_s, path(u"fixtures"_s)}), QString());

    const QString inventory = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Request "
                              "API_KEY=\"k\" userName=\"u\" password=\"p\"><%1 hotelId=\"7\" "
                              "startDate=\"2026-12-11\" endDate=\"2026-12-12\"/></Request>"_s;
    struct Case
    {
        QString path, body;
        QString expected; // the answer as PostRequest returns it, or a part of it
        bool whole = false;
    };
    // With whole set, the answer must equal the expected text; otherwise it only has to contain
    // it. An unknown body on /wbservices/ comes back as an HTTP 400 error text.
    const QList<Case> cases{
        // Own fixture file.
        {u"/otaserver/getRooms.php"_s, u"<OTA_HotelRoomListRQ/>"_s, u"<id>101</id>"_s},
        // Built-in fixed answers where the fixture folder has none.
        {u"/otaserver/confirmReservation.php"_s, u"<OTA_RailConfirmBookingRQ/>"_s,
         u"OTA_RailConfirmBookingRS"_s},
        {u"/wbservices/"_s, inventory.arg(u"viewInventory"_s), u"<viewInventory>"_s},
        {u"/wbservices/"_s, inventory.arg(u"modifyInventory"_s), u"OK"_s, true},
        {u"/wbservices/"_s, u"<Unknown/>"_s, u"Error: 400 - HTTP 400"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const QString answer = post(c.path, c.body);
        if (c.whole)
            EXPECT_EQ(answer, c.expected);
        else
            EXPECT_TRUE(answer.contains(c.expected)) << answer.toStdString();
    }

    const QList<RecordedRequest> recorded = m_simulator.requests();
    // Each post is recorded once and in order, with its path and body exactly as sent.
    ASSERT_EQ(recorded.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(recorded[i].path, cases[i].path);
        EXPECT_EQ(QString::fromUtf8(recorded[i].req), cases[i].body);
    }
}

} // namespace
} // namespace kestrin::test
