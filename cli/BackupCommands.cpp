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

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kestrin {

namespace {

const QStringList SqliteCompanions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

// The faults of a store file, checked in a folder of its own.
QStringList checkStoreIn(const QString& folder)
{
    StoreConfig config;
    config.workDir = folder;
    Session session(config);
    return CheckStore(session);
}

// Moves the store file with its log beside it, under a name that keeps it.
QString keepReplaced(const QString& store)
{
    const QString kept = store + QStringLiteral(".replaced-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (const QString& suffix : SqliteCompanions) {
        if (QFileInfo::exists(store + suffix) && !QFile::rename(store + suffix, kept + suffix))
            throw StoreError(QStringLiteral("Cannot keep the store it replaces as %1")
                                 .arg(QDir::toNativeSeparators(kept + suffix)));
    }
    return kept;
}

// The marker names the store now in place: the one it makes when there is none.
void renewMarker(const QString& workDir)
{
    QFile::remove(StoreMarker::path(workDir));
    Session session(storeConfigFor(workDir));
    session.databases();
}

} // namespace

QString BackupCommandSummary()
{
    return QStringLiteral("Copy the store while Kestrin runs, into the file or folder DEST.");
}

QString RestoreCommandSummary()
{
    return QStringLiteral("Put a copy of the store back (checked first; the store it replaces "
                          "is kept beside it).");
}

int RunBackupCommand(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                     QTextStream& err)
{
    QString target = parser.positionalArguments().value(0);
    if (QFileInfo(target).isDir())
        target = QDir(target).filePath(
            QStringLiteral("Kestrin-%1.%2")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                     storeConfigFor(workDir).backend == StoreConfig::Backend::Postgres
                         ? QStringLiteral("dump")
                         : QStringLiteral("sqlite")));
    try {
        const QString written = BackupStore(storeConfigFor(workDir), target);
        out << "The store was copied into " << QDir::toNativeSeparators(written) << "\n";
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
    if (storeConfigFor(workDir).backend == StoreConfig::Backend::Postgres) {
        err << "kestrin restore: the store is on a PostgreSQL server: put a dump back with "
               "pg_restore (see the README)\n";
        return 1;
    }
    const QString store = QFileInfo(SqliteDriver::storeFilePath(workDir)).absoluteFilePath();
    const bool inPlace = QFileInfo(file).absoluteFilePath() == store;
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0) {
        err << "kestrin restore: " << QDir::toNativeSeparators(file)
            << " is not a copy of a store\n";
        return 1;
    }
    RestoreLock lock(workDir);
    if (const auto held = lock.acquire()) {
        err << "kestrin restore: " << *held << "\n";
        return ExitFolderInUse;
    }
    try {
        QTemporaryDir checked(QDir(workDir).filePath(QStringLiteral(".restore-XXXXXX")));
        const QString copy = QDir(checked.path()).filePath(QStringLiteral("Kestrin.sqlite"));
        if (!inPlace && (!checked.isValid() || !QFile::copy(file, copy))) {
            err << "kestrin restore: cannot copy " << QDir::toNativeSeparators(file) << " into "
                << QDir::toNativeSeparators(workDir) << "\n";
            return 1;
        }
        const QStringList faults = checkStoreIn(inPlace ? workDir : checked.path());
        if (!faults.isEmpty()) {
            err << "kestrin restore: " << QDir::toNativeSeparators(file)
                << " does not pass the check; nothing was replaced:\n";
            for (const QString& fault : faults)
                err << "  " << HarmlessText(fault) << "\n";
            return 1;
        }
        QString kept;
        if (!inPlace) {
            if (QFileInfo::exists(store))
                kept = keepReplaced(store);
            if (!QFile::rename(copy, store))
                throw StoreError(QStringLiteral("Cannot put the copy in place of %1")
                                     .arg(QDir::toNativeSeparators(store)));
        }
        renewMarker(workDir);
        out << "The store " << QDir::toNativeSeparators(store)
            << (inPlace ? QStringLiteral(" is accepted as this folder's store")
                        : QStringLiteral(" was put back from ") + QDir::toNativeSeparators(file))
            << (kept.isEmpty() ? QString()
                               : QStringLiteral("; the store it replaced is kept as ") +
                                     QDir::toNativeSeparators(kept))
            << "\n";
        return 0;
    } catch (const StoreError& e) {
        err << "kestrin restore: " << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
