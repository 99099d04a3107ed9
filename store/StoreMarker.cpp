#include "store/StoreMarker.h"

#include "store/PlainCause.h"
#include "store/SqliteDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace kestrin {

namespace {

const QString IdKey = QStringLiteral("Store/Id");
const QString CreatedKey = QStringLiteral("Store/Created");

QString restoreHint(const QString& workDir)
{
    return QStringLiteral("Put the last backup back with \"kestrin restore FILE --workdir %1\".")
        .arg(QDir::toNativeSeparators(QFileInfo(workDir).absoluteFilePath()));
}

} // namespace

QString StoreMarker::path(const QString& workDir)
{
    return QDir(workDir).filePath(fileName());
}

std::optional<StoreMarker> StoreMarker::read(const QString& workDir)
{
    if (!QFileInfo(path(workDir)).isFile())
        return std::nullopt;
    QSettings file(path(workDir), QSettings::IniFormat);
    StoreMarker marker;
    marker.id = file.value(IdKey).toString();
    marker.created = QDateTime::fromString(file.value(CreatedKey).toString(), Qt::ISODate);
    return marker;
}

StoreMarker StoreMarker::fresh()
{
    return {QUuid::createUuid().toString(QUuid::WithoutBraces), QDateTime::currentDateTime()};
}

bool StoreMarker::write(const QString& workDir) const
{
    QSettings file(path(workDir), QSettings::IniFormat);
    file.setValue(IdKey, id);
    file.setValue(CreatedKey, created.toString(Qt::ISODate));
    file.sync();
    return file.status() == QSettings::NoError;
}

QString MissingStoreProblem(const QString& workDir, const QString& storeFile)
{
    const QFileInfo store(storeFile);
    if (store.isFile() && store.size() > 0)
        return QString();
    const auto marker = StoreMarker::read(workDir);
    if (!marker)
        return QString();
    const QString made = marker->created.isValid()
                             ? marker->created.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                             : QStringLiteral("an unknown day");
    return QStringLiteral("The store %1 %2, though this folder had one (made on %3, see %4): "
                          "nothing was done, so that no new, empty store takes its place. %5")
        .arg(QDir::toNativeSeparators(store.absoluteFilePath()),
             store.exists() ? QStringLiteral("is empty") : QStringLiteral("is missing"), made,
             QDir::toNativeSeparators(StoreMarker::path(workDir)), restoreHint(workDir));
}

StoreFileState InspectStoreFile(const QString& workDir)
{
    StoreFileState state;
    const QString path = SqliteDriver::storeFilePath(workDir);
    state.problem = MissingStoreProblem(workDir, path);
    state.exists = QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
    if (!state.exists)
        return state;
    const QString name = QStringLiteral("kestrin-inspect-store");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        const bool opened = db.open();
        QSqlQuery query(db);
        if (!opened || !query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            const QSqlError error = opened ? query.lastError() : db.lastError();
            state.problem = QStringLiteral("The store %1 cannot be opened: %2. %3")
                                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                     DescribeFailure(error), restoreHint(workDir));
        } else if (const auto marker = StoreMarker::read(workDir);
                   marker && query.exec(QStringLiteral("SELECT Id FROM kestrin_store")) &&
                   query.next() && query.value(0).toString() != marker->id) {
            state.warning =
                QStringLiteral("The store %1 is not the one that %2 names (made on %3): if it was "
                               "put back from a copy on purpose, accept it with \"kestrin "
                               "restore %1 --workdir %4\"")
                    .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                         QDir::toNativeSeparators(StoreMarker::path(workDir)),
                         marker->created.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                         QDir::toNativeSeparators(QFileInfo(workDir).absoluteFilePath()));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

} // namespace kestrin
