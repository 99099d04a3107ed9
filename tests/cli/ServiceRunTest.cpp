#include "KestrinProcess.h"
#include "desk/DownloadRequest.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using namespace kestrin;
using namespace kestrin::test;

namespace {

class ServiceRunTest : public DemoHotelTest
{
protected:
    QStringList in(QStringList arguments) const
    {
        return arguments << QStringLiteral("--workdir") << workDir();
    }

    int registrata(const QString& npren) const
    {
        Session session(storeConfig());
        const auto row =
            session.findFirst(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), npren));
        return row ? int(row->integer(QStringLiteral("Registrata"))) : -1;
    }

    int reservationDownloads() const
    {
        int count = 0;
        for (const RecordedRequest& r : simulator.requests())
            count += r.req.contains("OTA_HotelResNotifRQ") ? 1 : 0;
        return count;
    }

    // The service as the package runs it: no terminal, new reservations left for the desks.
    void startService(KestrinProcess& service)
    {
        QFile ini(path(QStringLiteral("Kestrin.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("[Run]\nNewReservations=leave\n");
        ini.close();
        service.start(in({QStringLiteral("run"), QStringLiteral("--now")}));
        const QString said = service.waitForError(QStringLiteral("wait for the window's review"));
        ASSERT_TRUE(said.contains(QStringLiteral("1 nuove prenotazioni attendono")))
            << said.toStdString();
    }
};

} // namespace

// Unattended ("leave", or no terminal on standard input), a run stores the new reservation,
// asks nobody, leaves it for the window's review and logs one line per event; under systemd
// each line carries its syslog priority. SIGTERM ends it cleanly and frees the folder.
TEST_F(ServiceRunTest, UnattendedRunLeavesNewReservationsForTheWindowAndLogsLines)
{
    offer(bookingMadeNow(QStringLiteral("4711000101"), {QStringLiteral("DBL")}));
    struct Case
    {
        const char* ini;     // added to Kestrin.ini
        bool journal;        // JOURNAL_STREAM set, as systemd does
        const char* counts;  // the intake's line
        const char* waiting; // the line about the review left to the window; null: none
    };
    const Case cases[] = {
        {"[Run]\nNewReservations=leave\n", true,
         "prenotazioni lette: 1, nuove: 1, già note: 0, scartate: 0",
         "1 nuove prenotazioni attendono la revisione nella finestra"},
        // No terminal on standard input: nobody can be asked.
        {"[Run]\nNewReservations=ask\n", false,
         "prenotazioni lette: 1, nuove: 0, già note: 1, scartate: 0", nullptr},
    };
    for (const Case& c : cases) {
        QFile ini(path(QStringLiteral("Kestrin.ini")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(c.ini);
        ini.close();
        KestrinProcess run(workDir(), Display::None);
        if (c.journal)
            run.setEnvironment(QStringLiteral("JOURNAL_STREAM"), QStringLiteral("8:1234"));
        run.start(in({QStringLiteral("run"), QStringLiteral("--now")}));
        const QString log = run.waitForError(QStringLiteral("prenotazioni lette:"));
        ASSERT_TRUE(log.contains(QStringLiteral("prenotazioni lette:"))) << log.toStdString();
        run.process().terminate();
        ASSERT_TRUE(run.process().waitForFinished(10000));
        EXPECT_EQ(run.process().exitCode(), 0);
        const QStringList lines =
            (log + QString::fromLocal8Bit(run.process().readAllStandardError()))
                .split(u'\n', Qt::SkipEmptyParts);
        const QString prefix = c.journal ? QStringLiteral("<6>") : QString();
        EXPECT_TRUE(lines.contains(prefix + QStringLiteral("scarico iniziato")))
            << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.filter(QStringLiteral("restano per la revisione nella finestra"))
                        .value(0)
                        .startsWith(prefix + QStringLiteral("Kestrin lavora in")))
            << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(prefix + QString::fromUtf8(c.counts)))
            << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.contains(prefix + QString::fromUtf8(c.waiting)), c.waiting != nullptr)
            << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.last(), prefix + QStringLiteral("fermato dal segnale 15"));
        for (const QString& line : lines) {
            if (c.journal && !line.startsWith(QStringLiteral("kestrin run: attenzione"))) {
                EXPECT_TRUE(line.startsWith(u'<') && line.at(2) == u'>') << line.toStdString();
            }
        }
        EXPECT_TRUE(run.process().readAllStandardOutput().isEmpty());
        EXPECT_EQ(registrata(QStringLiteral("4711000101")), 0);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Kestrin.lock"))));
    }
}

// The inventory change reaches the booking engine only when the operator says yes.
TEST_F(ServiceRunTest, ModifyInventoryAsksFirst)
{
    struct Case
    {
        QStringList options;
        QByteArray input;
        int status;
        bool sent;
    };
    const Case cases[] = {
        {{}, "", 1, false},    // no answer at all
        {{}, "n\n", 1, false}, // no
        {{}, "x\ns\n", 0, true},
        {{QStringLiteral("--yes")}, "", 0, true},
    };
    for (const Case& c : cases) {
        const qsizetype before = simulator.requests().size();
        KestrinProcess process(workDir(), Display::None);
        process.setInput(c.input);
        const KestrinRun run =
            process.run(in(QStringList{QStringLiteral("modify-inventory")} + c.options));
        EXPECT_EQ(run.status, c.status) << c.input.constData() << run.err.toStdString();
        EXPECT_EQ(simulator.requests().size() > before, c.sent) << c.input.constData();
        EXPECT_EQ(run.out.contains(QStringLiteral("Inviare la modifica dell'inventario a")),
                  c.options.isEmpty());
        if (!c.sent) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("Nulla è stato inviato")))
                << run.err.toStdString();
        }
    }
}

// The terminal's questions read in the staff's language, chosen at start-up from the system's
// locale or from Kestrin.ini; the inventory command's own lines are still English.
TEST_F(ServiceRunTest, TerminalQuestionsFollowTheChosenLanguage)
{
    struct Case
    {
        const char* locale;   // LC_ALL of the command
        const char* language; // General/Language, or nullptr for none
        const char* prompt;
        const char* nothingSent; // the command's own line, in the same language
    };
    const Case cases[] = {
        {"C.UTF-8", nullptr, "(s/n) > ", "Nulla è stato inviato"},
        {"en_US.UTF-8", nullptr, "(y/n) > ", "Nothing was sent"},
        {"C.UTF-8", "en", "(y/n) > ", "Nothing was sent"},
        {"en_GB.UTF-8", "it", "(s/n) > ", "Nulla è stato inviato"},
    };
    const QString ini = path(QStringLiteral("Kestrin.ini"));
    QFile original(ini);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray settings = original.readAll();
    original.close();
    for (const Case& c : cases) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings);
        if (c.language)
            file.write(QByteArray("\n[General]\nLanguage=") + c.language + "\n");
        file.close();
        KestrinProcess process(workDir(), Display::None);
        process.setEnvironment(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
        process.setInput("n\n");
        const KestrinRun run = process.run(in({QStringLiteral("modify-inventory")}));
        EXPECT_EQ(run.status, 1) << c.locale << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(c.prompt)))
            << c.locale << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.nothingSent)))
            << c.locale << ": " << run.err.toStdString();
    }
}

// The hotel's way of working: the service downloads, the desks review, on one folder at once.
// The review and the window do not need the download lock; what downloads is still one at a
// time, and a desk's download request is carried out by the service.
TEST_F(ServiceRunTest, TheServiceTheWindowAndTheReviewWorkOnOneFolderAtOnce)
{
    offer(bookingMadeNow(QStringLiteral("4711000801"), {QStringLiteral("DBL")}));
    KestrinProcess service(workDir(), Display::None);
    startService(service);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(registrata(QStringLiteral("4711000801")), 0);

    // A desk reviews on its terminal while the service runs.
    const QString room = freeRooms(QStringLiteral("DBL")).value(0);
    ASSERT_FALSE(room.isEmpty());
    KestrinProcess review(workDir(), Display::None);
    review.setInput((room + QStringLiteral("\nn\n")).toUtf8());
    const KestrinRun reviewed = review.run(in({QStringLiteral("review")}));
    EXPECT_EQ(reviewed.status, 0) << reviewed.err.toStdString();
    EXPECT_EQ(registrata(QStringLiteral("4711000801")), 1);

    // A window opens beside it, with its schedule off, instead of being turned away.
    if (KestrinProcess::hasWindow()) {
        KestrinProcess window(workDir(), Display::Offscreen);
        window.start(in({}));
        QThread::msleep(1500);
        EXPECT_EQ(window.process().state(), QProcess::Running)
            << window.waitForError({}, 1).toStdString();
    }

    // What downloads stays one at a time.
    for (const QStringList& command :
         QList<QStringList>{{QStringLiteral("download")}, {QStringLiteral("run")}}) {
        const KestrinRun run = KestrinProcess(workDir(), Display::None).run(in(command));
        EXPECT_EQ(run.status, 4) << command.join(u' ').toStdString();
    }

    // A desk's request: the service downloads at once and the new reservation waits.
    offer(bookingMadeNow(QStringLiteral("4711000802"), {QStringLiteral("SGL")}));
    const int downloadsBefore = reservationDownloads();
    ASSERT_FALSE(downloadrequest::Write(workDir(), QString()));
    const QString said = service.waitForError(QStringLiteral("scarico chiesto da una finestra"));
    EXPECT_TRUE(said.contains(QStringLiteral("scarico chiesto da una finestra")));
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && registrata(QStringLiteral("4711000802")) != 0)
        QThread::msleep(100);
    EXPECT_EQ(registrata(QStringLiteral("4711000802")), 0);
    EXPECT_EQ(reservationDownloads(), downloadsBefore + 1);
    EXPECT_FALSE(QFile::exists(path(QString::fromLatin1(downloadrequest::FileName))));
}

// One hotel a machine: without --workdir, the folder comes from KESTRIN_WORKDIR, then from the
// configuration file (the desktop entry and the service name none), then the current folder.
TEST_F(ServiceRunTest, TheWorkingFolderComesFromOptionEnvironmentConfFileOrCurrentFolder)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString conf = elsewhere.filePath(QStringLiteral("kestrin.conf"));
    QFile file(conf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("WorkDir=" + workDir().toUtf8() + "\n");
    file.close();
    const QString missing = elsewhere.filePath(QStringLiteral("no-such-folder"));
    struct Case
    {
        const char* name;
        QString from; // the current folder
        QString conf;
        QString environment;
        QStringList options;
        int status;
    };
    const QList<Case> cases{
        {"conf file", elsewhere.path(), conf, {}, {}, 0},
        {"environment before conf file", elsewhere.path(), conf, missing, {}, 2},
        {"option before environment",
         elsewhere.path(),
         conf,
         missing,
         {QStringLiteral("--workdir"), workDir()},
         0},
        {"current folder without conf file", workDir(), missing, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(QStringLiteral("Kestrin.inuse.lock")));
        KestrinProcess process(c.from, Display::None);
        process.setEnvironment(QStringLiteral("KESTRIN_CONF"), c.conf);
        if (!c.environment.isEmpty())
            process.setEnvironment(QStringLiteral("KESTRIN_WORKDIR"), c.environment);
        const KestrinRun run = process.run(QStringList{QStringLiteral("pending")} + c.options);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // The command held the store lock of the folder it worked in.
        EXPECT_EQ(QFile::exists(path(QStringLiteral("Kestrin.inuse.lock"))), c.status == 0);
    }
}
