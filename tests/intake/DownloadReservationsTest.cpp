/*
 * Tests FetchReservations and RunDownload against a simulator process that serves fixture
 * reservations over HTTP and records each request it receives. Every test builds its context
 * through downloadContext, whose clock is fixed at 14:05:09 on 12/12/2026, so kept answers are
 * named Risposta20261212140509, with a -2, -3 suffix when that name is already taken. The checks
 * read back the request body the simulator logged, the answer file in the Velmora folder, the
 * messages handed to ScriptedQuestions and the store's rows through a fresh Session. SeenExchanges
 * captures what the observer is given, so it can be compared with what actually went over the
 * wire.
 */
#include "intake/DownloadReservations.h"

#include "IntakeFixture.h"
#include "context/KestrinContext.h"
#include "desk/DeskTopActions.h"
#include "store/KestrinTables.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"
#include "web/ExchangeObserver.h"

#include <QDir>
#include <QFile>

using namespace kestrin;
using namespace kestrin::fixtures;

namespace {

// Appends each request and answer text handed to the observer, in order, so a test can compare
// what was shown with what the simulator received.
struct SeenExchanges : ExchangeObserver
{
    void requestSent(const QString& shown) override { requests.append(shown); }
    void answerReceived(const QString& answer) override { answers.append(answer); }
    QStringList requests;
    QStringList answers;
};

// The simulator, scripted questions and observer are members, so they outlive every download in
// the test and context() can hand out pointers to them.
class DownloadReservationsTest : public test::IntakeTest
{
protected:
    // A simulator whose fixtures hold one reservation made on 29 February 2024 and one made a
    // week later, so that only the first lies in the window around 01/03/2024.
    void startSimulator()
    {
        QDir fixtures(path(QStringLiteral("fixtures")));
        // The reservation files go in fixtures/reservations, but the simulator is given the parent
        // fixtures folder.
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
        // start returns an empty string on success and the error text otherwise, so a failed start
        // shows its reason in the assertion.
        ASSERT_EQ(simulator.start({QStringLiteral("--fixtures"), fixtures.path()}), QString());
    }

    KestrinContext context()
    {
        // The path /ota/reservations is later checked against the path the simulator logged.
        return downloadContext(simulator.httpUrl(QStringLiteral("/ota/reservations")), &questions,
                               &seen);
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
    // A successful run with a kept answer asks the staff nothing.
    EXPECT_TRUE(questions.shown().isEmpty());

    const auto requests = simulator.requests();
    ASSERT_EQ(requests.size(), 1);
    // Start 2024-02-29 and End 2024-03-01 come from the manual date 01/03/2024. TimeStamp comes
    // from c.now. The account name and password are XML-escaped, with & as &amp; and " as &quot;.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OTA_HotelResNotifRQ "
        "TimeStamp=\"2026-12-12T14:05:09\" Version=\"2.001\" Target=\"Production\">  "
        "<TPA_Extensions>    <provider Name=\"hotel&amp;co\" Pwd=\"pa&quot;ss\"/>    <Filter "
        "HotelCode=\"H1\" Start=\"2024-02-29\" End=\"2024-03-01\" FilterType=\"ALL\"/>  "
        "</TPA_Extensions></OTA_HotelResNotifRQ>";
    EXPECT_EQ(requests[0].req, expected);
    EXPECT_EQ(requests[0].path, QStringLiteral("/ota/reservations"));
    ASSERT_EQ(seen.requests.size(), 1);
    // The observer's copy of the request must not carry the password as it was sent.
    EXPECT_FALSE(seen.requests[0].contains(QStringLiteral("pa&quot;ss")));

    // The file name is Risposta followed by c.now as yyyyMMddhhmmss, here 2026-12-12 14:05:09.
    EXPECT_EQ(summary.answerFile, path(QStringLiteral("Velmora/Risposta20261212140509.txt")));
    const QByteArray kept = readFile(QStringLiteral("Velmora/Risposta20261212140509.txt"));
    // The kept file is the answer text followed by CRLF.
    EXPECT_EQ(kept, c.LastResponse.toUtf8() + "\r\n");
    EXPECT_TRUE(kept.contains("4711000001"));
    // The reservation made on 8 March lies outside the window, so the simulator never sent it.
    EXPECT_FALSE(kept.contains("4711000002"));

    Session session(storeConfig());
    EXPECT_TRUE(reservation(session, QStringLiteral("4711000001")));
    EXPECT_EQ(session.count(tables::Reservations), 1);
}

TEST_F(DownloadReservationsTest, AnAnswerThatCannotBeKeptIsStillStored)
{
    startSimulator();
    // A plain file named Velmora stands where the answer folder would be created, so keeping the
    // answer must fail.
    writeFile(QStringLiteral("Velmora"), "a file where the folder should be");
    KestrinContext c = context();
    const DownloadSummary summary = FetchReservations(c);
    EXPECT_FALSE(summary.answerKept);
    EXPECT_EQ(summary.intake.added, 1);
    // Exactly one message tells the staff the answer could not be kept, and the reservations are
    // stored anyway.
    ASSERT_EQ(questions.messages().size(), 1);
    // The folder is named: no answer file was written.
    EXPECT_TRUE(questions.messages()[0].contains(
        QDir::toNativeSeparators(path(QStringLiteral("Velmora")))));
    EXPECT_FALSE(questions.messages()[0].contains(QStringLiteral("Risposta")));
    // The shown question's title is the folder's name.
    EXPECT_EQ(questions.shown()[0].title, QStringLiteral("Velmora"));
}

TEST_F(DownloadReservationsTest, NoSecondRunWhileOneIsGoingOnAndFailuresAreKeptAsAnswers)
{
    startSimulator();
    KestrinContext c = context();
    const DeskTopActions::Action download = [](KestrinContext& ctx) { FetchReservations(ctx); };
    // While the guard is held, RunDownload returns false without calling the action, so the
    // simulator sees no request.
    ASSERT_TRUE(c.downloadGuard.tryStart());
    EXPECT_FALSE(RunDownload(c, download));
    EXPECT_TRUE(simulator.requests().isEmpty());
    c.downloadGuard.finish();
    // Once the guard is free, RunDownload runs the action and releases the guard when it ends, as
    // the isRunning check confirms.
    EXPECT_TRUE(RunDownload(c, download));
    EXPECT_EQ(simulator.requests().size(), 1);
    EXPECT_FALSE(c.downloadGuard.isRunning());

    // With the simulator stopped, the exchange fails. The error text starting with "Error: " is
    // kept as that run's answer file.
    simulator.stop();
    const DownloadSummary failed = FetchReservations(c);
    EXPECT_TRUE(failed.started);
    EXPECT_TRUE(failed.exchangeError.startsWith(QStringLiteral("Error: ")));
    // Kept beside the good answer of the same second, never over it.
    EXPECT_EQ(failed.answerFile, path(QStringLiteral("Velmora/Risposta20261212140509-2.txt")));
    EXPECT_EQ(readFile(QStringLiteral("Velmora/Risposta20261212140509-2.txt")),
              failed.exchangeError.toUtf8() + "\r\n");
    EXPECT_TRUE(
        readFile(QStringLiteral("Velmora/Risposta20261212140509.txt")).contains("4711000001"));
    // Nothing is read from a failed exchange.
    EXPECT_EQ(failed.intake.read, 0);
    EXPECT_FALSE(c.downloadGuard.isRunning());
}

} // namespace

namespace {

TEST_F(DownloadReservationsTest, DownloadsOfOneMinuteEachKeepTheirOwnAnswerFile)
{
    startSimulator();
    KestrinContext c = context();
    // Three in one second, then two more in the same minute; an error text in between.
    const QList<int> seconds{9, 9, 9, 30, 59};
    QStringList files;
    for (int i = 0; i < seconds.size(); ++i) {
        // Each run gets a clock of its own; the lambda captures its second by value, so later
        // iterations don't change it.
        c.now = [s = seconds[i]] { return QDateTime(QDate(2026, 12, 12), QTime(14, 5, s)); };
        // The third run, at second 9 again, is sent where the exchange fails, so its file holds an
        // error text and still takes the next free suffix, -3.
        if (i == 2)
            c.settings.ServiceUrl = QStringLiteral("http://127.0.0.1:1/nobody");
        else
            c.settings.ServiceUrl = simulator.httpUrl(QStringLiteral("/ota/reservations"));
        const DownloadSummary summary = FetchReservations(c);
        // The streamed index tells which run lost its answer file.
        ASSERT_TRUE(summary.answerKept) << i;
        files.append(QFileInfo(summary.answerFile).fileName());
    }
    // The three runs at second 9 take the plain name, then -2 and -3. Seconds 30 and 59 give new
    // names without a suffix.
    EXPECT_EQ(files, (QStringList{QStringLiteral("Risposta20261212140509.txt"),
                                  QStringLiteral("Risposta20261212140509-2.txt"),
                                  QStringLiteral("Risposta20261212140509-3.txt"),
                                  QStringLiteral("Risposta20261212140530.txt"),
                                  QStringLiteral("Risposta20261212140559.txt")}));
    // The folder holds exactly the five files named in the summaries, so no run overwrote
    // another's answer.
    QStringList onDisk = QDir(path(QStringLiteral("Velmora"))).entryList(QDir::Files);
    onDisk.sort();
    QStringList expected = files;
    expected.sort();
    EXPECT_EQ(onDisk, expected);
    // Every good answer is still there after the error text came.
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(readFile(QStringLiteral("Velmora/") + files[i]).contains("4711000001")) << i;
    EXPECT_TRUE(readFile(QStringLiteral("Velmora/") + files[2]).startsWith("Error: "));
}

TEST_F(DownloadReservationsTest, AnAnswerCutOffStoresNothingAndTheNextRunFetchesItAgain)
{
    startSimulator();
    const QByteArray whole = readFile(QStringLiteral("fixtures/reservations/1.xml"));
    // The server closes the connection halfway through the answer it announced.
    test::SimulatorProcess cutting;
    ASSERT_EQ(cutting.start({QStringLiteral("--fixtures"), path(QStringLiteral("fixtures")),
                             QStringLiteral("--fault"), QStringLiteral("cut")}),
              QString());
    KestrinContext c = context();
    c.settings.ServiceUrl = cutting.httpUrl(QStringLiteral("/ota/reservations"));
    const DownloadSummary cut = FetchReservations(c);
    EXPECT_FALSE(cut.exchangeError.isEmpty());
    // A cut exchange yields an error and no reservation is read.
    EXPECT_EQ(cut.intake.read, 0);

    // A complete HTTP answer whose document stops short: kept, refused, told.
    ASSERT_FALSE(whole.isEmpty());
    // An answer with no reservations gets the fixture block inserted before its closing tag.
    // Dropping its last 40 bytes then leaves a well-formed HTTP body with an incomplete XML
    // document.
    QByteArray document =
        ReservationAnswerText({}, QDateTime(QDate(2026, 12, 12), QTime(10, 0))).toUtf8();
    document.insert(document.indexOf("</HotelReservations>"), whole);
    const QByteArray shortDocument = document.left(document.size() - 40);
    writeFile(QStringLiteral("short.xml"), shortDocument);
    test::SimulatorProcess shortAnswer;
    ASSERT_EQ(shortAnswer.start({QStringLiteral("--answer"), path(QStringLiteral("short.xml"))}),
              QString());
    c.settings.ServiceUrl = shortAnswer.httpUrl(QStringLiteral("/ota/reservations"));
    const DownloadSummary refused = FetchReservations(c);
    // This time the exchange itself succeeds, and the refusal comes from the intake.
    EXPECT_TRUE(refused.exchangeError.isEmpty());
    EXPECT_FALSE(refused.intake.refused.isEmpty());
    QFile kept(refused.answerFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The incomplete document is kept byte for byte, plus CRLF.
    EXPECT_EQ(kept.readAll(), shortDocument + "\r\n");
    ASSERT_FALSE(questions.messages().isEmpty());
    EXPECT_TRUE(questions.messages().last().startsWith(QStringLiteral("Errore")));
    {
        Session session(storeConfig());
        // Neither reservation rows nor price rows are left behind by the refused answer.
        EXPECT_EQ(session.count(tables::Reservations), 0);
        EXPECT_EQ(session.count(tables::ReservationsPrice), 0);
    }

    c.settings.ServiceUrl = simulator.httpUrl(QStringLiteral("/ota/reservations"));
    const DownloadSummary again = FetchReservations(c);
    // The reservation counts as new on the next run, because the refused answer stored nothing
    // that would mark it as known.
    EXPECT_EQ(again.intake.added, 1);
    Session session(storeConfig());
    EXPECT_TRUE(reservation(session, QStringLiteral("4711000001")));
    // Its two nights are stored as two price rows.
    EXPECT_EQ(session.count(tables::ReservationsPrice), 2);
}

} // namespace
