/*
 * Runs upgrade-schema: it picks the schema file, reports that file's malformed lines, applies the
 * rest to the working folder's store, then checks the store against the file. It returns 0 only
 * when the file exists, no line is malformed and nothing from the file is missing in the store.
 * Every other outcome, including a StoreError, prints to err and returns 1.
 */
#include "cli/UpgradeSchemaCommand.h"

#include "cli/SchemaReport.h"
#include "context/StoreConfigFile.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(UpgradeSchemaCommand)
};

// Where the Debian package installs the schema file of Kestrin's own store.
const QString PackagedSchema = QStringLiteral("/usr/share/kestrin/KESTRIN.DBT");

} // namespace

int RunUpgradeSchemaCommand(const QCommandLineParser& parser, const QString& workDir,
                            QTextStream& out, QTextStream& err)
{
    const bool named = parser.isSet(QStringLiteral("schema"));
    QString schema = named ? parser.value(QStringLiteral("schema")) : schemaFilePath(workDir);
    // The packaged file stands in only when no --schema was given and the working folder's own
    // file is absent. A --schema path that does not exist fails below instead.
    if (!named && !QFileInfo(schema).isFile() && QFileInfo(PackagedSchema).isFile()) {
        out << Texts::tr("La cartella di lavoro non ha %1: si usa quello installato dal pacchetto, "
                         "%2")
                   .arg(QFileInfo(schema).fileName(), PackagedSchema)
            << "\n";
        schema = PackagedSchema;
    }
    if (!QFileInfo(schema).isFile()) {
        err << Texts::tr(
                   "Il file dello schema %1 non esiste: nulla è stato creato (il pacchetto lo "
                   "installa come %2; copiarlo nella cartella di lavoro, o indicarne uno "
                   "con --schema)")
                   .arg(QDir::toNativeSeparators(schema), PackagedSchema)
            << "\n";
        return 1;
    }
    // Malformed lines are reported here but do not stop the run: the rest is still applied, and
    // the exit code becomes 1 at the end.
    const QStringList malformed = MalformedSchemaLines(schema);
    for (const QString& line : malformed)
        err << QDir::toNativeSeparators(schema) << ", " << line << "\n";
    try {
        Session session(storeConfigFor(workDir));
        UpgradeSchema(session, schema);
        // What a malformed line would have made is missing for that reason, said above.
        QStringList missing = MissingFromStore(session, schema);
        // Lines are matched on the text before the first colon plus the colon. For example, a
        // missing entry "12: ..." is dropped when a malformed line starts with "12:", because its
        // absence was already explained above.
        missing.removeIf([&malformed](const QString& line) {
            const QString number = line.section(u':', 0, 0) + u':';
            return std::any_of(malformed.cbegin(), malformed.cend(),
                               [&number](const QString& m) { return m.startsWith(number); });
        });
        if (!missing.isEmpty()) {
            // Only the first missing entry is shown, together with the count of all of them.
            err << Texts::tr("L'archivio in %1 non si è potuto portare al livello di %2 (%3 "
                             "mancanti): %4")
                       .arg(QDir::toNativeSeparators(workDir), QDir::toNativeSeparators(schema))
                       .arg(missing.size())
                       .arg(missing.first())
                << "\n";
            return 1;
        }
        if (!malformed.isEmpty()) {
            err << Texts::tr("%1 righe di %2 sono malformate e sono state saltate; il resto è "
                             "applicato")
                       .arg(malformed.size())
                       .arg(QDir::toNativeSeparators(schema))
                << "\n";
            return 1;
        }
        out << Texts::tr("Schema %1 applicato").arg(QDir::toNativeSeparators(schema)) << "\n";
        return 0;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace kestrin
