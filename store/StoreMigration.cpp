/*
 * Copies one store into another, table by table, through two sessions. It lists the source's
 * tables with their columns and refuses if any target table already holds rows. Then, inside one
 * transaction on the target, it makes the databases, tables and columns, inserts every row, and
 * compares the row counts on both sides. A StoreError thrown at any step means commit() is never
 * reached. A report line is returned for each table.
 */
#include "store/StoreMigration.h"

#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreMigration)
};

struct SourceTable
{
    TableRef ref;
    QList<Column> columns;
};

QList<SourceTable> tablesOf(Session& source)
{
    QList<SourceTable> result;
    for (const QString& database : source.databases()) {
        QStringList names = source.tables(database);
        // Within a database, tables are taken in case-insensitive name order. Databases keep the
        // order that source.databases() gives.
        names.sort(Qt::CaseInsensitive);
        for (const QString& name : names) {
            const TableRef ref{database, name};
            result.append({ref, source.columns(ref)});
        }
    }
    return result;
}

// A target table that already holds rows would end up with two copies of them.
void refuseFilledTables(Session& target, const QList<SourceTable>& tables)
{
    QStringList filled;
    for (const SourceTable& table : tables) {
        // A database or table that the target lacks counts as empty.
        if (!target.databaseExists(table.ref.database) || !target.tableExists(table.ref))
            continue;
        if (const qint64 rows = target.count(table.ref); rows > 0)
            filled.append(
                Texts::tr("%1.%2 (%3 righe)").arg(table.ref.database, table.ref.table).arg(rows));
    }
    // Every filled table is listed in one message, and the error is thrown before the transaction
    // begins, so nothing has been written yet.
    if (!filled.isEmpty())
        throw StoreError(Texts::tr("La destinazione contiene già righe in %1; nulla è stato "
                                   "copiato")
                             .arg(filled.join(QStringLiteral(", "))));
}

void makeShape(Session& target, const SourceTable& table)
{
    if (!target.databaseExists(table.ref.database))
        target.createDatabase(table.ref.database);
    // createTable takes a single column, so the first column creates the table and each later
    // column is added if the target lacks it. A source table with no columns is therefore never
    // created.
    for (const Column& column : table.columns) {
        if (!target.tableExists(table.ref))
            target.createTable(table.ref, column);
        else if (!target.column(table.ref, column.name))
            target.addColumn(table.ref, column);
    }
}

void copyRows(Session& source, Session& target, const SourceTable& table)
{
    const QList<Record> rows = source.findAll(table.ref);
    for (const Record& row : rows) {
        Fields fields;
        // Field names and values are paired by index, in the record's own order.
        for (int i = 0; i < row.fieldNames().size(); ++i)
            fields.set(row.fieldNames()[i], row.values()[i]);
        target.insert(table.ref, fields);
    }
}

} // namespace

QList<MigratedTable> migrateStore(const StoreConfig& source, const StoreConfig& target)
{
    Session from(source);
    Session to(target);
    const QList<SourceTable> tables = tablesOf(from);
    refuseFilledTables(to, tables);

    QList<MigratedTable> report;
    Transaction unit(to);
    // Reading the target's catalogue first puts its connection in the unit of work, so the
    // databases made below go back with everything else if a step fails.
    if (!tables.isEmpty())
        to.tables(tables.first().ref.database);
    for (const SourceTable& table : tables) {
        makeShape(to, table);
        copyRows(from, to, table);
        // Both counts are taken after copying. For example, 120 rows in the source and 119 in the
        // target throws before commit.
        report.append(
            {table.ref.database, table.ref.table, from.count(table.ref), to.count(table.ref)});
        const MigratedTable& counted = report.last();
        if (counted.sourceRows != counted.targetRows)
            throw StoreError(Texts::tr("%1.%2 contiene %3 righe ma ne sono arrivate %4; nulla è "
                                       "stato copiato")
                                 .arg(counted.database, counted.table)
                                 .arg(counted.sourceRows)
                                 .arg(counted.targetRows));
    }
    // Reached only when every table's counts have matched.
    unit.commit();
    return report;
}

} // namespace kestrin
