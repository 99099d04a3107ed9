/*
 * Makes a backup file of the store, choosing by backend: SQLite through VACUUM INTO on a
 * connection of its own, PostgreSQL by running pg_dump. Both write to target plus ".part" and
 * rename it to target only after the copy succeeded. On any failure they remove the part file, so
 * target only ever appears whole. BackupStore refuses an existing target before either path runs.
 */
#include "store/StoreBackup.h"

#include "store/PlainCause.h"
#include "store/PostgresConnection.h"
#include "store/Session.h"
#include "store/SqliteDriver.h"
#include "store/SqliteTextFolding.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreBackup)
};

QString backupSqlite(const StoreConfig& config, const QString& target)
{
    {
        // Opened once the usual way first: a store of an earlier version is brought up to date.
        Session session(config);
        session.databases();
    }
    const QString part = target + QStringLiteral(".part");
    // A part file left over from an earlier failed run is removed, since VACUUM INTO refuses a
    // file that already has content.
    QFile::remove(part);
    const QString name = QStringLiteral("kestrin-backup");
    QString failure;
    {
        // The block ends this QSqlDatabase handle before removeDatabase, which expects no handle
        // of the connection to be in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(SqliteDriver::storeFilePath(config.workDir));
        // The busy timeout is in milliseconds, so 10 seconds becomes 10000.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(config.lockTimeoutSeconds * 1000));
        // The connection is opened with folding so it knows the fold function that the store's
        // indexes are built on.
        if (!openWithTextFolding(db)) {
            failure = DescribeFailure(db.lastError());
        } else {
            QSqlQuery vacuum(db);
            if (!vacuum.prepare(QStringLiteral("VACUUM INTO ?")))
                failure = DescribeFailure(vacuum.lastError());
            vacuum.addBindValue(part);
            if (failure.isEmpty() && !vacuum.exec())
                failure = DescribeFailure(vacuum.lastError());
        }
    }
    QSqlDatabase::removeDatabase(name);
    // QFile::rename does not overwrite, so an existing target also makes it fail.
    if (failure.isEmpty() && !QFile::rename(part, target))
        failure = Texts::tr("non si può rinominare col suo nome");
    if (!failure.isEmpty()) {
        QFile::remove(part);
        throw StoreError(Texts::tr("Impossibile copiare l'archivio in %1: %2")
                             .arg(QDir::toNativeSeparators(target), failure));
    }
    return target;
}

QString backupPostgres(const StoreConfig& config, const QString& target)
{
    // pg_dump is looked up on the PATH.
    const QString dump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (dump.isEmpty())
        throw StoreError(Texts::tr("L'archivio è su un server PostgreSQL e pg_dump non è "
                                   "installato qui (pacchetto Debian postgresql-client): "
                                   "copiare il database con pg_dump sul server"));
    QString error;
    // When the connection text cannot be parsed, parse gives nothing and fills `error`, which is
    // then thrown.
    const auto connection = PostgresConnection::parse(config.connection, &error);
    if (!connection)
        throw StoreError(error);
    const QString part = target + QStringLiteral(".part");
    // The password goes to pg_dump through its environment: a command line is visible to every
    // user of the machine.
    PostgresConnection withoutPassword = *connection;
    withoutPassword.password.clear();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!connection->password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), connection->password);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(dump);
    process.setArguments({QStringLiteral("--format=custom"), QStringLiteral("--file"), part,
                          QStringLiteral("--dbname"), withoutPassword.toString()});
    process.start();
    // With -1 the wait has no time limit.
    const bool finished = process.waitForFinished(-1);
    // Not finishing, a crash, a non-zero exit code or a failed rename all remove the part file and
    // throw with pg_dump's error output, whitespace simplified.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !QFile::rename(part, target)) {
        QFile::remove(part);
        throw StoreError(
            Texts::tr("pg_dump non ha potuto copiare l'archivio %1 in %2: %3")
                .arg(connection->describe(), QDir::toNativeSeparators(target),
                     QString::fromLocal8Bit(process.readAllStandardError()).simplified()));
    }
    return target;
}

} // namespace

QString BackupStore(const StoreConfig& config, const QString& target)
{
    if (QFileInfo::exists(target))
        throw StoreError(Texts::tr("Impossibile copiare l'archivio in %1: il file esiste già")
                             .arg(QDir::toNativeSeparators(target)));
    return config.backend == StoreConfig::Backend::Postgres ? backupPostgres(config, target)
                                                            : backupSqlite(config, target);
}

} // namespace kestrin
