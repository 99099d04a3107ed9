#include "cli/UpgradeSchemaCommand.h"

#include "cli/SchemaReport.h"
#include "context/StoreConfigFile.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kestrin {

namespace {

// Where the Debian package installs the schema file of Kestrin's own store.
const QString PackagedSchema = QStringLiteral("/usr/share/kestrin/KESTRIN.DBT");

} // namespace

int RunUpgradeSchemaCommand(const QCommandLineParser& parser, const QString& workDir,
                            QTextStream& out, QTextStream& err)
{
    const bool named = parser.isSet(QStringLiteral("schema"));
    QString schema = named ? parser.value(QStringLiteral("schema")) : schemaFilePath(workDir);
    if (!named && !QFileInfo(schema).isFile() && QFileInfo(PackagedSchema).isFile()) {
        out << "The working folder has no " << QFileInfo(schema).fileName() << ": the one the "
            << "package installed is used, " << PackagedSchema << "\n";
        schema = PackagedSchema;
    }
    if (!QFileInfo(schema).isFile()) {
        err << "The schema file " << QDir::toNativeSeparators(schema)
            << " does not exist: nothing was created (the package installs it as " << PackagedSchema
            << "; copy it into the working folder, or name one with --schema)\n";
        return 1;
    }
    const QStringList malformed = MalformedSchemaLines(schema);
    for (const QString& line : malformed)
        err << QDir::toNativeSeparators(schema) << ", " << line << "\n";
    try {
        Session session(storeConfigFor(workDir));
        UpgradeSchema(session, schema);
        // What a malformed line would have made is missing for that reason, said above.
        QStringList missing = MissingFromStore(session, schema);
        missing.removeIf([&malformed](const QString& line) {
            const QString number = line.section(u':', 0, 0) + u':';
            return std::any_of(malformed.cbegin(), malformed.cend(),
                               [&number](const QString& m) { return m.startsWith(number); });
        });
        if (!missing.isEmpty()) {
            err << "The store in " << QDir::toNativeSeparators(workDir)
                << " could not be brought up to " << QDir::toNativeSeparators(schema) << " ("
                << missing.size() << " missing): " << missing.first() << "\n";
            return 1;
        }
        if (!malformed.isEmpty()) {
            err << malformed.size() << " lines of " << QDir::toNativeSeparators(schema)
                << " are malformed and were passed over; the rest is applied\n";
            return 1;
        }
        out << "Schema " << QDir::toNativeSeparators(schema) << " applied\n";
        return 0;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
