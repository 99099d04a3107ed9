/*
 * Checks a schema file against the store line by line and lists what should exist there but does
 * not. A bracketed line sets the current database, and each later line whose CSV fields 1 and 2
 * name a table and a field is checked for the table first, then the field. A store error on a line
 * becomes an entry of its own, so an empty list means every checked line was found.
 */
#include "app/SchemaReport.h"

#include "base/CsvField.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QFile>
#include <QTextStream>

namespace kestrin {

namespace {

// The same reading of a database line as the upgrade's: "[Kestrin.MDB]" names "Kestrin".
QString databaseOf(const QString& line)
{
    const qsizetype close = line.indexOf(u']');
    // Example: in "[Kestrin.MDB]" the bracket closes at 12, so mid(1, 7) gives "Kestrin", dropping
    // the dot and extension; a bracket at 5 or earlier gives an empty name, reported as a missing
    // database.
    return close > 5 ? line.mid(1, close - 5) : QString();
}

} // namespace

QStringList MissingFromStore(Session& session, const QString& schemaFile)
{
    QStringList missing;
    QFile file(schemaFile);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1 cannot be read: %2").arg(schemaFile, file.errorString())};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString database;
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine();
        const auto where = [&](const QString& what) {
            // number counts file lines from 1, including skipped and bracketed ones.
            missing.append(QStringLiteral("line %1: %2 was not created").arg(number).arg(what));
        };
        try {
            if (line.startsWith(u'[')) {
                database = databaseOf(line);
                if (database.isEmpty() || !session.databaseExists(database))
                    where(QStringLiteral("the database of \"%1\"").arg(line.trimmed()));
                continue;
            }
            const auto table = CsvField(line, 1);
            const auto field = CsvField(line, 2);
            // A field line before any database line, or after an unreadable one, is skipped
            // because database is empty.
            if (!table || !field || line.trimmed().isEmpty() || database.isEmpty())
                continue; // not a field line: the upgrade has nothing to do for it either
            const TableRef ref{database, *table};
            if (!session.tableExists(ref))
                where(QStringLiteral("the table %1.%2").arg(database, *table));
            else if (!session.column(ref, *field))
                where(QStringLiteral("the field %1.%2.%3").arg(database, *table, *field));
        } catch (const StoreError& e) {
            where(QStringLiteral("\"%1\" (%2)").arg(line.trimmed(), e.message()));
        }
    }
    return missing;
}

} // namespace kestrin
