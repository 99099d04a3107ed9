#include "store/StoreDriver.h"

#include "store/PlainCause.h"
#include "store/StoreError.h"

namespace kestrin {

QString StoreDriver::quote(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QStringList StoreDriver::integrityProblems(QSqlDatabase& db)
{
    QStringList problems;
    for (const QString& database : databases()) {
        for (const QString& table : tables(db, database)) {
            QSqlQuery read(db);
            if (!read.exec(
                    QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tableSql(database, table))))
                problems.append(QStringLiteral("The table %1 of %2 cannot be read: %3")
                                    .arg(table, database, DescribeFailure(read.lastError())));
        }
    }
    return problems;
}

QSqlQuery StoreDriver::runStatement(QSqlDatabase db, const QString& sql, const QVariantList& binds,
                                    const QString& what)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Statements such as CREATE SCHEMA cannot be prepared; only those with values are.
    bool ok = binds.isEmpty() || query.prepare(sql);
    for (int i = 0; ok && i < binds.size(); ++i)
        query.bindValue(i, binds[i]);
    if (!ok || !(binds.isEmpty() ? query.exec(sql) : query.exec()))
        throw StoreError(
            QStringLiteral("Cannot %1: %2").arg(what, DescribeFailure(query.lastError())));
    return query;
}

} // namespace kestrin
