/*
 * Runs the backup and restore commands from the terminal. Backup hands the store settings and a
 * target to BackupStore; a folder target is first turned into a file name stamped with the time.
 * Restore works only for a SQLite store. It takes the restore lock, copies the file into a
 * temporary folder inside the working folder, and runs the store check there. Only when no fault
 * is found does it move the current store and its companion files aside and rename the copy into
 * place. In every successful case it then renews the marker so that the marker names the store now
 * in place.
 */
#include "cli/BackupCommands.h"

#include "base/HarmlessText.h"
#include "books/StoreCheck.h"
#include "cli/CommandLine.h"
#include "cli/RestoreLock.h"
#include "context/StoreConfigFile.h"
#include "store/Session.h"
#include "store/SqliteDriver.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"
#include "store/StoreMarker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kestrin {

namespace {

struct Texts
{
    // Gives tr() the BackupCommands context for the messages in this file.
    Q_DECLARE_TR_FUNCTIONS(BackupCommands)
};

// The store file itself (empty suffix) and the write-ahead log and shared-memory files SQLite
// keeps beside it; all three are moved under one name.
const QStringList SqliteCompanions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

// The faults of a store file, checked in a folder of its own.
QStringList checkStoreIn(const QString& folder)
{
    // A session opened on a folder that holds only the copy checks that copy, not the working
    // store.
    StoreConfig config;
    config.workDir = folder;
    Session session(config);
    return CheckStore(session);
}

// Moves the store file with its log beside it, under a name that keeps it.
QString keepReplaced(const QString& store)
{
    // For a store named Kestrin.sqlite, this gives Kestrin.sqlite.replaced-yyyyMMdd-HHmmss filled
    // with the current time. Each companion takes the same name plus its own suffix.
    const QString kept = store + QStringLiteral(".replaced-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (const QString& suffix : SqliteCompanions) {
        // Companions that do not exist are skipped. A rename that fails throws, and any files
        // already moved stay under the kept name.
        if (QFileInfo::exists(store + suffix) && !QFile::rename(store + suffix, kept + suffix))
            throw StoreError(Texts::tr("Impossibile conservare l'archivio sostituito come %1")
                                 .arg(QDir::toNativeSeparators(kept + suffix)));
    }
    return kept;
}

// The marker names the store now in place: the one it makes when there is none.
void renewMarker(const QString& workDir)
{
    // The marker is forgotten first and the databases are then opened, so the session makes a
    // fresh marker for the file now in place.
    StoreMarker::forget(workDir, StoreMarker::Kind::File);
    Session session(storeConfigFor(workDir));
    session.databases();
}

} // namespace

const char* BackupCommandSummary()
{
    return QT_TRANSLATE_NOOP("CommandLine", "Copia l'archivio mentre Kestrin lavora, nel file o "
                                            "nella cartella DEST.");
}

const char* RestoreCommandSummary()
{
    return QT_TRANSLATE_NOOP("CommandLine", "Rimette al suo posto una copia dell'archivio "
                                            "(controllata prima; l'archivio che sostituisce resta "
                                            "accanto).");
}

int RunBackupCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                     QTextStream& err)
{
    QString target = parser.positionalArguments().value(0);
    // A folder target becomes a file inside it named Kestrin-yyyyMMdd-HHmmss. It ends in .dump for
    // a PostgreSQL store and .sqlite otherwise.
    if (QFileInfo(target).isDir())
        target = QDir(target).filePath(
            QStringLiteral("Kestrin-%1.%2")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                     storeConfigFor(workDir).backend == StoreConfig::Backend::Postgres
                         ? QStringLiteral("dump")
                         : QStringLiteral("sqlite")));
    try {
        // The message names the path BackupStore returns.
        const QString written = BackupStore(storeConfigFor(workDir), target);
        out << Texts::tr("L'archivio è stato copiato in %1").arg(QDir::toNativeSeparators(written))
            << "\n";
        return 0;
    } catch (const StoreError& e) {
        err << "kestrin backup: " << e.message() << "\n";
        return 1;
    }
}

int RunRestoreCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                      QTextStream& err)
{
    const QString file = parser.positionalArguments().value(0);
    // A store on a PostgreSQL server is refused before any file is touched or any lock is taken.
    if (storeConfigFor(workDir).backend == StoreConfig::Backend::Postgres) {
        err << "kestrin restore: "
            << Texts::tr("l'archivio è su un server PostgreSQL: rimettere una copia di pg_dump "
                         "con pg_restore (vedi il README)")
            << "\n";
        return 1;
    }
    const QString store = QFileInfo(SqliteDriver::storeFilePath(workDir)).absoluteFilePath();
    // Comparing absolute paths recognises FILE given as the store itself, whether written
    // relatively or not. In that case nothing is copied or moved.
    const bool inPlace = QFileInfo(file).absoluteFilePath() == store;
    // A missing file, a folder or an empty file is refused before the lock is taken.
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0) {
        err << "kestrin restore: "
            << Texts::tr("%1 non è una copia di un archivio").arg(QDir::toNativeSeparators(file))
            << "\n";
        return 1;
    }
    RestoreLock lock(workDir);
    // acquire returns a message only when it could not take the lock; the command then stops with
    // the folder-in-use status.
    if (const auto held = lock.acquire()) {
        err << "kestrin restore: " << *held << "\n";
        return ExitFolderInUse;
    }
    try {
        // The temporary folder is made inside the working folder. It is removed, with anything
        // still in it, when this scope ends.
        QTemporaryDir checked(QDir(workDir).filePath(QStringLiteral(".restore-XXXXXX")));
        const QString copy = QDir(checked.path()).filePath(QStringLiteral("Kestrin.sqlite"));
        // In place there is nothing to copy, so the temporary folder's validity does not matter.
        if (!inPlace && (!checked.isValid() || !QFile::copy(file, copy))) {
            err << "kestrin restore: "
                << Texts::tr("impossibile copiare %1 in %2")
                       .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(workDir))
                << "\n";
            return 1;
        }
        // A copy is checked where it lies in the temporary folder; the store itself is checked in
        // the working folder.
        const QStringList faults = checkStoreIn(inPlace ? workDir : checked.path());
        if (!faults.isEmpty()) {
            err << "kestrin restore: "
                << Texts::tr("%1 non supera il controllo; nulla è stato sostituito:")
                       .arg(QDir::toNativeSeparators(file))
                << "\n";
            for (const QString& fault : faults)
                err << "  " << HarmlessText(fault) << "\n";
            return 1;
        }
        QString kept;
        if (!inPlace) {
            // A folder without a store keeps nothing; the final message then names no kept file.
            if (QFileInfo::exists(store))
                kept = keepReplaced(store);
            // The checked copy takes the store's name and so leaves the temporary folder before
            // that folder is removed.
            if (!QFile::rename(copy, store))
                throw StoreError(Texts::tr("Impossibile mettere la copia al posto di %1")
                                     .arg(QDir::toNativeSeparators(store)));
        }
        // This also runs in the in-place case, so a store put back by hand becomes the store this
        // folder's marker names.
        renewMarker(workDir);
        const QString done =
            inPlace ? Texts::tr("L'archivio %1 è accettato come archivio di questa cartella")
                          .arg(QDir::toNativeSeparators(store))
                    : Texts::tr("L'archivio %1 è stato rimesso da %2")
                          .arg(QDir::toNativeSeparators(store), QDir::toNativeSeparators(file));
        out << done
            << (kept.isEmpty() ? QString()
                               : Texts::tr("; l'archivio sostituito è conservato come %1")
                                     .arg(QDir::toNativeSeparators(kept)))
            << "\n";
        return 0;
    } catch (const StoreError& e) {
        err << "kestrin restore: " << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
