#include "store/SqliteDriver.h"

#include "store/Money.h"
#include "store/SqliteTextFolding.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace kestrin {

namespace {

const QString Suffix = QStringLiteral(".sqlite");

QString sqlType(const Column& column)
{
    switch (column.type) {
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Byte:
        return QStringLiteral("TINYINT");
    case FieldType::Integer:
        return QStringLiteral("SMALLINT");
    case FieldType::Long:
        return QStringLiteral("INTEGER");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY"); // held as whole ten-thousandths
    case FieldType::Single:
        return QStringLiteral("REAL");
    case FieldType::Double:
        return QStringLiteral("DOUBLE");
    case FieldType::Date:
        return QStringLiteral("DATETIME");
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(column.size > 0 ? column.size : 255);
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

Column columnFromDeclaration(const QString& name, const QString& declared)
{
    const QString type = declared.trimmed().toUpper();
    static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
    Column column{name, FieldType::Memo, 0};
    if (type.startsWith(u"VARCHAR") || type.startsWith(u"CHAR")) {
        column.type = FieldType::Text;
        const auto match = width.match(type);
        column.size = match.hasMatch() ? match.captured(1).toInt() : 0;
    } else if (type == u"BOOLEAN") {
        column.type = FieldType::Boolean;
    } else if (type == u"TINYINT") {
        column.type = FieldType::Byte;
    } else if (type == u"SMALLINT") {
        column.type = FieldType::Integer;
    } else if (type.contains(u"INT")) {
        column.type = FieldType::Long;
    } else if (type == u"CURRENCY") {
        column.type = FieldType::Currency;
    } else if (type == u"REAL" || type == u"FLOAT") {
        column.type = FieldType::Single;
    } else if (type.contains(u"DOUB")) {
        column.type = FieldType::Double;
    } else if (type.startsWith(u"DATE")) {
        column.type = FieldType::Date;
    }
    return column;
}

} // namespace

SqliteDriver::SqliteDriver(QString workDir, int lockTimeoutSeconds)
    : m_workDir(std::move(workDir)), m_lockTimeoutSeconds(lockTimeoutSeconds)
{}

QString SqliteDriver::filePath(const QString& database) const
{
    const QDir dir(m_workDir);
    const QString wanted = database + Suffix;
    const QStringList entries = dir.entryList({QStringLiteral("*")}, QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(wanted);
}

QString SqliteDriver::connectionKey(const QString& database) const
{
    return database.toLower();
}

QSqlDatabase SqliteDriver::openConnection(const QString& key, const QString& database)
{
    Q_UNUSED(key);
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("kestrin-sqlite-%1").arg(serial.fetch_add(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(filePath(database));
    db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_lockTimeoutSeconds * 1000));
    if (!openWithTextFolding(db)) {
        const QString error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw StoreError(QStringLiteral("Cannot open the database %1 (%2): %3")
                             .arg(database, filePath(database), error));
    }
    QSqlQuery pragma(db);
    // WAL lets the hotel program read while Kestrin writes; FULL keeps every commit on disk.
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    return db;
}

QStringList SqliteDriver::databases()
{
    QStringList names;
    const QStringList entries =
        QDir(m_workDir).entryList({QStringLiteral("*") + Suffix}, QDir::Files, QDir::Name);
    for (const QString& entry : entries)
        names.append(entry.chopped(Suffix.size()));
    return names;
}

bool SqliteDriver::databaseExists(const QString& database)
{
    return QFileInfo::exists(filePath(database));
}

void SqliteDriver::createDatabase(const QString& database)
{
    if (databaseExists(database))
        return;
    // Opening a connection creates the file; the session opens it again when it is used.
    const QString name = QStringLiteral("kestrin-sqlite-create");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(filePath(database));
        const bool ok = db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version=1"));
        const QString error = db.lastError().text();
        db.close();
        if (!ok) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw StoreError(
                QStringLiteral("Cannot create the database %1: %2").arg(filePath(database), error));
        }
    }
    QSqlDatabase::removeDatabase(name);
}

QString SqliteDriver::tableSql(const QString& database, const QString& table) const
{
    Q_UNUSED(database);
    return quote(table);
}

QStringList SqliteDriver::tables(QSqlDatabase& db, const QString& database)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
        throw StoreError(QStringLiteral("Cannot list the tables of %1: %2")
                             .arg(database, query.lastError().text()));
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QList<Column> SqliteDriver::columns(QSqlDatabase& db, const QString& database, const QString& table)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quote(table))))
        throw StoreError(QStringLiteral("Cannot read the fields of %1.%2: %3")
                             .arg(database, table, query.lastError().text()));
    QList<Column> result;
    while (query.next())
        result.append(columnFromDeclaration(query.value(1).toString(), query.value(2).toString()));
    return result;
}

QString SqliteDriver::createTableSql(const QString& database, const QString& table,
                                     const Column& first) const
{
    return QStringLiteral("CREATE TABLE %1 (%2 %3)")
        .arg(tableSql(database, table), quote(first.name), sqlType(first));
}

QString SqliteDriver::addColumnSql(const QString& database, const QString& table,
                                   const Column& column) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
        .arg(tableSql(database, table), quote(column.name), sqlType(column));
}

bool SqliteDriver::isLockTimeout(const QSqlError& error) const
{
    // SQLITE_BUSY and SQLITE_LOCKED, with or without their extended codes.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

QString SqliteDriver::foldedSql(const QString& expression) const
{
    return QLatin1String(SqliteFoldFunction) + u'(' + expression + u')';
}

bool SqliteDriver::indexExists(QSqlDatabase& db, const QString& database, const QString& index)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    query.addBindValue(index);
    if (!query.exec())
        throw StoreError(QStringLiteral("Cannot look for the index %1 of %2: %3")
                             .arg(index, database, query.lastError().text()));
    return query.next();
}

QVariant SqliteDriver::toStorage(const QVariant& value, const Column& column) const
{
    if (column.type == FieldType::Currency && value.metaType() == QMetaType::fromType<Money>())
        return QVariant(value.value<Money>().units());
    return value;
}

QVariant SqliteDriver::fromStorage(const QVariant& value, const Column& column) const
{
    if (column.type != FieldType::Currency || value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QVariant::fromValue(Money::fromUnits(value.toLongLong()));
    case QMetaType::Double:
        return QVariant::fromValue(Money::fromDouble(value.toDouble()));
    default:
        return QVariant::fromValue(Money::parse(value.toString()).value_or(Money()));
    }
}

QString StoreDriver::quote(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace kestrin
