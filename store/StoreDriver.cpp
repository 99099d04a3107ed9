#include "store/StoreDriver.h"

#include "store/StoreError.h"

namespace kestrin {

QString StoreDriver::quote(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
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
        throw StoreError(QStringLiteral("Cannot %1: %2").arg(what, query.lastError().text()));
    return query;
}

} // namespace kestrin
