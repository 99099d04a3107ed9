/*
 * Runs the command-line program as a child process against a demo hotel folder and checks how it
 * treats its store. The cases are a store lost in one of three ways, a folder that holds no hotel,
 * the rule check, backup and restore while a service instance runs, a marker that names another
 * store, the nightly care, and schema files that cannot be used. The fixture's kestrin() passes
 * every command through in(), which appends the fixture's folder, so no run touches the current
 * directory. damage() writes straight into the store through a Session to break a numbering rule,
 * which check and restore must then report.
 */
#include "KestrinProcess.h"
#include "cli/JournalLines.h"
#include "cli/NightlyCare.h"
#include "store/BooksTables.h"
#include "store/Session.h"
#include "store/StoreMarker.h"
#include "support/DemoHotelTest.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// The store's file name in the work folder; its WAL and SHM sidecars are named by appending a
// suffix to it.
const QString Store = QStringLiteral("Kestrin.sqlite");

class StoreOperationsTest : public DemoHotelTest
{
protected:
    // Takes the list by value and appends the folder option after the caller's own arguments, so
    // the caller's list is left as it was.
    QStringList in(QStringList arguments) const
    {
        return arguments << QStringLiteral("--workdir") << workDir();
    }
    // Runs one command to its end with no display and returns its exit status together with the
    // captured standard output and error.
    KestrinRun kestrin(const QStringList& arguments) const
    {
        return KestrinProcess(workDir(), Display::None).run(in(arguments));
    }
    // A second reservation card with the number of an existing one.
    void damage()
    {
        Session session(storeConfig());
        // The new card copies the number of whichever card is found first, so after the insert
        // exactly that number is held by two cards.
        const auto card = session.findFirst(tables::SchedaPrenotazione);
        // ASSERT_TRUE in a void helper only returns from damage(); the calling test goes on, so
        // its later check would then pass against an undamaged store.
        ASSERT_TRUE(card);
        session.insert(tables::SchedaPrenotazione,
                       {{QStringLiteral("NumeroHotel"), 1},
                        {QStringLiteral("NumeroPrenotazione"),
                         card->integer(QStringLiteral("NumeroPrenotazione"))},
                        {QStringLiteral("TipoPrenotazione"), QStringLiteral("C")}});
    }
};

// How a folder's store went missing, and what every command then says.
struct Lost
{
    // Printed by PrintTo and used as the suffix of each instantiated test's name.
    const char* name;
    // Applied to the store's full path to make it unusable before any command runs.
    std::function<void(const QString& store)> loss;
    // UTF-8 text that the error output of every command must contain for this kind of loss.
    const char* said;
};

// Found by gtest through argument-dependent lookup, so a failing case is shown by its name instead
// of the struct's raw bytes.
void PrintTo(const Lost& lost, std::ostream* os)
{
    *os << lost.name;
}

// Three losses: the file removed, the file cut to zero bytes by opening it for writing, and the
// file overwritten with bytes that do not form a database.
const Lost Losses[] = {
    {"Deleted", [](const QString& store) { QFile::remove(store); }, "manca"},
    {"Emptied", [](const QString& store) { QFile(store).open(QIODevice::WriteOnly); }, "è vuoto"},
    {"Unreadable",
     [](const QString& store) {
         QFile file(store);
         file.open(QIODevice::WriteOnly);
         // 8192 bytes leave the file larger than an empty one, so the size check at the end also
         // covers a file that is present but unreadable.
         file.write(QByteArray(8192, 'x'));
     },
     "non si può aprire"},
};

class LostStoreTest : public StoreOperationsTest, public ::testing::WithParamInterface<Lost>
{
};

// No command and no service start makes a new, empty store in its place: each names the file and
// how to put a backup back, with the status the service unit does not restart on.
TEST_P(LostStoreTest, EveryCommandStopsNamingTheStoreAndTheRestore)
{
    // The demo folder starts with a marker, so the store is one that existed and was lost, not a
    // folder that never had a hotel.
    ASSERT_TRUE(QFile::exists(StoreMarker::path(workDir())));
    // The sidecars are removed first so that only the main file, as the loss left it, decides what
    // the commands find.
    QFile::remove(path(Store + QStringLiteral("-wal")));
    QFile::remove(path(Store + QStringLiteral("-shm")));
    GetParam().loss(path(Store));
    // Recorded now and compared after all the commands, so a command that wrote a new store in its
    // place fails the test.
    const qint64 size = QFileInfo(path(Store)).size();
    // The intake command gets a file that exists, so its failure can only come from the store and
    // not from a missing input.
    writeFile(QStringLiteral("answer.xml"), "<OTA_HotelResNotifRQ/>");
    for (const QStringList& command :
         QList<QStringList>{{QStringLiteral("log")},
                            {QStringLiteral("pending")},
                            {QStringLiteral("check")},
                            {QStringLiteral("download")},
                            {QStringLiteral("intake"), path(QStringLiteral("answer.xml"))},
                            {QStringLiteral("upgrade-schema")},
                            {QStringLiteral("run"), QStringLiteral("--now")}}) {
        const KestrinRun run = kestrin(command);
        // Every command, for every kind of loss, ends with the same status 5; the joined command
        // line is printed to tell the failing one apart.
        EXPECT_EQ(run.status, 5) << command.join(u' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().said))) << run.err.toStdString();
        // The path is expected as the program prints it, with the platform's own separators.
        EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(path(Store))))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("kestrin restore"))) << run.err.toStdString();
    }
    // For the deleted store QFileInfo reports size zero, so this compares against zero.
    EXPECT_EQ(QFileInfo(path(Store)).size(), size) << "the lost store was replaced";
    // No command got as far as sending a request to the simulated engine.
    EXPECT_TRUE(simulator.requests().isEmpty());
}

// The name generator gives each case a readable suffix such as Deleted, Emptied or Unreadable
// instead of a number.
INSTANTIATE_TEST_SUITE_P(Stores, LostStoreTest, ::testing::ValuesIn(Losses),
                         [](const auto& param) { return std::string(param.param.name); });

// A folder that is not a hotel's stays as it was after the commands that only read or print; a
// folder that never had a store gets one, and its marker, from the install step.
TEST(NoHotelTest, CommandsThatOnlyReadLeaveAFolderThatIsNotAHotelUntouched)
{
    // A new empty folder, removed when the test ends; no marker or store has ever been written
    // there.
    QTemporaryDir folder;
    for (const QString& command :
         {QStringLiteral("log"), QStringLiteral("pending"), QStringLiteral("print-archive"),
          QStringLiteral("check"), QStringLiteral("help")}) {
        const KestrinRun run = KestrinProcess(folder.path(), Display::None)
                                   .run({command, QStringLiteral("--workdir"), folder.path()});
        // Only help succeeds; every other command ends with 5, the same status as a lost store.
        EXPECT_EQ(run.status, command == u"help" ? 0 : 5) << run.err.toStdString();
        // Checked after each command, so the first one to leave a file, log or marker behind is
        // named.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList())
            << command.toStdString();
    }
    // Naming the schema file explicitly makes upgrade-schema the install step; KESTRIN_SCHEMA_DIR
    // is fixed by the build.
    const KestrinRun install =
        KestrinProcess(folder.path(), Display::None)
            .run({QStringLiteral("upgrade-schema"), QStringLiteral("--workdir"), folder.path(),
                  QStringLiteral("--schema"), QStringLiteral(KESTRIN_SCHEMA_DIR "/KESTRIN.DBT")});
    EXPECT_EQ(install.status, 0) << install.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(Store)));
    // The install writes the marker as well as the store, so later commands have something to
    // compare the store against.
    EXPECT_TRUE(StoreMarker::read(folder.path()));
}

TEST_F(StoreOperationsTest, CheckSaysWhetherEveryRuleHolds)
{
    // The demo folder meets every rule before any damage.
    const KestrinRun sound = kestrin({QStringLiteral("check")});
    EXPECT_EQ(sound.status, 0) << sound.out.toStdString() << sound.err.toStdString();
    damage();
    const KestrinRun damaged = kestrin({QStringLiteral("check")});
    // A broken rule gives status 1, and the finding is printed on standard output rather than on
    // standard error.
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(
        damaged.out.contains(QStringLiteral("schede di prenotazione hanno lo stesso numero")))
        << damaged.out.toStdString();
}

// A backup is taken while the service runs; it cannot be put back while the service has the
// store; once it stopped, it is, with the store it replaced kept and the marker renewed.
TEST_F(StoreOperationsTest, ABackupTakenWhileKestrinRunsIsPutBackWhenNothingHasTheStore)
{
    // The backup is written inside the work folder so it is removed with the fixture.
    const QString copy = path(QStringLiteral("copy.sqlite"));
    {
        // This block bounds the service object's lifetime; the restore after it expects no process
        // to hold the store any longer.
        KestrinProcess service(workDir(), Display::None);
        service.start(in({QStringLiteral("run"), QStringLiteral("--now")}));
        // Backup and restore start only after the service has printed its startup line, so the
        // refusal below really meets a running service.
        service.waitForError(QStringLiteral("Kestrin lavora in"));
        const KestrinRun backup = kestrin({QStringLiteral("backup"), copy});
        EXPECT_EQ(backup.status, 0) << backup.err.toStdString();
        const KestrinRun refused = kestrin({QStringLiteral("restore"), copy});
        // Status 4 is the refusal while another process has the store open; the copy just taken is
        // left as it was.
        EXPECT_EQ(refused.status, 4) << refused.err.toStdString();
    }
    // Read before the restore, so the later comparison shows the restored copy keeps the marker's
    // id.
    const QString idBefore = StoreMarker::read(workDir())->id;
    // The damage comes after the backup, so the live store is broken while the copy is sound.
    damage();
    EXPECT_EQ(kestrin({QStringLiteral("check")}).status, 1);

    const KestrinRun restore = kestrin({QStringLiteral("restore"), copy});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.contains(QStringLiteral("è conservato come")))
        << restore.out.toStdString();
    // The store that was replaced stays beside the new one, under the store's name with a replaced
    // suffix.
    const QStringList kept = QDir(workDir()).entryList({Store + QStringLiteral(".replaced-*")});
    EXPECT_FALSE(kept.isEmpty());
    const KestrinRun check = kestrin({QStringLiteral("check")});
    EXPECT_EQ(check.status, 0) << check.out.toStdString();
    // An empty error output means no warning about the marker either.
    EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();
    EXPECT_TRUE(StoreMarker::read(workDir()));
    EXPECT_EQ(StoreMarker::read(workDir())->id, idBefore); // the copy is of the same store

    // A damaged copy is refused and nothing is replaced.
    damage();
    const QString damagedCopy = path(QStringLiteral("damaged.sqlite"));
    ASSERT_EQ(kestrin({QStringLiteral("backup"), damagedCopy}).status, 0);
    const KestrinRun refused = kestrin({QStringLiteral("restore"), damagedCopy});
    // Restore checks the copy first and refuses it with the check's status 1, this time printing
    // the finding on standard error.
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("hanno lo stesso numero")))
        << refused.err.toStdString();
}

// A store put back by hand that is not the one the marker names: every command warns until it
// is accepted with "kestrin restore".
TEST_F(StoreOperationsTest, AStoreThatIsNotTheMarkersIsNamedUntilAccepted)
{
    // Removing the marker and writing a fresh one with a new id leaves a store that no longer
    // matches its marker, as after copying a file back by hand.
    QFile::remove(StoreMarker::path(workDir()));
    StoreMarker other = StoreMarker::fresh();
    ASSERT_TRUE(other.write(workDir()));
    const KestrinRun warned = kestrin({QStringLiteral("log")});
    // The mismatch only warns: the command still runs and ends with 0.
    EXPECT_EQ(warned.status, 0);
    EXPECT_TRUE(warned.err.contains(QStringLiteral("non è quello indicato da")))
        << warned.err.toStdString();
    // Restoring the store onto its own path accepts it as it is, and the warning stops.
    const KestrinRun accept = kestrin({QStringLiteral("restore"), path(Store)});
    EXPECT_EQ(accept.status, 0) << accept.err.toStdString();
    const KestrinRun quiet = kestrin({QStringLiteral("log")});
    EXPECT_FALSE(quiet.err.contains(QStringLiteral("non è quello indicato da")))
        << quiet.err.toStdString();
}

// Once a night: the check and a backup in "backup", and backups past Backup/KeepDays removed.
TEST_F(StoreOperationsTest, TheNightlyCareChecksBacksUpAndKeepsTheLastDays)
{
    // The Backup section is appended to the demo ini that is already there, so the other settings
    // stay as they were.
    writeFile(QStringLiteral("Kestrin.ini"),
              readFile(QStringLiteral("Kestrin.ini")) + "\n[Backup]\nKeepDays=3\n");
    // Created beforehand so that earlier backups can be placed in it.
    QDir().mkpath(NightlyBackupFolder(workDir()));
    // Today is passed in rather than read from the clock, so the file names and the removals below
    // are fixed.
    const QDate today(2026, 12, 12);
    // Three earlier backups, four, three and two days before today, plus a file that is not named
    // like a backup.
    for (const QString& name :
         {QStringLiteral("Kestrin-20261208.sqlite"), QStringLiteral("Kestrin-20261209.sqlite"),
          QStringLiteral("Kestrin-20261210.sqlite"), QStringLiteral("notes.txt")})
        writeFile(QStringLiteral("backup/") + name, "old");
    QString lines;
    QTextStream stream(&lines);
    // The journal writes into a string instead of the system log, so the test can read what the
    // care reported.
    JournalLines journal(stream);
    const NightlyOutcome outcome = RunNightlyCare(workDir(), today, journal);
    // Flushed so the stream's buffered text reaches the string before it is searched.
    stream.flush();
    EXPECT_EQ(outcome.faults, QStringList());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("backup/Kestrin-20261212.sqlite"))));
    // With KeepDays=3 only the backup four days old goes, and the one three days old stays, so
    // removal applies only to backups older than KeepDays days.
    EXPECT_EQ(outcome.removed, QStringList{QStringLiteral("Kestrin-20261208.sqlite")});
    // entryList sorts by name, so the list is in this order; notes.txt survives because only
    // backup names are considered.
    EXPECT_EQ(
        QDir(NightlyBackupFolder(workDir())).entryList(QDir::Files),
        (QStringList{QStringLiteral("Kestrin-20261209.sqlite"),
                     QStringLiteral("Kestrin-20261210.sqlite"),
                     QStringLiteral("Kestrin-20261212.sqlite"), QStringLiteral("notes.txt")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("controllo notturno: l'archivio è sano")))
        << lines.toStdString();
}

} // namespace

namespace {

// A schema file's malformed lines are named with their number and what was expected; a missing
// one is the package's, or named with where the package puts it.
TEST_F(StoreOperationsTest, UpgradeSchemaNamesTheRealCause)
{
    writeFile(QStringLiteral("bad.dbt"), "[Kestrin.MDB]\n"
                                         "Rooms,OnlyTwo\n"
                                         "Rooms,Extra1,99,0,\n"
                                         "Rooms,Extra2,10,99999999999,\n"
                                         "Rooms,Extra3,10,20,\n");
    const KestrinRun bad = kestrin({QStringLiteral("upgrade-schema"), QStringLiteral("--schema"),
                                    path(QStringLiteral("bad.dbt"))});
    // The schema is refused with status 1, and each bad line is reported rather than just the
    // first.
    EXPECT_EQ(bad.status, 1);
    for (const char* said :
         {"bad.dbt, riga 2: attesi quattro campi ciascuno seguito da una virgola",
          "riga 3: atteso come terzo campo un codice di tipo (da 1 a 8, 10 o "
          "12), trovato \"99\"",
          "riga 4: atteso come quarto campo un numero intero (la dimensione), "
          "trovato \"99999999999\"",
          "3 righe di "})
        EXPECT_TRUE(bad.err.contains(QString::fromUtf8(said))) << bad.err.toStdString();
    // A file that cannot be parsed must not be reported as a permission problem.
    EXPECT_FALSE(bad.err.contains(QStringLiteral("writable"))) << bad.err.toStdString();

    // Without the work folder's copy, the command can only turn to the copy the package installs.
    QFile::remove(path(QStringLiteral("KESTRIN.DBT")));
    const KestrinRun missing = kestrin({QStringLiteral("upgrade-schema")});
    // The outcome depends on whether the package's copy is installed on the machine running the
    // test, so both branches are accepted.
    if (QFile::exists(QStringLiteral("/usr/share/kestrin/KESTRIN.DBT"))) {
        EXPECT_EQ(missing.status, 0) << missing.err.toStdString();
        EXPECT_TRUE(missing.out.contains(QStringLiteral("/usr/share/kestrin/KESTRIN.DBT")));
    } else {
        EXPECT_EQ(missing.status, 1);
        EXPECT_TRUE(missing.err.contains(
            QStringLiteral("il pacchetto lo installa come /usr/share/kestrin/KESTRIN.DBT")))
            << missing.err.toStdString();
    }
}

} // namespace
