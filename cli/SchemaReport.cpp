/*
 * Reads a schema file in two ways: one finds the lines the upgrade cannot read, the other finds
 * what those lines name that the store lacks. Both read the file as UTF-8, one line at a time,
 * with line numbers counted from 1 over every line, blank ones included. A "[Name.MDB]" line sets
 * the database for the field lines "table,field,type,size," that follow it.
 */
#include "cli/SchemaReport.h"

#include "base/CsvField.h"
#include "base/NumericValue.h"
#include "store/FieldType.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SchemaReport)
};

// The same reading of a database line as the upgrade's: "[Kestrin.MDB]" names "Kestrin".
QString databaseOf(const QString& line)
{
    // Takes the text between '[' and the four characters before ']': "[Kestrin.MDB]" has ']' at 12
    // and gives mid(1, 7) = "Kestrin". The extension is not checked, and "[.MDB]" (']' at 5) gives
    // an empty name.
    const qsizetype close = line.indexOf(u']');
    return close > 5 ? line.mid(1, close - 5) : QString();
}

// What is wrong with a line the upgrade would pass over; empty when it reads well.
QString malformation(const QString& line, bool afterDatabase)
{
    // A database line is wrong only when no name can be read from it.
    if (line.startsWith(u'['))
        return databaseOf(line).isEmpty() ? Texts::tr("attesa una riga di database \"[Nome.MDB]\"")
                                          : QString();
    const auto table = CsvField(line, 1);
    const auto field = CsvField(line, 2);
    const auto type = CsvField(line, 3);
    const auto size = CsvField(line, 4);
    // CsvField gives no value when a field and its comma are missing; table and field must also be
    // non-empty, while type and size are checked below.
    if (!table || !field || !type || !size || table->isEmpty() || field->isEmpty())
        return Texts::tr("attesi quattro campi ciascuno seguito da una virgola, "
                         "\"tabella,campo,tipo,dimensione,\"");
    // The type must read as a whole number that fieldTypeFromCode knows.
    const auto code = IntValue(NumericValue(*type));
    if (!code || !fieldTypeFromCode(*code))
        return Texts::tr("atteso come terzo campo un codice di tipo (da 1 a 8, 10 o 12), "
                         "trovato \"%1\"")
            .arg(*type);
    if (!IntValue(NumericValue(*size)))
        return Texts::tr(
                   "atteso come quarto campo un numero intero (la dimensione), trovato \"%1\"")
            .arg(*size);
    // A field line is checked for form first, so a bad line before any database line reports its
    // form fault rather than its place.
    if (!afterDatabase)
        return Texts::tr("una riga di campo prima di ogni riga di database \"[Nome.MDB]\"");
    return QString();
}

} // namespace

QStringList MalformedSchemaLines(const QString& schemaFile)
{
    QStringList malformed;
    QFile file(schemaFile);
    // An unreadable file gives no lines, the same as a well-formed one; MissingFromStore reports
    // the read failure.
    if (!file.open(QIODevice::ReadOnly))
        return malformed;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool afterDatabase = false;
    // Blank lines are skipped but still counted, so each number matches the line in the file.
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty())
            continue;
        if (const QString wrong = malformation(line, afterDatabase); !wrong.isEmpty())
            malformed.append(Texts::tr("riga %1: %2: %3").arg(number).arg(wrong, line));
        // Once one good database line has been seen this stays true, even when a later database
        // line is bad.
        afterDatabase = afterDatabase || (line.startsWith(u'[') && !databaseOf(line).isEmpty());
    }
    return malformed;
}

QStringList MissingFromStore(Session& session, const QString& schemaFile)
{
    QStringList missing;
    QFile file(schemaFile);
    if (!file.open(QIODevice::ReadOnly))
        return {Texts::tr("%1 non si può leggere: %2").arg(schemaFile, file.errorString())};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString database;
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine();
        // The lambda reads number when it is called, so each line is reported with its own number.
        const auto where = [&](const QString& what) {
            missing.append(Texts::tr("riga %1: %2 non è stato creato").arg(number).arg(what));
        };
        try {
            if (line.startsWith(u'[')) {
                // A database that does not exist is still kept as the current one, so the field
                // lines after it are checked against it and reported too.
                database = databaseOf(line);
                if (database.isEmpty() || !session.databaseExists(database))
                    where(Texts::tr("il database di \"%1\"").arg(line.trimmed()));
                continue;
            }
            const auto table = CsvField(line, 1);
            const auto field = CsvField(line, 2);
            if (!table || !field || line.trimmed().isEmpty() || database.isEmpty())
                continue; // not a field line: the upgrade has nothing to do for it either
            const TableRef ref{database, *table};
            if (!session.tableExists(ref))
                where(Texts::tr("la tabella %1.%2").arg(database, *table));
            else if (!session.column(ref, *field))
                where(Texts::tr("il campo %1.%2.%3").arg(database, *table, *field));
        } catch (const StoreError& e) {
            where(QStringLiteral("\"%1\" (%2)").arg(line.trimmed(), e.message()));
        }
    }
    return missing;
}

} // namespace kestrin
