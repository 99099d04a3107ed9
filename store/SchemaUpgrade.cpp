#include "store/SchemaUpgrade.h"

#include "base/CsvField.h"
#include "base/NumericValue.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <optional>

namespace kestrin {

namespace {

// "[Kestrin.MDB]" names the database "Kestrin": the text between "[" and the four characters
// (the extension) before the first "]".
std::optional<QString> databaseName(const QString& line)
{
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    const qsizetype length = close - 1 - 4;
    if (length <= 0)
        return std::nullopt;
    return line.mid(1, length);
}

struct FieldLine
{
    QString table;
    Column column;
};

std::optional<FieldLine> fieldLine(const QString& line)
{
    const auto table = CsvField(line, 1);
    const auto field = CsvField(line, 2);
    const auto type = CsvField(line, 3);
    const auto size = CsvField(line, 4);
    if (!table || !field || !type || !size || table->isEmpty() || field->isEmpty())
        return std::nullopt;
    // A type code or size beyond the range of a whole number makes the line have no effect.
    const auto typeCode = IntValue(NumericValue(*type));
    const auto width = IntValue(NumericValue(*size));
    if (!typeCode || !width)
        return std::nullopt;
    const auto fieldType = fieldTypeFromCode(*typeCode);
    if (!fieldType)
        return std::nullopt;
    return FieldLine{*table, Column{*field, *fieldType, *width}};
}

void applyFieldLine(Session& session, const QString& database, const FieldLine& line)
{
    const TableRef table{database, line.table};
    if (!session.tableExists(table)) {
        session.createTable(table, line.column);
        return;
    }
    if (!session.column(table, line.column.name))
        session.addColumn(table, line.column);
}

} // namespace

QString schemaFilePath(const QString& workDir)
{
    const QDir dir(workDir);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(QStringLiteral("KESTRIN.DBT"), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(QStringLiteral("KESTRIN.DBT"));
}

void UpgradeSchema(Session& session, const QString& schemaFile)
{
    QFile file(schemaFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // One unit of work for the whole file, a nested step for each line: a line that fails is
    // undone alone, and the store syncs once instead of once a line.
    Transaction unit(session);
    std::optional<QString> database;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        try {
            Transaction step(session);
            if (line.startsWith(u'[')) {
                database = databaseName(line);
                if (database && !session.databaseExists(*database))
                    session.createDatabase(*database);
            } else if (const auto field = fieldLine(line); database && field) {
                applyFieldLine(session, *database, *field);
            }
            step.commit();
        } catch (const StoreError&) {
            // A line that cannot be carried out has no effect; the next one is tried.
            if (line.startsWith(u'['))
                database.reset();
            if (!session.inTransaction())
                throw; // the whole unit was undone (another workstation's lock)
        }
    }
    unit.commit();
}

} // namespace kestrin
