#include "KestrinProcess.h"
#include "support/DemoHotelTest.h"

#include <QDir>

using namespace kestrin;
using namespace kestrin::test;

namespace {

class FolderLockTest : public DemoHotelTest
{
protected:
    QStringList in(QStringList arguments) const
    {
        return arguments << QStringLiteral("--workdir") << workDir();
    }

    // "kestrin run" holding the folder, once it says it runs.
    void startHolder(KestrinProcess& holder)
    {
        holder.start(in({QStringLiteral("run")}));
        const QString said = holder.waitForError(QStringLiteral("Kestrin runs in"));
        ASSERT_TRUE(said.contains(QStringLiteral("Kestrin runs in"))) << said.toStdString();
        ASSERT_TRUE(QFile::exists(path(QStringLiteral("Kestrin.lock"))));
    }
};

} // namespace

// While "kestrin run" holds the folder, a second run, a window and every command that
// downloads or writes say which process holds it and stop; commands that only read go on.
TEST_F(FolderLockTest, ASecondKestrinOnTheFolderSaysWhoHoldsItAndStops)
{
    KestrinProcess holder(workDir(), Display::None);
    startHolder(holder);
    if (HasFatalFailure())
        return;
    const QString heldBy = QStringLiteral("processo %1 (kestrin)").arg(holder.pid());
    writeFile(QStringLiteral("answer.xml"), "<OTA_HotelResNotifRQ/>");
    const QList<QStringList> refused{{QStringLiteral("run")},
                                     {QStringLiteral("run"), QStringLiteral("--now")},
                                     {QStringLiteral("download")},
                                     {QStringLiteral("review")},
                                     {QStringLiteral("rooms")},
                                     {QStringLiteral("intake"), path(QStringLiteral("answer.xml"))},
                                     {QStringLiteral("upgrade-schema")}};
    for (const QStringList& command : refused) {
        const KestrinRun run = KestrinProcess(workDir(), Display::None).run(in(command));
        EXPECT_EQ(run.status, 4) << command.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(heldBy)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_TRUE(simulator.requests().isEmpty());
    EXPECT_FALSE(QDir(path(QStringLiteral("Velmora"))).exists());

    const KestrinRun pending =
        KestrinProcess(workDir(), Display::None).run(in({QStringLiteral("pending")}));
    EXPECT_EQ(pending.status, 0) << pending.err.toStdString();

    // A window says it on standard error before its message box, and opens no main window.
    if (KestrinProcess::hasWindow()) {
        KestrinProcess window(workDir(), Display::Offscreen);
        window.start(in({}));
        const QString said = window.waitForError(QStringLiteral("in uso da un altro Kestrin"));
        EXPECT_TRUE(said.contains(heldBy)) << said.toStdString();
    }

    // Stopped, the holder gives the folder back.
    holder.process().terminate();
    ASSERT_TRUE(holder.process().waitForFinished(10000));
    EXPECT_EQ(holder.process().exitCode(), 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Kestrin.lock"))));
    const KestrinRun download =
        KestrinProcess(workDir(), Display::None).run(in({QStringLiteral("download")}));
    EXPECT_EQ(download.status, 0) << download.err.toStdString();
    EXPECT_FALSE(simulator.requests().isEmpty());
}

// A run killed outright leaves its lock file behind; the next Kestrin takes it over.
TEST_F(FolderLockTest, ALockLeftByAKilledRunIsTakenOver)
{
    KestrinProcess killed(workDir(), Display::None);
    startHolder(killed);
    if (HasFatalFailure())
        return;
    killed.process().kill();
    ASSERT_TRUE(killed.process().waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("Kestrin.lock"))));

    const KestrinRun download =
        KestrinProcess(workDir(), Display::None).run(in({QStringLiteral("download")}));
    EXPECT_EQ(download.status, 0) << download.err.toStdString();
    KestrinProcess next(workDir(), Display::None);
    startHolder(next);
}
