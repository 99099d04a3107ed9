/*
 * InspectServerStore parses the connection text and reads the folder's server marker. Through
 * onConnection it runs findStore on a short-lived connection, which counts Kestrin's tables and
 * reads the kept store id. It sets problem when the marker names a store the server lacks: the
 * database is gone, holds no Kestrin tables or keeps another id. databaseIsMissing tells a missing
 * database from an unreachable server by asking a maintenance database. Only SELECT statements are
 * sent, so the server is left as found.
 */
#include "store/ServerStoreState.h"

#include "store/KestrinTables.h"
#include "store/PostgresConnection.h"
#include "store/StoreError.h"
#include "store/StoreMarker.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <optional>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreMarker)
};

// Every inspection uses this one fixed connection name. removeDatabase frees it after each call so
// the next call can add it again, and db lives only inside the try block, so no handle is left
// when the name is removed.
const QString Inspection = QStringLiteral("kestrin-inspect-server");

// Runs `read` on a connection of its own, closed afterwards; nothing when the server cannot be
// reached.
template <typename Read>
auto onConnection(const PostgresConnection& connection, Read read)
    -> std::optional<decltype(read(std::declval<QSqlDatabase&>()))>
{
    // Stays empty when opening throws; once read returns, its value is kept even when that value
    // is itself an empty optional.
    std::optional<decltype(read(std::declval<QSqlDatabase&>()))> result;
    try {
        QSqlDatabase db = connection.open(Inspection);
        result = read(db);
        db.close();
    } catch (const StoreError&) {
    }
    QSqlDatabase::removeDatabase(Inspection);
    return result;
}

// Whether the server says the database does not exist, asked through its maintenance
// database: a server that cannot be reached is no proof of a lost store.
bool databaseIsMissing(PostgresConnection connection)
{
    const QString name = connection.dbname;
    for (const QString& maintenance : {QStringLiteral("postgres"), QStringLiteral("template1")}) {
        connection.dbname = maintenance;
        const auto exists = onConnection(connection, [&name](QSqlDatabase& db) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT 1 FROM pg_catalog.pg_database WHERE datname = ?"));
            query.addBindValue(name);
            // The inner value is empty when the query fails, and otherwise tells whether a row
            // named the database.
            return query.exec() ? std::optional<bool>(query.next()) : std::nullopt;
        });
        // An outer value means the connection opened and an inner value means the query ran; only
        // then is the answer trusted. With no row it is false, so the database counts as missing.
        // Otherwise the next maintenance database is tried.
        if (exists && *exists)
            return !**exists;
    }
    // Neither maintenance database answered, so an unreachable server is never reported as a lost
    // store.
    return false;
}

struct Found
{
    qint64 tables = 0;
    QString id; // empty: none kept
};

Found findStore(QSqlDatabase& db)
{
    Found found;
    QSqlQuery query(db);
    // The LEFT JOIN keeps a schema with no tables as one row with a count of 0. relkind limits the
    // count to ordinary and partitioned tables, and kestrin_store is left out of it.
    query.prepare(QStringLiteral(
        "SELECT n.nspname, COUNT(c.oid) FILTER (WHERE c.relname <> 'kestrin_store'), "
        "BOOL_OR(c.relname = 'kestrin_store') FROM pg_catalog.pg_namespace n LEFT JOIN "
        "pg_catalog.pg_class c ON c.relnamespace = n.oid AND c.relkind IN ('r', 'p') "
        "WHERE lower(n.nspname) = lower(?) GROUP BY n.nspname"));
    query.addBindValue(tables::KestrinDatabase);
    // No schema matches the name, so the result is 0 tables and no id.
    if (!query.exec() || !query.next())
        return found;
    found.tables = query.value(1).toLongLong();
    if (query.value(2).toBool()) {
        const QString schema = query.value(0).toString();
        QSqlQuery id(db);
        if (id.exec(QStringLiteral("SELECT Id FROM \"%1\".kestrin_store LIMIT 1")
                        .arg(QString(schema).replace(u'"', QStringLiteral("\"\"")))) &&
            id.next())
            found.id = id.value(0).toString();
    }
    return found;
}

} // namespace

ServerStoreState InspectServerStore(const QString& workDir, const QString& connectionText)
{
    ServerStoreState state;
    const auto connection = PostgresConnection::parse(connectionText);
    if (!connection)
        return state; // the settings' check names it
    state.database = connection->describe();
    const auto marker = StoreMarker::read(workDir, StoreMarker::Kind::Server);
    const QString markerFile = QDir::toNativeSeparators(StoreMarker::path(workDir));
    const auto found = onConnection(*connection, findStore);
    state.reached = found.has_value();
    state.hasStore = found && found->tables > 0;
    // Without a marker nothing is compared, and problem stays empty.
    if (!marker)
        return state;
    const QString restore = Texts::tr("Rimettere l'ultima copia con pg_restore (vedi il README).");
    // An unreachable server raises a problem only when a maintenance database confirms that the
    // database is gone.
    if (!found) {
        if (databaseIsMissing(*connection))
            state.problem = Texts::tr("Il database %1 manca sul server, ma questa cartella vi "
                                      "aveva l'archivio (creato il %2, vedi %3): nulla è stato "
                                      "fatto. %4")
                                .arg(state.database, marker->madeOn(), markerFile, restore);
    } else if (!state.hasStore) {
        state.problem = Texts::tr("Il database %1 non contiene l'archivio (nessuna tabella di "
                                  "Kestrin), ma questa cartella ve lo aveva (creato il %2, vedi "
                                  "%3): nulla è stato fatto, perché un archivio nuovo e vuoto non "
                                  "ne prenda il posto. %4")
                            .arg(state.database, marker->madeOn(), markerFile, restore);
    } else if (found->id != marker->id) {
        state.problem =
            Texts::tr("Il database %1 contiene un altro archivio, non quello indicato da %2 "
                      "(creato il %3): nulla è stato fatto, perché le prenotazioni non finiscano "
                      "nei libri sbagliati. Controllare Database/Connection in Kestrin.ini; se "
                      "questo database deve essere da ora l'archivio dell'albergo, cancellare %2 "
                      "e riprovare.")
                .arg(state.database, markerFile, marker->madeOn());
    }
    return state;
}

} // namespace kestrin
