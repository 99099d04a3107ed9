// A download succeeds only when its answer is stored whole; every other end of it is a failure
// the status line says, and the activity log gets the run's entry after the intake.
#include "IntakeFixture.h"
#include "activity/ActivityLog.h"
#include "intake/DownloadReservations.h"
#include "store/KestrinTables.h"
#include "support/ScriptedQuestions.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

using namespace kestrin;
using namespace kestrin::fixtures;

namespace {

const QDateTime Stamp(QDate(2026, 12, 12), QTime(10, 0));

QByteArray oneReservation()
{
    FixtureReservation r =
        SampleReservation(QStringLiteral("R-ONE"), QDate(2026, 12, 20), 2, {QStringLiteral("DBL")});
    return ReservationAnswerText({r}, Stamp).toUtf8();
}

// What the engine (or whatever answered in its place) sends, and what happens to the store
// meanwhile.
struct Failure
{
    const char* name;
    QByteArray answer;       // served as it is; empty: the simulator's fault below
    const char* fault;       // --fault of the simulator, or null
    const char* storeDamage; // "damaged", "locked" or null
    bool failed;             // the status line's look
    const char* said;        // a piece of the status line
    const char* logged;      // a piece of the run's entry of the activity log
};

const QByteArray Errors =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OTA_HotelResNotifRS Version=\"2.001\">"
    "<Errors><Error Type=\"4\" Code=\"392\" ShortText=\"Invalid hotel code\"/></Errors>"
    "</OTA_HotelResNotifRS>";

const Failure Failures[] = {
    {"stored whole", oneReservation(), nullptr, nullptr, false, "1 letta, 1 nuova",
     "Riuscito: 1 lette, 1 nuove, 0 già note (risposta in "},
    {"a success without reservations",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OTA_ResRetrieveRS Version=\"2.001\"><Success/>"
     "</OTA_ResRetrieveRS>",
     nullptr, nullptr, false, "0 lette, 0 nuove", "Riuscito: 0 lette, 0 nuove, 0 già note"},
    {"the engine refuses", QByteArray(), "http500", nullptr, true,
     "il motore di prenotazione ha risposto con un errore", "Non riuscito: Error: 500"},
    {"the engine's errors", Errors, nullptr, nullptr, true,
     "errore del motore di prenotazione: 392: Invalid hotel code",
     "Non riuscito: errore del motore di prenotazione 392: Invalid hotel code"},
    {"plain text", "Service Temporarily Unavailable\n", nullptr, nullptr, true,
     "la risposta non è XML (riga 1, colonna ", "Non riuscito: la risposta non è XML (riga 1"},
    {"an HTML page", "<html><body><p>Bad gateway<br></p></body></html>", nullptr, nullptr, true,
     "la risposta non è XML (riga 1, colonna ", "Non riuscito: la risposta non è XML (riga 1"},
    {"an HTML page written as XML",
     "<?xml version=\"1.0\"?><html><head><title>Accesso</title></head><body/></html>", nullptr,
     nullptr, true, "non è una risposta di prenotazioni (elemento radice <html>)",
     "Non riuscito: la risposta non è una risposta di prenotazioni (elemento radice <html>)"},
    {"another root", "<response><status>ok</status></response>", nullptr, nullptr, true,
     "(elemento radice <response>)", "(elemento radice <response>)"},
    {"an answer cut short", oneReservation().left(oneReservation().size() - 40), nullptr, nullptr,
     true, "la risposta non è completa o non è XML valido (",
     "Non riuscito: la risposta non è completa o non è XML valido ("},
    {"a damaged store", oneReservation(), nullptr, "damaged", true,
     "prenotazioni non registrate: ", "Non riuscito: prenotazioni non registrate: "},
    {"a store locked by another program", oneReservation(), nullptr, "locked", true,
     "prenotazioni non registrate: ", "Non riuscito: prenotazioni non registrate: "},
};

void PrintTo(const Failure& failure, std::ostream* os)
{
    *os << failure.name;
}

class DownloadFailuresTest : public test::IntakeTest, public ::testing::WithParamInterface<Failure>
{
protected:
    QStringList downloadEntries()
    {
        Session session(storeConfig());
        ActivityFilter filter;
        filter.kind = activity::Download;
        QStringList texts;
        for (const ActivityEntry& e : ReadActivity(session, filter))
            texts.append(e.description);
        return texts;
    }
};

TEST_P(DownloadFailuresTest, TheStatusLineAndTheLogSayWhatHappened)
{
    const Failure& f = GetParam();
    if (f.storeDamage && usesPostgres())
        GTEST_SKIP() << "a store file of SQLite";
    test::SimulatorProcess simulator;
    if (f.fault) {
        ASSERT_EQ(simulator.start({QStringLiteral("--fault"), QString::fromLatin1(f.fault)}),
                  QString());
    } else {
        writeFile(QStringLiteral("served.xml"), f.answer);
        ASSERT_EQ(simulator.start({QStringLiteral("--answer"), path(QStringLiteral("served.xml"))}),
                  QString());
    }
    test::ScriptedQuestions questions;
    KestrinContext c = downloadContext(simulator.httpUrl(QStringLiteral("/ota")), &questions);
    c.ini.LockTimeoutSeconds = 1;

    const QString store = path(QStringLiteral("Kestrin.sqlite"));
    QSqlDatabase locker;
    const QString lockerName = QStringLiteral("locker");
    const auto closeLocker = qScopeGuard([&] {
        locker = QSqlDatabase();
        QSqlDatabase::removeDatabase(lockerName);
    });
    if (qstrcmp(f.storeDamage, "damaged") == 0) {
        // Its first page overwritten: SQLite no longer knows it as a database.
        QFile::remove(store + QStringLiteral("-wal"));
        QFile::remove(store + QStringLiteral("-shm"));
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(4096, 'x'));
    } else if (qstrcmp(f.storeDamage, "locked") == 0) {
        // Another program in the middle of writing, for longer than Kestrin waits.
        locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockerName);
        locker.setDatabaseName(store);
        ASSERT_TRUE(locker.open());
        QSqlQuery begin(locker);
        ASSERT_TRUE(begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            << begin.lastError().text().toStdString();
    }

    const DownloadSummary summary = DownloadReservations(c);

    EXPECT_EQ(summary.outcome.failed, f.failed) << summary.outcome.text.toStdString();
    EXPECT_TRUE(summary.outcome.text.startsWith(QStringLiteral("14:05 \u2014 ")))
        << summary.outcome.text.toStdString();
    EXPECT_TRUE(summary.outcome.text.contains(QString::fromUtf8(f.said)))
        << summary.outcome.text.toStdString();
    // The answer is kept whatever happened to it afterwards, and the staff are told of a
    // failure with the file it is in.
    ASSERT_TRUE(summary.answerKept);
    if (f.failed && !f.fault) {
        const QString told = questions.messages().join(u'\n');
        EXPECT_TRUE(told.contains(QFileInfo(summary.answerFile).fileName())) << told.toStdString();
    }

    if (f.storeDamage) {
        // The log cannot take the run's entry: it is handed on to be said elsewhere.
        EXPECT_TRUE(
            summary.outcome.text.endsWith(QStringLiteral("; registro attività non scritto")))
            << summary.outcome.text.toStdString();
        ASSERT_EQ(summary.notLogged.size(), 1) << summary.notLogged.join(u'\n').toStdString();
        EXPECT_TRUE(summary.notLogged[0].startsWith(QString::fromUtf8(f.logged)))
            << summary.notLogged[0].toStdString();
        locker = QSqlDatabase();
        QSqlDatabase::removeDatabase(lockerName);
        if (qstrcmp(f.storeDamage, "locked") == 0) {
            EXPECT_EQ(downloadEntries(), QStringList());
            Session session(storeConfig());
            EXPECT_EQ(session.count(tables::Reservations), 0);
        }
        return;
    }
    EXPECT_TRUE(summary.notLogged.isEmpty()) << summary.notLogged.join(u'\n').toStdString();
    const QStringList entries = downloadEntries();
    ASSERT_EQ(entries.size(), 1) << entries.join(u'\n').toStdString();
    EXPECT_TRUE(entries[0].contains(QString::fromUtf8(f.logged))) << entries[0].toStdString();
    EXPECT_TRUE(entries[0].endsWith(
        QStringLiteral("(risposta in %1)").arg(QDir::toNativeSeparators(summary.answerFile))))
        << entries[0].toStdString();
    Session session(storeConfig());
    EXPECT_EQ(session.count(tables::Reservations), f.failed ? 0 : summary.intake.read);
}

std::string caseName(const ::testing::TestParamInfo<Failure>& row)
{
    return QString::fromLatin1(row.param.name).remove(u' ').remove(u'\'').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ends, DownloadFailuresTest, ::testing::ValuesIn(Failures), caseName);

// A read-only store is one only for a user whom the file's mode binds.
TEST_F(DownloadFailuresTest, AReadOnlyStoreFailsTheDownload)
{
    if (usesPostgres())
        GTEST_SKIP() << "a store file of SQLite";
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into a read-only file";
    writeFile(QStringLiteral("served.xml"), oneReservation());
    test::SimulatorProcess simulator;
    ASSERT_EQ(simulator.start({QStringLiteral("--answer"), path(QStringLiteral("served.xml"))}),
              QString());
    test::ScriptedQuestions questions;
    KestrinContext c = downloadContext(simulator.httpUrl(QStringLiteral("/ota")), &questions);
    for (const QString& name : QDir(workDir()).entryList({QStringLiteral("Kestrin.sqlite*")}))
        QFile::setPermissions(path(name), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const DownloadSummary summary = DownloadReservations(c);
    EXPECT_TRUE(summary.outcome.failed);
    EXPECT_TRUE(summary.outcome.text.contains(QStringLiteral("prenotazioni non registrate: ")))
        << summary.outcome.text.toStdString();
    ASSERT_EQ(summary.notLogged.size(), 1);
    EXPECT_TRUE(summary.notLogged[0].startsWith(QStringLiteral("Non riuscito: ")));
}

// An answer file the system cannot write (here beyond the process's file size limit, as a full
// disk would stop it) is named by the system's cause, and no file is named that was not
// written; the reservations are stored all the same.
TEST_F(DownloadFailuresTest, AnAnswerFileThatCannotBeWrittenNamesTheSystemsCause)
{
    QByteArray answer = oneReservation();
    // Larger than the limit below, which the store stays well under.
    answer.insert(answer.indexOf("<HotelReservations>"),
                  "<!--" + QByteArray(3 * 1024 * 1024, 'p') + "-->");
    writeFile(QStringLiteral("served.xml"), answer);
    test::SimulatorProcess simulator;
    ASSERT_EQ(simulator.start({QStringLiteral("--answer"), path(QStringLiteral("served.xml"))}),
              QString());
    test::ScriptedQuestions questions;
    KestrinContext c = downloadContext(simulator.httpUrl(QStringLiteral("/ota")), &questions);
    if (!usesPostgres()) {
        ASSERT_LT(QFileInfo(path(QStringLiteral("Kestrin.sqlite"))).size(), 1024 * 1024);
    }

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 2 * 1024 * 1024;
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const DownloadSummary summary = DownloadReservations(c);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(summary.answerKept);
    EXPECT_EQ(summary.answerProblem, QStringLiteral("File too large"));
    EXPECT_TRUE(summary.answerFile.isEmpty());
    EXPECT_TRUE(QDir(path(QStringLiteral("Velmora"))).isEmpty());
    EXPECT_TRUE(summary.outcome.failed);
    EXPECT_TRUE(
        summary.outcome.text.endsWith(QStringLiteral("; risposta non salvata: File too large")))
        << summary.outcome.text.toStdString();
    const QString told = questions.messages().join(u'\n');
    EXPECT_TRUE(told.contains(QStringLiteral("File too large"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path(QStringLiteral("Velmora")))));
    EXPECT_FALSE(told.contains(QStringLiteral("Risposta"))) << told.toStdString();
    EXPECT_EQ(summary.intake.added, 1);
    const QStringList entries = downloadEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0], QStringLiteral("Riuscito: 1 lette, 1 nuove, 0 già note (risposta non "
                                         "salvata: File too large)"));
}

} // namespace
