#include "KestrinProcess.h"
#include "cli/StoreLock.h"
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
        const QString said = holder.waitForError(QStringLiteral("Kestrin lavora in"));
        ASSERT_TRUE(said.contains(QStringLiteral("Kestrin lavora in"))) << said.toStdString();
        ASSERT_TRUE(QFile::exists(path(QStringLiteral("Kestrin.lock"))));
    }
};

} // namespace

// While "kestrin run" holds the folder's download lock, a second run and every command that
// downloads say which process holds it and stop; the review, the window and the commands that
// only read go on (see ServiceRunTest).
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

// The store lock: every command holds it shared, any number at once; a restore takes it
// exclusively only when nobody holds it, and then keeps every command out until it is done.
TEST_F(FolderLockTest, OnlyARestoreHoldsTheStoreForItself)
{
    StoreLock first(workDir());
    StoreLock second(workDir());
    StoreLock restore(workDir());
    EXPECT_FALSE(first.acquire(StoreLock::Mode::Shared));
    EXPECT_FALSE(second.acquire(StoreLock::Mode::Shared));
    const auto refused = restore.acquire(StoreLock::Mode::Exclusive);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(restore.heldByAnother());
    EXPECT_TRUE(refused->contains(QStringLiteral("è in uso"))) << refused->toStdString();

    // A holder that cannot turn its shared lock exclusive still holds it shared.
    EXPECT_FALSE(restore.acquire(StoreLock::Mode::Shared));
    EXPECT_TRUE(restore.acquire(StoreLock::Mode::Exclusive));
    second.release();
    first.release();
    StoreLock probe(workDir());
    EXPECT_TRUE(probe.acquire(StoreLock::Mode::Exclusive));
    EXPECT_FALSE(restore.acquire(StoreLock::Mode::Exclusive));

    // While the restore holds it, a command (even one that only reads) stops at once.
    const KestrinRun pending =
        KestrinProcess(workDir(), Display::None).run(in({QStringLiteral("pending")}));
    EXPECT_EQ(pending.status, 4);
    EXPECT_TRUE(pending.err.contains(QStringLiteral("ripristino"))) << pending.err.toStdString();
    restore.release();
    const KestrinRun after =
        KestrinProcess(workDir(), Display::None).run(in({QStringLiteral("pending")}));
    EXPECT_EQ(after.status, 0) << after.err.toStdString();
}
