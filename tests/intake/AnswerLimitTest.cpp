#include "IntakeFixture.h"
#include "context/KestrinContext.h"
#include "intake/DownloadReservations.h"
#include "store/KestrinTables.h"
#include "support/BusyThread.h"
#include "support/HostileServer.h"
#include "support/ScriptedQuestions.h"

#include <QFile>
#include <QFileInfo>

using namespace kestrin;
using namespace kestrin::fixtures;
using namespace Qt::StringLiterals;

namespace {

class AnswerLimitTest : public test::IntakeTest
{
protected:
    test::ScriptedQuestions questions;
};

// A reservation answer followed by megabytes more: the download stops at the limit, keeps the
// first part under a name that says so, fails with a message and stores nothing.
TEST_F(AnswerLimitTest, AnAnswerBeyondTheLimitIsCutKeptAsItsFirstPartAndStoresNothing)
{
    const FixtureReservation booking =
        SampleReservation(u"4711000601"_s, QDate(2024, 3, 10), 2, {u"DBL"_s});
    const QByteArray start =
        ReservationAnswerText({booking}, QDateTime(QDate(2024, 3, 1), QTime(10, 0))).toUtf8();
    test::HostileServer engine([&start](const QByteArray&) {
        return test::HostileServer::Reply{"HTTP/1.1 200 OK\r\nContent-Type: text/xml; "
                                          "charset=utf-8\r\nConnection: close\r\n\r\n" +
                                              start + "<!--",
                                          qint64(200) * 1024 * 1024};
    });
    KestrinContext context = downloadContext(engine.url(u"/ota/"_s), &questions);
    context.ini.MaxAnswerMB = 1;

    DownloadSummary summary;
    {
        // A busy window: Qt must not read on past the limit while it waits for this thread.
        const test::BusyThread busy([&engine] { return engine.filled(); },
                                    qint64(100) * 1024 * 1024);
        summary = FetchReservations(context);
    }
    EXPECT_TRUE(summary.exchangeError.startsWith(u"Error: 413 - "_s))
        << summary.exchangeError.toStdString();
    ASSERT_TRUE(summary.answerKept);
    EXPECT_TRUE(summary.answerFile.endsWith(u"-troncata.txt"_s))
        << summary.answerFile.toStdString();
    QFile kept(summary.answerFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    EXPECT_EQ(bytes.size(), 1024 * 1024 + 2);
    EXPECT_TRUE(bytes.startsWith(start));
    EXPECT_LT(engine.filled(), qint64(100) * 1024 * 1024); // of 200 MB
    EXPECT_EQ(summary.intake.read, 0);
    Session session(storeConfig());
    EXPECT_EQ(session.count(tables::Reservations), 0);

    // The same answer within the limit is stored.
    context.ini.MaxAnswerMB = 300;
    test::HostileServer whole([&start](const QByteArray&) {
        return test::HostileServer::Reply{test::HostileServer::answer(200, "OK", start)};
    });
    context.settings.ServiceUrl = whole.url(u"/ota/"_s);
    const DownloadSummary again = FetchReservations(context);
    EXPECT_TRUE(again.exchangeError.isEmpty()) << again.exchangeError.toStdString();
    EXPECT_FALSE(again.answerFile.contains(u"troncata"_s));
    EXPECT_EQ(again.intake.added, 1);
}

} // namespace
