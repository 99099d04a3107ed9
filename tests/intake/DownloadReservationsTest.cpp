#include "intake/DownloadReservations.h"

#include "IntakeFixture.h"
#include "app/DeskTopActions.h"
#include "app/KestrinContext.h"
#include "store/KestrinTables.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"
#include "web/ExchangeObserver.h"

#include <QDir>
#include <QFile>

using namespace kestrin;
using namespace kestrin::fixtures;

namespace {

struct SeenExchanges : ExchangeObserver
{
    void requestSent(const QString& shown) override { requests.append(shown); }
    void answerReceived(const QString& answer) override { answers.append(answer); }
    QStringList requests;
    QStringList answers;
};

class DownloadReservationsTest : public test::IntakeTest
{
protected:
    // A simulator whose fixtures hold one reservation made on 29 February 2024 and one made a
    // week later, so that only the first lies in the window around 01/03/2024.
    void startSimulator()
    {
        QDir fixtures(path(QStringLiteral("fixtures")));
        ASSERT_TRUE(fixtures.mkpath(QStringLiteral("reservations")));
        FixtureReservation inWindow = SampleReservation(
            QStringLiteral("4711000001"), QDate(2024, 3, 10), 2, {QStringLiteral("DBL")});
        inWindow.created = QDateTime(QDate(2024, 2, 29), QTime(18, 30));
        FixtureReservation later = SampleReservation(
            QStringLiteral("4711000002"), QDate(2024, 3, 20), 2, {QStringLiteral("SGL")});
        later.created = QDateTime(QDate(2024, 3, 8), QTime(9, 0));
        writeFile(QStringLiteral("fixtures/reservations/1.xml"),
                  ReservationBlock(inWindow).toUtf8());
        writeFile(QStringLiteral("fixtures/reservations/2.xml"), ReservationBlock(later).toUtf8());
        ASSERT_EQ(simulator.start({QStringLiteral("--fixtures"), fixtures.path()}), QString());
    }

    KestrinContext context()
    {
        KestrinContext c;
        c.workDir = workDir();
        c.settings.ServiceUrl = simulator.httpUrl(QStringLiteral("/ota/reservations"));
        c.settings.AccountName = QStringLiteral("hotel&co");
        c.settings.AccountPassword = QStringLiteral("pa\"ss");
        c.settings.HotelCode = QStringLiteral("H1");
        c.ini.TimeoutSeconds = 10;
        if (usesPostgres()) { // the store of this run, which the download finds in the settings
            c.ini.DatabaseBackend = QStringLiteral("postgresql");
            c.ini.DatabaseConnection = storeConfig().connection;
        }
        c.questions = &questions;
        c.observer = &seen;
        c.ManualDownloadDate = QStringLiteral("01/03/2024");
        c.now = [] { return QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)); };
        return c;
    }

    test::SimulatorProcess simulator;
    test::ScriptedQuestions questions;
    SeenExchanges seen;
};

TEST_F(DownloadReservationsTest, AsksForTheWindowKeepsTheAnswerAndStoresItsReservations)
{
    startSimulator();
    KestrinContext c = context();
    const DownloadSummary summary = FetchReservations(c);
    EXPECT_TRUE(summary.started);
    EXPECT_TRUE(summary.answerKept);
    EXPECT_EQ(summary.intake.added, 1);
    EXPECT_TRUE(questions.shown().isEmpty());

    const auto requests = simulator.requests();
    ASSERT_EQ(requests.size(), 1);
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OTA_HotelResNotifRQ "
        "TimeStamp=\"2026-12-12T14:05:09\" Version=\"2.001\" Target=\"Production\">  "
        "<TPA_Extensions>    <provider Name=\"hotel&amp;co\" Pwd=\"pa&quot;ss\"/>    <Filter "
        "HotelCode=\"H1\" Start=\"2024-02-29\" End=\"2024-03-01\" FilterType=\"ALL\"/>  "
        "</TPA_Extensions></OTA_HotelResNotifRQ>";
    EXPECT_EQ(requests[0].req, expected);
    EXPECT_EQ(requests[0].path, QStringLiteral("/ota/reservations"));
    ASSERT_EQ(seen.requests.size(), 1);
    EXPECT_FALSE(seen.requests[0].contains(QStringLiteral("pa&quot;ss")));

    EXPECT_EQ(summary.answerFile, path(QStringLiteral("Velmora/Risposta202612121405.txt")));
    const QByteArray kept = readFile(QStringLiteral("Velmora/Risposta202612121405.txt"));
    EXPECT_EQ(kept, c.LastResponse.toUtf8() + "\r\n");
    EXPECT_TRUE(kept.contains("4711000001"));
    EXPECT_FALSE(kept.contains("4711000002"));

    Session session(storeConfig());
    EXPECT_TRUE(reservation(session, QStringLiteral("4711000001")));
    EXPECT_EQ(session.count(tables::Reservations), 1);
}

TEST_F(DownloadReservationsTest, AnAnswerThatCannotBeKeptIsStillStored)
{
    startSimulator();
    writeFile(QStringLiteral("Velmora"), "a file where the folder should be");
    KestrinContext c = context();
    const DownloadSummary summary = FetchReservations(c);
    EXPECT_FALSE(summary.answerKept);
    EXPECT_EQ(summary.intake.added, 1);
    ASSERT_EQ(questions.messages().size(), 1);
    EXPECT_TRUE(questions.messages()[0].contains(QStringLiteral("Risposta202612121405.txt")));
    EXPECT_EQ(questions.shown()[0].title, QStringLiteral("Velmora"));
}

TEST_F(DownloadReservationsTest, NoSecondRunWhileOneIsGoingOnAndFailuresAreKeptAsAnswers)
{
    startSimulator();
    KestrinContext c = context();
    const DeskTopActions::Action download = [](KestrinContext& ctx) { FetchReservations(ctx); };
    ASSERT_TRUE(c.downloadGuard.tryStart());
    EXPECT_FALSE(RunDownload(c, download));
    EXPECT_TRUE(simulator.requests().isEmpty());
    c.downloadGuard.finish();
    EXPECT_TRUE(RunDownload(c, download));
    EXPECT_EQ(simulator.requests().size(), 1);
    EXPECT_FALSE(c.downloadGuard.isRunning());

    simulator.stop();
    const DownloadSummary failed = FetchReservations(c);
    EXPECT_TRUE(failed.started);
    EXPECT_TRUE(failed.exchangeError.startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(readFile(QStringLiteral("Velmora/Risposta202612121405.txt")),
              failed.exchangeError.toUtf8() + "\r\n");
    EXPECT_EQ(failed.intake.read, 0);
    EXPECT_FALSE(c.downloadGuard.isRunning());
}

} // namespace
