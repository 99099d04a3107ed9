/*
 * Reads and writes a small INI file in the working folder that records, for each kind of store,
 * its id, when it was made and, for a server, the database. That record is then used to judge the
 * SQLite store file before it is opened. MissingStoreProblem compares the file on disk with the
 * marker. InspectStoreFile adds a read-only open of the file and compares the id kept inside the
 * store with the marker's id. Problems name the file and say how to put the last copy back.
 */
#include "store/StoreMarker.h"

#include "store/PlainCause.h"
#include "store/SqliteDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreMarker)
};

// The lines of each kind of store: "Store/..." names the SQLite file (as markers always did).
QString group(StoreMarker::Kind kind)
{
    // Any kind other than File maps to the "Server" group. Because each kind has its own group,
    // one file can hold both.
    return kind == StoreMarker::Kind::File ? QStringLiteral("Store") : QStringLiteral("Server");
}

QString restoreHint(const QString& workDir)
{
    // The folder is made absolute, with native separators, so the staff can run the command
    // exactly as shown.
    return Texts::tr("Rimettere l'ultima copia con \"kestrin restore FILE --workdir %1\".")
        .arg(QDir::toNativeSeparators(QFileInfo(workDir).absoluteFilePath()));
}

} // namespace

QString StoreMarker::path(const QString& workDir)
{
    return QDir(workDir).filePath(fileName());
}

std::optional<StoreMarker> StoreMarker::read(const QString& workDir, Kind kind)
{
    // Nothing is returned when there is no marker file, or when the kind's group has no Id line.
    if (!QFileInfo(path(workDir)).isFile())
        return std::nullopt;
    QSettings file(path(workDir), QSettings::IniFormat);
    file.beginGroup(group(kind));
    if (!file.contains(QStringLiteral("Id")))
        return std::nullopt;
    StoreMarker marker;
    marker.id = file.value(QStringLiteral("Id")).toString();
    // A missing or unreadable Created gives an invalid QDateTime, which madeOn() shows as an
    // unknown day.
    marker.created =
        QDateTime::fromString(file.value(QStringLiteral("Created")).toString(), Qt::ISODate);
    marker.database = file.value(QStringLiteral("Database")).toString();
    return marker;
}

StoreMarker StoreMarker::fresh()
{
    // The database is left empty, so write() adds no Database line for it.
    return {QUuid::createUuid().toString(QUuid::WithoutBraces), QDateTime::currentDateTime(),
            QString()};
}

bool StoreMarker::write(const QString& workDir, Kind kind) const
{
    QSettings file(path(workDir), QSettings::IniFormat);
    file.beginGroup(group(kind));
    file.setValue(QStringLiteral("Id"), id);
    file.setValue(QStringLiteral("Created"), created.toString(Qt::ISODate));
    if (!database.isEmpty())
        file.setValue(QStringLiteral("Database"), database);
    file.endGroup();
    // sync() writes the file now, so status() can report a file that could not be written, and the
    // method returns false.
    file.sync();
    return file.status() == QSettings::NoError;
}

void StoreMarker::forget(const QString& workDir, Kind kind)
{
    if (!QFileInfo(path(workDir)).isFile())
        return;
    QSettings file(path(workDir), QSettings::IniFormat);
    // The kind's whole group is removed; the other kind's lines stay as they are.
    file.remove(group(kind));
    file.sync();
}

QString StoreMarker::madeOn() const
{
    // Day/month/year with hours and minutes. A marker whose time could not be read gets a
    // translated phrase instead.
    return created.isValid() ? created.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                             : Texts::tr("un giorno sconosciuto");
}

QString MissingStoreProblem(const QString& workDir, const QString& storeFile)
{
    const QFileInfo store(storeFile);
    // Only a missing or zero-byte file is judged here. A file with content is left to
    // InspectStoreFile.
    if (store.isFile() && store.size() > 0)
        return QString();
    const auto marker = StoreMarker::read(workDir);
    // No File marker means the folder never had a store, so a new one may be made without
    // complaint.
    if (!marker)
        return QString();
    const QString file = QDir::toNativeSeparators(store.absoluteFilePath());
    // A file that exists but is empty and a file that is absent get different sentences; the other
    // arguments are the same.
    return (store.exists() ? Texts::tr("L'archivio %1 è vuoto, ma questa cartella ne aveva uno "
                                       "(creato il %2, vedi %3): nulla è stato fatto, perché un "
                                       "archivio nuovo e vuoto non ne prenda il posto. %4")
                           : Texts::tr("L'archivio %1 manca, ma questa cartella ne aveva uno "
                                       "(creato il %2, vedi %3): nulla è stato fatto, perché un "
                                       "archivio nuovo e vuoto non ne prenda il posto. %4"))
        .arg(file, marker->madeOn(), QDir::toNativeSeparators(StoreMarker::path(workDir)),
             restoreHint(workDir));
}

StoreFileState InspectStoreFile(const QString& workDir)
{
    StoreFileState state;
    const QString path = SqliteDriver::storeFilePath(workDir);
    state.problem = MissingStoreProblem(workDir, path);
    // Only a regular file with content counts as existing. Otherwise the state returns with the
    // problem from MissingStoreProblem, and nothing is opened.
    state.exists = QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
    if (!state.exists)
        return state;
    const QString name = QStringLiteral("kestrin-inspect-store");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // The file is opened read-only, so inspecting it never changes the store.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        const bool opened = db.open();
        QSqlQuery query(db);
        // Counting sqlite_master is a small read that fails when the file is not an SQLite
        // database. The error shown comes from whichever of the open or the query failed.
        if (!opened || !query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            const QSqlError error = opened ? query.lastError() : db.lastError();
            state.problem = Texts::tr("L'archivio %1 non si può aprire: %2. %3")
                                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                     DescribeFailure(error), restoreHint(workDir));
        } else if (const auto marker = StoreMarker::read(workDir);
                   marker && query.exec(QStringLiteral("SELECT Id FROM kestrin_store")) &&
                   query.next() && query.value(0).toString() != marker->id) {
            state.warning =
                Texts::tr("L'archivio %1 non è quello indicato da %2 (creato il %3): se è stato "
                          "rimesso da una copia di proposito, accettarlo con \"kestrin restore "
                          "%1 --workdir %4\"")
                    .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                         QDir::toNativeSeparators(StoreMarker::path(workDir)), marker->madeOn(),
                         QDir::toNativeSeparators(QFileInfo(workDir).absoluteFilePath()));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

} // namespace kestrin
