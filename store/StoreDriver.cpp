/*
 * Shared pieces of every backend driver: quoting of identifiers, a default integrity check that
 * tries to read one row of each table, and a helper that runs one statement and turns its failure
 * into a StoreError.
 */
#include "store/StoreDriver.h"

#include "store/PlainCause.h"
#include "store/StoreError.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(StoreDriver)
};

} // namespace

// Each double quote is doubled and the whole is wrapped in double quotes, so ab"c becomes "ab""c".
QString StoreDriver::quote(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QStringList StoreDriver::integrityProblems(QSqlDatabase& db)
{
    QStringList problems;
    // Every table of every logical database is tried. A table that cannot be read adds one line
    // naming it, and the tables after it are still tried.
    for (const QString& database : databases()) {
        for (const QString& table : tables(db, database)) {
            QSqlQuery read(db);
            if (!read.exec(
                    QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tableSql(database, table))))
                problems.append(Texts::tr("La tabella %1 di %2 non si può leggere: %3")
                                    .arg(table, database, DescribeFailure(read.lastError())));
        }
    }
    return problems;
}

QSqlQuery StoreDriver::runStatement(QSqlDatabase db, const QString& sql, const QVariantList& binds,
                                    const StoreTask& what)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Statements such as CREATE SCHEMA cannot be prepared; only those with values are.
    bool ok = binds.isEmpty() || query.prepare(sql);
    for (int i = 0; ok && i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    // Without values the text goes straight to exec(sql). A failed prepare or exec throws,
    // carrying the backend's error.
    if (!ok || !(binds.isEmpty() ? query.exec(sql) : query.exec()))
        throw StoreError(FailedTask(what, DescribeFailure(query.lastError())));
    return query;
}

} // namespace kestrin
