/*
 * Keeps every logical database in one SQLite file in the work folder, with catalogue tables
 * recording which databases exist and which database each table belongs to. connection() opens
 * that file once per driver and sets the busy timeout, WAL journaling and the durability setting.
 * It then makes sure the catalogue and the store identity exist and removes indexes built on the
 * folding function, and every other method runs its statements through that one connection. Column
 * types are written by sqlType() and read back by columnFromDeclaration(), and Currency values
 * travel as whole units through toStorage() and fromStorage().
 */
#include "store/SqliteDriver.h"

#include "base/Money.h"
#include "store/PlainCause.h"
#include "store/SqliteTextFolding.h"
#include "store/StoreError.h"
#include "store/StoreMarker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace kestrin {

namespace {

// Gives tr() the SqliteDriver context for this file's messages.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SqliteDriver)
};

// Only files with this suffix are considered when the store file is looked up by name.
const QString Suffix = QStringLiteral(".sqlite");
const QString StoreFile = QStringLiteral("Kestrin.sqlite");
// The catalogue: which logical databases exist, and to which one each table belongs.
const QString DatabasesTable = QStringLiteral("kestrin_databases");
// One row per table, with its name unique regardless of case and the database it belongs to;
// tables of every database share one namespace in the file.
const QString TablesTable = QStringLiteral("kestrin_tables");
// The store's own id and making time, which the marker beside it names too.
const QString IdentityTable = QStringLiteral("kestrin_store");

// Gives the type written in CREATE and ALTER statements, chosen so columnFromDeclaration() reads
// it back as the same FieldType; for example, INTEGER contains INT and is neither TINYINT nor
// SMALLINT, so it returns as Long. A Text column without a positive size is declared VARCHAR(255)
// and reads back with size 255.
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
    // Reached only for a value outside the listed types.
    return QStringLiteral("TEXT");
}

// Maps a declared type back to a column, and anything not recognised, TEXT and an empty
// declaration among them, becomes Memo. The checks run in order, so TINYINT and SMALLINT must come
// before the general INT test or they would read as Long; BIGINT reads as Long. A VARCHAR or CHAR
// without a width gets size 0.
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

// Nothing is opened here: the first connection() call opens the store, and the timeout is passed
// to SQLite in milliseconds.
SqliteDriver::SqliteDriver(QString workDir, int lockTimeoutSeconds)
    : m_workDir(std::move(workDir)), m_lockTimeoutSeconds(lockTimeoutSeconds)
{}

SqliteDriver::~SqliteDriver()
{
    // The session closes the connection it used; one opened only for the catalogue is ours.
    if (!m_connectionName.isEmpty() && QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

// Looks for the store file among the folder's files with the suffix, comparing names without
// regard to case, so an existing file spelt with other capitals is used. Otherwise it returns the
// path of the standard name, which need not exist yet.
QString SqliteDriver::storeFilePath(const QString& workDir)
{
    const QDir dir(workDir);
    const QStringList entries = dir.entryList({QStringLiteral("*") + Suffix}, QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(StoreFile, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(StoreFile);
}

// Opens the store on first use and afterwards returns the same registered connection without
// opening it again.
QSqlDatabase SqliteDriver::connection()
{
    if (!m_connectionName.isEmpty() && QSqlDatabase::contains(m_connectionName))
        return QSqlDatabase::database(m_connectionName, false);
    // A process-wide counter gives each driver's connection a distinct name, so two drivers never
    // share or replace one connection.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("kestrin-sqlite-%1").arg(serial.fetch_add(1));
    const QString path = storeFilePath(m_workDir);
    // A folder that had a store never gets a new, empty one in its place.
    if (const QString problem = MissingStoreProblem(m_workDir, path); !problem.isEmpty())
        throw StoreError(problem);
    // Checked before opening, because opening creates a missing file; it decides whether a failure
    // carries the restore advice.
    const bool existed = QFileInfo(path).isFile();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // The busy timeout is set in milliseconds, so 30 seconds becomes 30000.
    db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_lockTimeoutSeconds * 1000));
    try {
        if (!openWithTextFolding(db))
            throw StoreError(FailedTask(
                StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile aprire l'archivio %1"), path),
                DescribeFailure(db.lastError())));
        // WAL lets the hotel program read while Kestrin writes; FULL keeps every commit on disk.
        runStatement(
            db, QStringLiteral("PRAGMA journal_mode=WAL"), {},
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile aprire l'archivio %1"), path));
        runStatement(
            db, connectionDurabilitySql(Durability::Synced), {},
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile aprire l'archivio %1"), path));
        // The catalogue, the identity and the index clean-up all run on this connection before it
        // is handed out.
        ensureCatalogue(db);
        ensureIdentity(db);
        dropIndexesOnFoldedText(db);
    } catch (const StoreError& e) {
        // Any failure removes the half-opened connection and leaves m_connectionName empty, so the
        // next call starts again. Only a store that existed before gets the restore advice; a new
        // one rethrows the error unchanged.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        if (existed)
            throw StoreError(e.message() + u' ' +
                             Texts::tr("Se l'archivio è danneggiato, rimettere l'ultima copia con "
                                       "\"kestrin restore FILE --workdir %1\".")
                                 .arg(QDir::toNativeSeparators(m_workDir)));
        throw;
    }
    m_connectionName = name;
    return db;
}

// Reads the store's id and creation time from the identity table, or makes them when the table is
// missing or empty. Making runs under BEGIN IMMEDIATE and inserts only after finding no row, so of
// two programs opening at once only one writes an identity. Every failure while making is rolled
// back and ignored, and the marker is then written to the folder when none can be read there.
void SqliteDriver::ensureIdentity(QSqlDatabase& db)
{
    QSqlQuery present = runStatement(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
        {IdentityTable},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile leggere l'identità dell'archivio")));
    const bool known = present.next();
    present.finish();
    std::optional<StoreMarker> identity;
    if (known) {
        QSqlQuery row = runStatement(
            db, QStringLiteral("SELECT Id, Created FROM %1").arg(quote(IdentityTable)), {},
            StoreTask(
                QT_TRANSLATE_NOOP("StoreTask", "Impossibile leggere l'identità dell'archivio")));
        if (row.next())
            identity =
                StoreMarker{row.value(0).toString(),
                            QDateTime::fromString(row.value(1).toString(), Qt::ISODate), QString()};
    }
    if (!identity) {
        // A store made now, or by a Kestrin before stores had an identity.
        identity = StoreMarker::fresh();
        QSqlQuery make(db);
        if (!make.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return; // a store that cannot be written keeps going without one
        // The chain stops at the first failed step; a row already present makes made false, so
        // nothing is inserted.
        const bool made =
            make.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Id TEXT NOT NULL, Created "
                                     "TEXT NOT NULL)")
                          .arg(quote(IdentityTable))) &&
            make.exec(QStringLiteral("SELECT 1 FROM %1").arg(quote(IdentityTable))) &&
            !make.next() &&
            make.prepare(QStringLiteral("INSERT INTO %1 (Id, Created) VALUES (?, ?)")
                             .arg(quote(IdentityTable)));
        make.addBindValue(identity->id);
        make.addBindValue(identity->created.toString(Qt::ISODate));
        if (!made || !make.exec() || !make.exec(QStringLiteral("COMMIT"))) {
            make.exec(QStringLiteral("ROLLBACK"));
            return; // made meanwhile by another Kestrin, or not writable: the next open sees it
        }
    }
    // The folder marker is written from the store's identity only when no marker can be read; an
    // existing one is left as it is.
    if (!StoreMarker::read(m_workDir))
        identity->write(m_workDir); // a folder that cannot be written goes on without it
}

// When both catalogue tables are present there is nothing to do. Otherwise both are created with
// IF NOT EXISTS, so one that already exists alone is kept. The names use NOCASE, so names that
// differ only in ASCII case count as one.
void SqliteDriver::ensureCatalogue(QSqlDatabase& db)
{
    QSqlQuery present = runStatement(
        db,
        QStringLiteral(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)"),
        {DatabasesTable, TablesTable},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile leggere il catalogo dell'archivio")));
    if (present.next() && present.value(0).toInt() == 2)
        return;
    present.finish();
    // Made in one transaction, so a store never holds half a catalogue.
    runStatement(
        db, QStringLiteral("BEGIN IMMEDIATE"), {},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile creare il catalogo dell'archivio")));
    try {
        runStatement(db,
                     QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Name TEXT NOT NULL PRIMARY KEY "
                                    "COLLATE NOCASE)")
                         .arg(quote(DatabasesTable)),
                     {},
                     StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                                 "Impossibile creare il catalogo dell'archivio")));
        runStatement(db,
                     QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Name TEXT NOT NULL PRIMARY KEY "
                                    "COLLATE NOCASE, Database TEXT NOT NULL COLLATE NOCASE)")
                         .arg(quote(TablesTable)),
                     {},
                     StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                                 "Impossibile creare il catalogo dell'archivio")));
        runStatement(db, QStringLiteral("COMMIT"), {},
                     StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                                 "Impossibile creare il catalogo dell'archivio")));
    } catch (const StoreError&) {
        // Undoes a partly made catalogue before the error goes on.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void SqliteDriver::dropIndexesOnFoldedText(QSqlDatabase& db)
{
    // Stores made by earlier versions indexed text on a function that only Kestrin registers,
    // which left the file unusable by other SQLite tools. Such indexes go; the look-ups that
    // use them make them again on NOCASE.
    QSqlQuery old = runStatement(
        db,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                       "'index' AND sql LIKE ?"),
        {QStringLiteral("%%1(%").arg(QLatin1String(SqliteFoldFunction))},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile leggere gli indici dell'archivio")));
    // The names are collected and the query finished before any index is dropped.
    QStringList names;
    while (old.next())
        names.append(old.value(0).toString());
    old.finish();
    if (names.isEmpty())
        return;
    QSqlQuery drop(db);
    // A store that cannot be written keeps them: Kestrin itself can still use it.
    if (!drop.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return;
    // All drops share one transaction: a failed drop rolls back every drop made so far, leaving
    // the indexes as they were.
    for (const QString& name : std::as_const(names)) {
        if (!drop.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quote(name)))) {
            drop.exec(QStringLiteral("ROLLBACK"));
            return;
        }
    }
    if (!drop.exec(QStringLiteral("COMMIT")))
        drop.exec(QStringLiteral("ROLLBACK"));
}

// Every database maps to one key, so all of them share the single connection to the file.
QString SqliteDriver::connectionKey(const QString& database) const
{
    Q_UNUSED(database);
    return QStringLiteral("sqlite");
}

QSqlDatabase SqliteDriver::openConnection(const QString& key, const QString& database)
{
    Q_UNUSED(key);
    Q_UNUSED(database);
    return connection();
}

// Names from the catalogue, sorted; a database with no tables is listed too.
QStringList SqliteDriver::databases()
{
    QSqlQuery query = runStatement(
        connection(),
        QStringLiteral("SELECT Name FROM %1 ORDER BY Name").arg(quote(DatabasesTable)), {},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile elencare i database")));
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// The NOCASE collation of the Name column makes this lookup ignore case.
bool SqliteDriver::databaseExists(const QString& database)
{
    QSqlQuery query = runStatement(
        connection(), QStringLiteral("SELECT 1 FROM %1 WHERE Name = ?").arg(quote(DatabasesTable)),
        {database},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile cercare il database %1"), database));
    return query.next();
}

// INSERT OR IGNORE turns creating an existing name, in any case, into a no-op rather than an
// error.
void SqliteDriver::createDatabase(const QString& database)
{
    runStatement(
        connection(),
        QStringLiteral("INSERT OR IGNORE INTO %1 (Name) VALUES (?)").arg(quote(DatabasesTable)),
        {database},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile creare il database %1"), database));
}

// Tables are named alone because every database shares the one file.
QString SqliteDriver::tableSql(const QString& database, const QString& table) const
{
    Q_UNUSED(database);
    return quote(table);
}

// The join leaves out catalogue rows whose table no longer exists in the file.
QStringList SqliteDriver::tables(QSqlDatabase& db, const QString& database)
{
    QSqlQuery query = runStatement(
        db,
        QStringLiteral("SELECT c.Name FROM %1 c JOIN sqlite_master m ON m.type = 'table' AND "
                       "m.name = c.Name WHERE c.Database = ?")
            .arg(quote(TablesTable)),
        {database},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile elencare le tabelle di %1"),
                  database));
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// A plain INSERT, so a table name already in the catalogue, even under another database or in
// another case, fails and throws.
void SqliteDriver::tableCreated(QSqlDatabase& db, const QString& database, const QString& table)
{
    runStatement(
        db, QStringLiteral("INSERT INTO %1 (Name, Database) VALUES (?, ?)").arg(quote(TablesTable)),
        {table, database},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask",
                                    "Impossibile registrare la tabella %1 nel catalogo di %2"),
                  table, database));
}

QList<Column> SqliteDriver::columns(QSqlDatabase& db, const QString& database, const QString& table)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quote(table))))
        throw StoreError(FailedTask(
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile leggere i campi di %1.%2"),
                      database, table),
            DescribeFailure(query.lastError())));
    QList<Column> result;
    while (query.next())
        result.append(columnFromDeclaration(query.value(1).toString(), query.value(2).toString()));
    return result;
}

// A table is made with one column; addColumnSql() adds the rest.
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
    // The low byte holds the primary code, so an extended code such as 262 gives 6; a code that is
    // not a number counts as no timeout.
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

// Wraps the expression in a call to the folding function, for text compared without regard to
// case.
QString SqliteDriver::foldedSql(const QString& expression) const
{
    return QLatin1String(SqliteFoldFunction) + u'(' + expression + u')';
}

// Index names are looked up across the whole file; the database name serves only the error
// message.
bool SqliteDriver::indexExists(QSqlDatabase& db, const QString& database, const QString& index)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    query.addBindValue(index);
    if (!query.exec())
        throw StoreError(FailedTask(
            StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile cercare l'indice %1 di %2"),
                      index, database),
            DescribeFailure(query.lastError())));
    return query.next();
}

// A sound file yields a single "ok" row and so an empty list; every other line becomes one
// message.
QStringList SqliteDriver::integrityProblems(QSqlDatabase& db)
{
    QSqlQuery check = runStatement(
        db, QStringLiteral("PRAGMA integrity_check"), {},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile controllare il file dell'archivio")));
    QStringList problems;
    while (check.next()) {
        const QString line = check.value(0).toString();
        if (line != u"ok")
            problems.append(Texts::tr("Il file dell'archivio è danneggiato: %1").arg(line));
    }
    return problems;
}

// Only a Money value bound for a Currency column changes, to its whole units; every other value
// passes through unchanged.
QVariant SqliteDriver::toStorage(const QVariant& value, const Column& column) const
{
    if (column.type == FieldType::Currency && value.metaType() == QMetaType::fromType<Money>())
        return QVariant(value.value<Money>().units());
    return value;
}

// Turns a stored Currency value back into Money: an integer holds units, a double goes through
// fromDouble(), and text is parsed, with unreadable text giving the default Money. Null values and
// other column types come back unchanged.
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

} // namespace kestrin
