/*
 * PostgreSQL backend of the store. Each logical database is a schema, each table carries a hidden
 * bigserial column that orders and keys its rows, and Kestrin's field kinds are mapped to
 * PostgreSQL types and back. The driver opens one QtSql connection lazily and keeps it by name.
 * Opening it sets a lock timeout and makes sure the Kestrin schema has an identity row, mirrored
 * as a server marker file in the work directory. An identity made while a table is being created
 * waits in m_identityToMark until committed() writes its marker. Schema names are cached by
 * lower-case name and reloaded on a miss. Values pass through toStorage and fromStorage, with
 * Currency carried as exact decimal text.
 */
#include "store/PostgresDriver.h"

#include "base/Money.h"
#include "store/KestrinTables.h"
#include "store/PlainCause.h"
#include "store/StoreError.h"
#include "store/StoreMarker.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <atomic>
#include <utility>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PostgresDriver)
};

const QString OrderColumn = QStringLiteral("kestrin_row");
const QString IdentityTable = QStringLiteral("kestrin_store");

// Byte and Integer both become smallint. Text without a width becomes varchar(255), and a Text
// column of size 20 becomes varchar(20).
QString sqlType(const Column& column)
{
    switch (column.type) {
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Byte:
    case FieldType::Integer:
        return QStringLiteral("smallint");
    case FieldType::Long:
        return QStringLiteral("integer");
    case FieldType::Currency:
        return QStringLiteral("numeric(19,4)");
    case FieldType::Single:
        return QStringLiteral("real");
    case FieldType::Double:
        return QStringLiteral("double precision");
    case FieldType::Date:
        return QStringLiteral("timestamp");
    case FieldType::Text:
        return QStringLiteral("varchar(%1)").arg(column.size > 0 ? column.size : 255);
    case FieldType::Memo:
        return QStringLiteral("text");
    }
    return QStringLiteral("text");
}

// format_type() text back to a field kind, e.g. "character varying(20)" or "numeric(19,4)".
Column columnFromType(const QString& name, const QString& type)
{
    // Any type not matched below stays Memo. The mapping is not a round trip: smallint reads back
    // as Integer even when it was made from Byte, and bigint, including the hidden order column,
    // reads back as Long.
    static const QRegularExpression width(QStringLiteral("^character varying\\((\\d+)\\)$"));
    Column column{name, FieldType::Memo, 0};
    if (const auto match = width.match(type); match.hasMatch()) {
        column.type = FieldType::Text;
        column.size = match.captured(1).toInt();
    } else if (type == u"boolean") {
        column.type = FieldType::Boolean;
    } else if (type == u"smallint") {
        column.type = FieldType::Integer;
    } else if (type == u"integer" || type == u"bigint") {
        column.type = FieldType::Long;
    } else if (type.startsWith(u"numeric")) {
        column.type = FieldType::Currency;
    } else if (type == u"real") {
        column.type = FieldType::Single;
    } else if (type == u"double precision") {
        column.type = FieldType::Double;
    } else if (type.startsWith(u"timestamp") || type == u"date") {
        column.type = FieldType::Date;
    }
    return column;
}

} // namespace

PostgresDriver::PostgresDriver(const QString& connection, int lockTimeoutSeconds,
                               const QString& workDir)
    : m_lockTimeoutSeconds(lockTimeoutSeconds), m_workDir(workDir)
{
    // The setting is parsed up front, so a malformed one fails at construction; the connection
    // itself is opened only on first use.
    QString error;
    const auto parsed = PostgresConnection::parse(connection, &error);
    if (!parsed)
        throw StoreError(Texts::tr("La connessione PostgreSQL delle impostazioni non è "
                                   "utilizzabile: %1")
                             .arg(error));
    m_connection = *parsed;
}

PostgresDriver::~PostgresDriver()
{
    // The session closes the connection it used; one opened only for the catalogue is ours.
    if (!m_connectionName.isEmpty() && QSqlDatabase::contains(m_connectionName)) {
        // The handle is fetched with open set to false, so destruction never reconnects just to
        // close.
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QSqlDatabase PostgresDriver::connection() const
{
    // Reuses the connection while its name is registered. Once the name has been removed, a new
    // connection is opened under a fresh name.
    if (!m_connectionName.isEmpty() && QSqlDatabase::contains(m_connectionName))
        return QSqlDatabase::database(m_connectionName, false);
    // A process-wide counter makes each name unique: kestrin-postgres-0, then kestrin-postgres-1
    // for the next one opened.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("kestrin-postgres-%1").arg(serial.fetch_add(1));
    QSqlDatabase db = m_connection.open(name);
    // The name is stored before the setup below. This way the nested connection() call that
    // ensureIdentity makes through loadSchemaNames finds this connection instead of opening
    // another one.
    m_connectionName = name;
    // A unit of work waits this long for another workstation's locks, then gives up.
    QSqlQuery set(db);
    // lock_timeout is in milliseconds, so a setting of 30 seconds sends SET lock_timeout = 30000.
    if (!set.exec(QStringLiteral("SET lock_timeout = %1").arg(m_lockTimeoutSeconds * 1000)))
        throw StoreError(Texts::tr("Impossibile impostare il tempo di attesa dei blocchi: %1")
                             .arg(DescribeFailure(set.lastError())));
    ensureIdentity(db);
    return db;
}

std::optional<StoreMarker> PostgresDriver::storedIdentity(QSqlDatabase& db) const
{
    const QString table = tableSql(tables::KestrinDatabase, IdentityTable);
    QSqlQuery query(db);
    // to_regclass yields NULL instead of an error for a missing table, so a store without the
    // identity table gives nullopt without a failed statement.
    if (!query.exec(QStringLiteral("SELECT to_regclass('%1')").arg(table)) || !query.next() ||
        query.value(0).isNull())
        return std::nullopt;
    if (!query.exec(QStringLiteral("SELECT Id, Created FROM %1 LIMIT 1").arg(table)) ||
        !query.next())
        return std::nullopt;
    // Only the first row is read. describe() records which server the marker belongs to.
    return StoreMarker{query.value(0).toString(),
                       QDateTime::fromString(query.value(1).toString(), Qt::ISODate),
                       m_connection.describe()};
}

std::optional<StoreMarker> PostgresDriver::makeIdentity(QSqlDatabase& db) const
{
    // Under the store's lock, so that two workstations starting at once keep the same one. The
    // table is looked for first: the server would tell one that exists in a notice.
    const QString table = tableSql(tables::KestrinDatabase, IdentityTable);
    const StoreMarker fresh = StoreMarker::fresh();
    QSqlQuery make(db);
    if (!make.exec(unitLockSql()) ||
        !make.exec(QStringLiteral("SELECT to_regclass('%1') IS NOT NULL").arg(table)) ||
        !make.next())
        return std::nullopt;
    const bool present = make.value(0).toBool();
    if (!present && !make.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Id text NOT NULL, "
                                              "Created text NOT NULL)")
                                   .arg(table)))
        return std::nullopt;
    // The INSERT adds a row only to an empty table. A second workstation that gets the lock after
    // the first one inserted adds nothing, which is why the result is read back through
    // storedIdentity rather than taken from fresh.
    make.prepare(QStringLiteral(
                     "INSERT INTO %1 (Id, Created) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM %1)")
                     .arg(table));
    make.addBindValue(fresh.id);
    make.addBindValue(fresh.created.toString(Qt::ISODate));
    if (!make.exec())
        return std::nullopt;
    return storedIdentity(db);
}

void PostgresDriver::ensureIdentity(QSqlDatabase& db) const
{
    // Without a work directory there is nowhere to write the marker, so the store is not checked
    // at all.
    if (m_workDir.isEmpty())
        return;
    // Runs on each newly opened connection, so the schema cache is refreshed every time the
    // connection is opened again.
    loadSchemaNames();
    if (!m_schemas.contains(tables::KestrinDatabase.toLower()))
        return; // no store here yet: its first table makes the id
    std::optional<StoreMarker> identity = storedIdentity(db);
    if (!identity) {
        // A store made by a Kestrin before stores had an id. One that cannot be written goes
        // on without.
        QSqlQuery unit(db);
        if (!unit.exec(beginSql()))
            return;
        identity = makeIdentity(db);
        // A failed COMMIT also leads to ROLLBACK, and the store goes on without an id for now.
        if (!identity || !unit.exec(QStringLiteral("COMMIT"))) {
            unit.exec(QStringLiteral("ROLLBACK"));
            return;
        }
    }
    // The marker file is written only when StoreMarker::read finds none for the Server kind; an
    // existing marker is left as it is.
    if (!StoreMarker::read(m_workDir, StoreMarker::Kind::Server))
        identity->write(m_workDir, StoreMarker::Kind::Server);
}

void PostgresDriver::tableCreated(QSqlDatabase& db, const QString& database, const QString& table)
{
    // Nothing is done without a work directory, while an identity is already waiting, for the
    // identity table itself, or for any database other than Kestrin.
    if (m_workDir.isEmpty() || m_identityToMark || table == IdentityTable ||
        database.compare(tables::KestrinDatabase, Qt::CaseInsensitive) != 0)
        return;
    // An id that is already stored is only remembered, so that committed() can still write a
    // missing marker.
    if (const auto known = storedIdentity(db)) {
        m_identityToMark = known;
        return;
    }
    // In the unit of work that makes the table, so that a store never stands without its id;
    // a failure here undoes only this step.
    QSqlQuery step(db);
    if (!step.exec(QStringLiteral("SAVEPOINT kestrin_identity")))
        return;
    m_identityToMark = makeIdentity(db);
    // On failure, the rollback to the savepoint leaves the rest of the unit, including the new
    // table, in place.
    step.exec(m_identityToMark ? QStringLiteral("RELEASE SAVEPOINT kestrin_identity")
                               : QStringLiteral("ROLLBACK TO SAVEPOINT kestrin_identity"));
}

void PostgresDriver::committed()
{
    if (!m_identityToMark)
        return;
    // std::exchange clears the pending id before anything else, so neither a throw below nor a
    // second call acts on it twice.
    const StoreMarker made = *std::exchange(m_identityToMark, std::nullopt);
    QSqlDatabase db = connection();
    // The id is read back after the commit and must match the one seen inside the unit. A
    // rolled-back or replaced identity therefore leaves no marker, and an existing marker file is
    // never overwritten.
    if (const auto stored = storedIdentity(db);
        stored && stored->id == made.id && !StoreMarker::read(m_workDir, StoreMarker::Kind::Server))
        stored->write(m_workDir, StoreMarker::Kind::Server);
}

QString PostgresDriver::connectionKey(const QString& database) const
{
    Q_UNUSED(database);
    // Every database gets the same key, so all schemas share the single connection.
    return QStringLiteral("postgresql");
}

QSqlDatabase PostgresDriver::openConnection(const QString& key, const QString& database)
{
    Q_UNUSED(key);
    Q_UNUSED(database);
    return connection();
}

void PostgresDriver::loadSchemaNames() const
{
    // Lists schemas except public and the system ones. The backslash makes LIKE treat the
    // underscore in pg_ literally instead of as any character.
    QSqlQuery query = runStatement(
        connection(),
        QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace WHERE "
                       "nspname NOT LIKE 'pg\\_%' AND nspname NOT IN "
                       "('information_schema', 'public')"),
        {}, StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile elencare i database")));
    m_schemas.clear();
    while (query.next()) {
        const QString name = query.value(0).toString();
        // The key is the lower-case name and the value the real spelling, so a lookup of kestrin
        // finds a schema created as Kestrin.
        m_schemas.insert(name.toLower(), name);
    }
}

QString PostgresDriver::schemaName(const QString& database) const
{
    if (!m_schemas.contains(database.toLower()))
        loadSchemaNames(); // another workstation may have made it meanwhile
    // When no schema matches, the name is returned as given, for example before createDatabase has
    // run.
    return m_schemas.value(database.toLower(), database);
}

QStringList PostgresDriver::databases()
{
    loadSchemaNames();
    QStringList names = m_schemas.values();
    names.sort();
    return names;
}

bool PostgresDriver::databaseExists(const QString& database)
{
    // Called for its side effect: a miss reloads the cache before it is checked.
    schemaName(database);
    return m_schemas.contains(database.toLower());
}

void PostgresDriver::createDatabase(const QString& database)
{
    if (databaseExists(database))
        return;
    // IF NOT EXISTS lets this succeed when another workstation created the same schema since the
    // check above.
    runStatement(
        connection(), QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(quote(database)), {},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile creare il database %1"), database));
    // The name is recorded as given, so later lookups use that spelling without a reload.
    m_schemas.insert(database.toLower(), database);
}

QString PostgresDriver::tableSql(const QString& database, const QString& table) const
{
    // Uses the schema's real spelling, because PostgreSQL matches quoted identifiers
    // case-sensitively.
    return quote(schemaName(database)) + u'.' + quote(table);
}

QStringList PostgresDriver::tables(QSqlDatabase& db, const QString& database)
{
    // relkind r and p select ordinary and partitioned tables, which leaves out views, indexes and
    // sequences.
    QSqlQuery query = runStatement(
        db,
        QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN "
                       "pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = ? AND c.relkind IN ('r', 'p')"),
        {schemaName(database)},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile elencare le tabelle di %1"),
                  database));
    QStringList names;
    while (query.next()) {
        const QString name = query.value(0).toString();
        // The identity table is hidden only inside Kestrin; a table of that name in another
        // database is still listed.
        if (name != IdentityTable ||
            database.compare(tables::KestrinDatabase, Qt::CaseInsensitive) != 0)
            names.append(name);
    }
    return names;
}

QList<Column> PostgresDriver::columns(QSqlDatabase& db, const QString& database,
                                      const QString& table)
{
    // attnum > 0 leaves out system columns, and NOT attisdropped leaves out dropped ones. Ordering
    // by attnum gives creation order, so the hidden column named by hiddenColumn() comes first.
    QSqlQuery query = runStatement(
        db,
        QStringLiteral("SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod) "
                       "FROM pg_catalog.pg_attribute a "
                       "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                       "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = ? AND c.relname = ? AND a.attnum > 0 "
                       "AND NOT a.attisdropped ORDER BY a.attnum"),
        {schemaName(database), table},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile leggere i campi di %1.%2"), database,
                  table));
    QList<Column> result;
    while (query.next())
        result.append(columnFromType(query.value(0).toString(), query.value(1).toString()));
    return result;
}

QString PostgresDriver::createTableSql(const QString& database, const QString& table,
                                       const Column& first) const
{
    // A new table gets the hidden order column and one real column, and the others are added by
    // addColumnSql. bigserial numbers rows in insertion order.
    return QStringLiteral("CREATE TABLE %1 (%2 bigserial NOT NULL, %3 %4)")
        .arg(tableSql(database, table), quote(OrderColumn), quote(first.name), sqlType(first));
}

QString PostgresDriver::addColumnSql(const QString& database, const QString& table,
                                     const Column& column) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
        .arg(tableSql(database, table), quote(column.name), sqlType(column));
}

QString PostgresDriver::rowKeySql() const
{
    return quote(OrderColumn);
}

QString PostgresDriver::hiddenColumn() const
{
    return OrderColumn;
}

QString PostgresDriver::returningRowKeySql() const
{
    // The leading space lets this be appended straight after an INSERT, so the new row's key comes
    // back from the same statement.
    return QStringLiteral(" RETURNING ") + quote(OrderColumn);
}

bool PostgresDriver::isLockTimeout(const QSqlError& error) const
{
    // lock_not_available (lock_timeout ran out) and deadlock_detected.
    const QString state = error.nativeErrorCode();
    return state == u"55P03" || state == u"40P01";
}

// The CAST lets non-text columns be folded too, so a number column compares by its text.
QString PostgresDriver::foldedSql(const QString& expression) const
{
    // The database's own locale may fold ASCII only ("C"); the ICU root locale folds every
    // letter. The result is ordered by code points, like the SQLite backend's.
    return QStringLiteral("(lower(CAST(%1 AS text) COLLATE \"und-x-icu\") COLLATE \"C\")")
        .arg(expression);
}

bool PostgresDriver::indexExists(QSqlDatabase& db, const QString& database, const QString& index)
{
    QSqlQuery query = runStatement(
        db,
        QStringLiteral("SELECT 1 FROM pg_catalog.pg_indexes WHERE schemaname = ? "
                       "AND indexname = ?"),
        {schemaName(database), index},
        StoreTask(QT_TRANSLATE_NOOP("StoreTask", "Impossibile cercare l'indice %1 di %2"), index,
                  database));
    // True when any row comes back.
    return query.next();
}

QVariant PostgresDriver::toStorage(const QVariant& value, const Column& column) const
{
    if (value.isNull())
        return value;
    // Only a Money value is turned into text; any other value bound to a Currency column passes
    // through as it is.
    if (column.type == FieldType::Currency && value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toString(); // exact decimal text for numeric(19,4)
    // Any number is accepted for a boolean, with nonzero meaning true, so 2 is stored as true.
    if (column.type == FieldType::Boolean)
        return QVariant(value.toLongLong() != 0);
    return value;
}

QVariant PostgresDriver::fromStorage(const QVariant& value, const Column& column) const
{
    if (value.isNull())
        return value;
    switch (column.type) {
    case FieldType::Currency:
        // Decimal text that Money::parse cannot read comes back as zero Money rather than as a
        // failure.
        return QVariant::fromValue(Money::parse(value.toString()).value_or(Money()));
    case FieldType::Boolean:
        // Booleans come back as qint64 0 or 1, the same numbers toStorage accepts.
        return QVariant(qint64(value.toBool() ? 1 : 0));
    case FieldType::Single:
    case FieldType::Double:
        // Both real and double precision come back as double.
        return QVariant(value.toDouble());
    default:
        return value;
    }
}

} // namespace kestrin
