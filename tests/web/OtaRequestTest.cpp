/*
 * Pins the three request envelopes byte for byte, odd spacing included, and checks escaping and
 * password masking in the shown copy. It then tests the download schedule: a window made of the
 * day before and the day itself, a manual date written with either separator, the minutes in which
 * a download may start, and a guard that admits one download at a time.
 */
#include "web/OtaRequest.h"

#include "context/DownloadSchedule.h"

#include <gtest/gtest.h>

using namespace kestrin;

namespace {

// A fixed clock makes the TimeStamp attribute predictable; it is written to the second with no
// zone suffix.
const QDateTime Now(QDate(2026, 3, 7), QTime(14, 5, 9));
const OtaAccount Account{QStringLiteral("hotelrossi"), QStringLiteral("s3cret"),
                         QStringLiteral("H123")};

TEST(OtaRequest, EnvelopesAreByteExact)
{
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // This part is shared by all three envelopes, and its leading spaces belong to the expected
    // bytes.
    const QString provider = QStringLiteral(
        "  <TPA_Extensions>    <provider Name=\"hotelrossi\" Pwd=\"s3cret\"/>    <Filter "
        "HotelCode=\"H123\"");
    EXPECT_EQ(
        BuildReservationDownloadRequest(Account, Now, QDate(2026, 3, 6), QDate(2026, 3, 7)).text,
        head +
            QStringLiteral("<OTA_HotelResNotifRQ TimeStamp=\"2026-03-07T14:05:09\" "
                           "Version=\"2.001\" Target=\"Production\">") +
            provider +
            QStringLiteral(" Start=\"2026-03-06\" End=\"2026-03-07\" FilterType=\"ALL\"/>"
                           "  </TPA_Extensions></OTA_HotelResNotifRQ>"));
    EXPECT_EQ(BuildRoomListRequest(Account, Now).text,
              head +
                  QStringLiteral("<OTA_HotelRoomListRQ TimeStamp=\"2026-03-07T14:05:09\" "
                                 "Version=\"2.001\" Target=\"Production\">") +
                  provider + QStringLiteral(" />  </TPA_Extensions></OTA_HotelRoomListRQ>"));
    // The space before the equals sign in ReservationId is expected exactly as written.
    EXPECT_EQ(BuildConfirmationRequest(Account, Now, QStringLiteral("4711001234")).text,
              head +
                  QStringLiteral("<OTA_RailConfirmBookingRQ TimeStamp=\"2026-03-07T14:05:09\" "
                                 "Version=\"2.001\" Target=\"Production\">") +
                  provider +
                  QStringLiteral(" ReservationId =\"4711001234\" />  </TPA_Extensions>"
                                 "</OTA_RailConfirmBookingRQ>"));
}

TEST(OtaRequest, ValuesAreEscapedAndThePasswordIsMaskedWhenShown)
{
    const OtaAccount tricky{QStringLiteral("a&b"), QStringLiteral("p\"<w>&"),
                            QStringLiteral("H<1>")};
    const OtaRequest request = BuildConfirmationRequest(tricky, Now, QStringLiteral("x\"y"));
    EXPECT_TRUE(request.text.contains(
        QStringLiteral("<provider Name=\"a&amp;b\" Pwd=\"p&quot;&lt;w&gt;&amp;\"/>")));
    EXPECT_TRUE(request.text.contains(
        QStringLiteral("<Filter HotelCode=\"H&lt;1&gt;\" ReservationId =\"x&quot;y\" />")));
    // shown must not hold the escaped password. Rebuilding shown from text proves that
    // MaskedPassword in its place is the only difference.
    EXPECT_FALSE(request.shown.contains(QStringLiteral("p&quot;")));
    EXPECT_TRUE(request.shown.contains(QStringLiteral("Pwd=\"") + MaskedPassword + u'"'));
    QString withoutPassword = request.text;
    withoutPassword.replace(QStringLiteral("p&quot;&lt;w&gt;&amp;"), MaskedPassword);
    EXPECT_EQ(request.shown, withoutPassword);
}

TEST(DownloadSchedule, WindowIsTheDayBeforeAndTheDay)
{
    struct Case
    {
        QDate today;
        const char* manual;
        QDate start;
        QDate end;
    };
    // Empty manual text uses today. A day/month/year date with slashes or dashes, trimmed of
    // spaces, replaces today, and in each case the start is the day before, across a year end and
    // a leap February.
    const Case cases[] = {
        {QDate(2027, 1, 1), "", QDate(2026, 12, 31), QDate(2027, 1, 1)},
        {QDate(2026, 12, 12), "01/03/2024", QDate(2024, 2, 29), QDate(2024, 3, 1)},
        {QDate(2026, 12, 12), "15/08/2026", QDate(2026, 8, 14), QDate(2026, 8, 15)},
        {QDate(2026, 12, 12), "01-01-2027", QDate(2026, 12, 31), QDate(2027, 1, 1)},
        {QDate(2026, 12, 12), " 01/03/2025 ", QDate(2025, 2, 28), QDate(2025, 3, 1)},
    };
    for (const Case& c : cases) {
        const auto window = DownloadWindowFor(c.today, QString::fromUtf8(c.manual));
        ASSERT_TRUE(window.has_value()) << c.manual;
        EXPECT_EQ(window->start, c.start) << c.manual;
        EXPECT_EQ(window->end, c.end) << c.manual;
    }
    // An impossible date gives no window rather than one rolled over into the next month.
    EXPECT_FALSE(DownloadWindowFor(QDate(2026, 1, 1), QStringLiteral("31/02/2026")).has_value());
}

TEST(DownloadSchedule, RunsInMinutesTenThirtyFiftyAndFiftyNineOnly)
{
    QList<int> minutes;
    // The seconds are fixed at 30; the checks below confirm that only the minute decides.
    for (int m = 0; m < 60; ++m) {
        if (IsDownloadMinute(QTime(14, m, 30)))
            minutes.append(m);
    }
    EXPECT_EQ(minutes, (QList<int>{10, 30, 50, 59}));
    EXPECT_FALSE(IsDownloadMinute(QTime(14, 9, 59)));
    EXPECT_TRUE(IsDownloadMinute(QTime(14, 10, 5)));
    EXPECT_TRUE(IsDownloadMinute(QTime(14, 10, 55)));

    // tryStart succeeds only while no download is marked as running, and finish clears that mark.
    DownloadGuard guard;
    EXPECT_TRUE(guard.tryStart());
    EXPECT_FALSE(guard.tryStart());
    guard.finish();
    EXPECT_TRUE(guard.tryStart());
}

} // namespace
