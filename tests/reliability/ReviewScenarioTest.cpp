/*
 * Runs the kestrin-review-child program as separate processes and prepares the demo hotel that
 * those runs start from. SetUp has a child download run register one original web reservation.
 * prepare() offers four new bookings and a cancellation of that original, can fetch them into the
 * store, and records the day-count balance. freshCopy() gives each run a numbered copy of the
 * folder and store. brokenPromises() judges a copy by the store's own checks and by the scenario's
 * promises, counting the confirmations the simulator recorded since forgetRequests().
 */
#include "ReviewScenarioTest.h"

#include "books/StoreCheck.h"
#include "context/KestrinContext.h"
#include "context/SettingsFile.h"
#include "intake/DownloadReservations.h"
#include "store/Session.h"
#include "store/SqliteDriver.h"
#include "support/ScriptedQuestions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace kestrin::test {

namespace {

// The reservation registered in SetUp, which the scenario's cancellation later undoes.
const QString OriginalId = QStringLiteral("4711000001");

// Copies a folder with everything in it but the store, which copyOfStore() takes care of.
void copyFolderBesideStore(const QString& from, const QString& to)
{
    // Every path whose relative name starts with the store file's name is skipped,
    // case-insensitively, so files named after the store (such as SQLite's -wal and -shm files)
    // are left out along with it.
    const QString store = QFileInfo(SqliteDriver::storeFilePath(from)).fileName();
    const QDir source(from);
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = source.relativeFilePath(path);
        if (relative.startsWith(store, Qt::CaseInsensitive))
            continue;
        if (it.fileInfo().isDir())
            QDir(to).mkpath(relative);
        else
            EXPECT_TRUE(QFile::copy(path, QDir(to).filePath(relative))) << relative.toStdString();
    }
}

} // namespace

// A child still running when its object goes is killed and waited for, so no process outlives the
// test holding the folder.
ReviewChild::~ReviewChild()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void ReviewChild::start(const QString& folder, const QStringList& options)
{
    // The program's path comes from the KESTRIN_REVIEW_CHILD macro; --workdir and the folder come
    // first, then the caller's options such as --download or --kill-after-sync.
    m_process.setProgram(QStringLiteral(KESTRIN_REVIEW_CHILD));
    m_process.setArguments(QStringList{QStringLiteral("--workdir"), folder} + options);
    m_process.start();
    EXPECT_TRUE(m_process.waitForStarted()) << m_process.errorString().toStdString();
}

// Sends the kill and returns at once; wait() collects the child, which is then reported as killed.
void ReviewChild::kill()
{
    m_process.kill();
}

ChildRun ReviewChild::wait()
{
    // Waits up to 120000 ms. On a timeout it records a failure, then kills the child and waits
    // without limit so the output can still be read.
    if (!m_process.waitForFinished(120000)) {
        ADD_FAILURE() << "the review child did not end within two minutes";
        m_process.kill();
        m_process.waitForFinished();
    }
    ChildRun run;
    // CrashExit covers a SIGKILL sent by the child itself or by the test; exitCode has meaning
    // only for a normal exit.
    run.killed = m_process.exitStatus() == QProcess::CrashExit;
    run.exitCode = m_process.exitCode();
    run.summary = QString::fromUtf8(m_process.readAllStandardOutput());
    run.staff = QString::fromUtf8(m_process.readAllStandardError());
    // Taken from the child's "syncs S" line; it stays -1 when that line is missing, e.g. when the
    // child died before printing.
    static const QRegularExpression syncs(QStringLiteral("syncs (\\d+)"));
    if (const auto match = syncs.match(run.summary); match.hasMatch())
        run.syncs = match.captured(1).toLong();
    return run;
}

ChildRun RunReviewChild(const QString& folder, const QStringList& options)
{
    ReviewChild child;
    child.start(folder, options);
    return child.wait();
}

// Built once and shared by every test: four new bookings of one or two rooms for two or three
// nights, the original reservation, and the cancellation's identifier.
const Scenario& ReviewScenarioTest::scenario()
{
    static const Scenario s{
        {{QStringLiteral("4711000100"), {QStringLiteral("DBL")}, arrival(), 2},
         {QStringLiteral("4711000200"),
          {QStringLiteral("DBL"), QStringLiteral("SGL")},
          arrival(),
          2},
         {QStringLiteral("4711000300"),
          {QStringLiteral("DBL"), QStringLiteral("DBL")},
          arrival(),
          3},
         {QStringLiteral("4711000400"), {QStringLiteral("SGL")}, arrival(), 3}},
        {OriginalId, {QStringLiteral("DBL")}, arrival(), 2},
        // Shares the first nine characters of the original's identifier.
        QStringLiteral("471100000X"),
    };
    return s;
}

void ReviewScenarioTest::SetUp()
{
    // Gives up quietly when the base setup skipped or failed fatally, since there is then no hotel
    // to prepare.
    DemoHotelTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    offer(booking(OriginalId, scenario().original.types, scenario().original.nights));
    const ChildRun run = RunReviewChild(workDir(), {QStringLiteral("--download")});
    ASSERT_EQ(run.exitCode, 0) << run.staff.toStdString();
    // The trailing space keeps a summary such as "registered 10" from passing as "registered 1".
    ASSERT_TRUE(run.summary.contains(QStringLiteral("registered 1 "))) << run.summary.toStdString();
    QFile::remove(path(QStringLiteral("fixtures/reservations/%1.xml").arg(OriginalId)));
}

void ReviewScenarioTest::prepare(bool takeIn)
{
    for (const ScenarioBooking& b : scenario().bookings)
        offer(booking(b.id, b.types, b.nights));
    fixtures::FixtureReservation cancellation =
        booking(scenario().cancellationId, scenario().original.types, scenario().original.nights);
    // The cancellation carries its own identifier as resIdValue and the status Cancelled, with the
    // original's room types and nights.
    cancellation.resIdValue = cancellation.id;
    cancellation.status = QStringLiteral("Cancelled");
    offer(cancellation);

    if (takeIn) {
        ScriptedQuestions staff;
        KestrinContext context;
        context.workDir = workDir();
        context.ini = KestrinIni::read(workDir());
        SettingsFile(workDir()).load(context.settings);
        context.questions = &staff;
        context.now = [] { return QDateTime(today(), QTime(10, 0)); };
        const DownloadSummary summary = FetchReservations(context);
        // The intake must add every booking plus the cancellation: 4 + 1 = 5.
        ASSERT_EQ(summary.intake.added, scenario().bookings.size() + 1)
            << staff.messages().join(u'\n').toStdString();
    }
    Session session(storeConfig());
    // The balance is taken whether or not the reservations were taken in; every later state is
    // balanced against it.
    m_preparedBalance = DayCountBalanceOf(session, scenario());
    // The checks hold on the state every run starts from.
    if (takeIn) {
        // When taken in, the prepared state itself must pass the checks as an interrupted run with
        // no confirmations sent.
        EXPECT_EQ(BrokenPromises(session, scenario(), m_preparedBalance, {}, RunState::Interrupted),
                  QStringList());
    }
}

QString ReviewScenarioTest::freshCopy()
{
    // Copies go into run-1, run-2 and so on under the temporary folder; the pre-increment makes
    // the first one 1.
    const QString folder = QDir(m_runs.path()).filePath(QStringLiteral("run-%1").arg(++m_serial));
    copyFolderBesideStore(workDir(), folder);
    // The store is copied on its own, and settings pointing at the copy are written into the
    // folder. m_copies keeps the config for storeOf(), which gives a default StoreConfig for a
    // folder it does not know.
    const StoreConfig store = copyOfStore(storeConfig(), folder);
    writeStoreSettings(folder, store);
    m_copies.insert(folder, store);
    return folder;
}

QSet<QString> ReviewScenarioTest::confirmedSinceForgotten() const
{
    // Only requests to the confirmation path count. The ReservationId attribute is pulled from
    // each request body, a body without it adds nothing, and repeats collapse in the set.
    static const QRegularExpression id(QStringLiteral("ReservationId =\"([^\"]*)\""));
    QSet<QString> confirmed;
    for (const RecordedRequest& request : simulator.requests()) {
        if (request.path != u"/otaserver/confirmReservation.php")
            continue;
        if (const auto match = id.match(QString::fromUtf8(request.req)); match.hasMatch())
            confirmed.insert(match.captured(1));
    }
    return confirmed;
}

void ReviewScenarioTest::forgetRequests()
{
    // Deletes every file in the simulator's record folder.
    QDir records(simulator.recordDir());
    for (const QString& name : records.entryList(QDir::Files))
        records.remove(name);
}

QStringList ReviewScenarioTest::brokenPromises(const QString& folder, RunState state) const
{
    Session session(storeOf(folder));
    // The store's own rules first, as "kestrin check" judges them; a killed run leaves its claims
    // for the next run to take over.
    QStringList problems = CheckStore(session);
    // After a killed or overlapping run, problems that start with the claim-takeover message are
    // dropped, since the next run is meant to take those claims over.
    if (state == RunState::Interrupted)
        problems.removeIf([](const QString& problem) {
            return problem.startsWith(QStringLiteral("La presa in carico di "));
        });
    return problems +
           BrokenPromises(session, scenario(), m_preparedBalance, confirmedSinceForgotten(), state);
}

} // namespace kestrin::test
