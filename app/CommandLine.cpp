/*
 * Runs one windowless kestrin command. A static table pairs each command name with its summary,
 * options, positional argument names and handler. runCommandLine looks the first argument up in
 * that table and builds a QCommandLineParser from the entry plus a shared --workdir option. It
 * checks the arguments and the folder, then calls the handler with the parsed options, the working
 * folder and the two streams. The handlers here and runCommandLine return 0 on success, 1 when the
 * work fails and 2 for a usage problem.
 */
#include "app/CommandLine.h"

#include "app/LogCommand.h"
#include "app/StoreConfigFile.h"
#include "intake/IntakeCommands.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/StoreMigration.h"
#include "web/ConfirmReservation.h"
#include "web/HarmlessText.h"
#include "web/WebCommands.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <functional>

namespace kestrin {

namespace {

// One row of the command table. run receives the parsed arguments, the already checked working
// folder and the output and error streams, and returns the exit code.
struct Command
{
    QString name;
    QString summary;
    QList<QCommandLineOption> options;
    QStringList positional; // names of positional arguments
    std::function<int(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                      QTextStream& err)>
        run;
};

int upgradeSchema(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                  QTextStream& err)
{
    // Without --schema, the default schema file of the working folder is used.
    const QString schema = parser.isSet(QStringLiteral("schema"))
                               ? parser.value(QStringLiteral("schema"))
                               : schemaFilePath(workDir);
    // A missing schema file is not an error: the command exits 0 and changes nothing.
    if (!QFileInfo::exists(schema)) {
        out << "No schema file " << QDir::toNativeSeparators(schema) << ": nothing to do\n";
        return 0;
    }
    try {
        Session session(storeConfigFor(workDir));
        UpgradeSchema(session, schema);
        out << "Schema " << QDir::toNativeSeparators(schema) << " applied\n";
        return 0;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

int listPendingConfirmations(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                             QTextStream& err)
{
    try {
        Session session(storeConfigFor(workDir));
        const QList<PendingConfirmation> pending = ListPendingConfirmations(session);
        if (pending.isEmpty()) {
            out << "No confirmation is pending\n";
            return 0;
        }
        out << "NPren\tfirst tried\tlast tried\tattempts\tlast error\n";
        // NPren and the error text come from outside, so they pass through HarmlessText.
        // simplified folds a multi-line error into one line, so each confirmation stays on one
        // tab-separated row.
        for (const PendingConfirmation& p : pending)
            out << HarmlessText(p.NPren) << '\t' << p.firstTried << '\t' << p.lastTried << '\t'
                << p.attempts << '\t' << HarmlessText(p.lastError.simplified()) << '\n';
        return 0;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

int migrate(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
            QTextStream& err)
{
    // The target starts as a copy of the source and keeps every other setting; only the backend
    // and the connection are changed.
    StoreConfig source = storeConfigFor(workDir);
    source.backend = StoreConfig::Backend::Sqlite; // the working folder's files, whatever the ini
    StoreConfig target = source;
    target.backend = StoreConfig::Backend::Postgres;
    target.connection = parser.value(QStringLiteral("to"));
    // A missing or blank --to is a usage error (exit 2), found before any store is opened.
    if (target.connection.trimmed().isEmpty()) {
        err << "Usage: kestrin migrate --to CONNECTION [--workdir DIR]\n";
        return 2;
    }
    try {
        const QList<MigratedTable> tables = migrateStore(source, target);
        // An empty result means the working folder held no database to copy, and this counts as a
        // failure (exit 1).
        if (tables.isEmpty()) {
            err << "No databases in " << QDir::toNativeSeparators(workDir)
                << ": nothing to migrate\n";
            return 1;
        }
        // The total sums the server-side counts in a qint64.
        qint64 rows = 0;
        for (const MigratedTable& table : tables) {
            out << table.database << "." << table.table << ": " << table.sourceRows << " rows, "
                << table.targetRows << " on the server\n";
            rows += table.targetRows;
        }
        out << tables.size() << " tables and " << rows << " rows migrated; the counts agree\n";
        return 0;
    } catch (const StoreError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

const QList<Command>& commands()
{
    // The list is built once on the first call and kept for the life of the program, so the
    // pointers that findCommand returns stay valid. The order here is the order printUsage lists.
    static const QList<Command> list{
        {QStringLiteral("upgrade-schema"),
         QStringLiteral("Create the databases, tables and fields of the schema file that are "
                        "missing."),
         {QCommandLineOption(QStringLiteral("schema"),
                             QStringLiteral("Schema file (default: KESTRIN.DBT of the working "
                                            "folder)."),
                             QStringLiteral("file"))},
         {},
         upgradeSchema},
        {QStringLiteral("migrate"),
         QStringLiteral("Copy every database of the working folder into a PostgreSQL database "
                        "and check the row counts."),
         {QCommandLineOption(QStringLiteral("to"),
                             QStringLiteral("PostgreSQL connection (libpq string or URL)."),
                             QStringLiteral("connection"))},
         {},
         migrate},
        {QStringLiteral("download"),
         QStringLiteral("Download the reservations of yesterday and today (or of --date and the "
                        "day before) and store them."),
         {QCommandLineOption(QStringLiteral("date"),
                             QStringLiteral("Download around this day instead of today."),
                             QStringLiteral("DD/MM/YYYY"))},
         {},
         RunDownloadCommand},
        {QStringLiteral("intake"),
         QStringLiteral("Store the reservations of a kept answer file, as a download does."),
         {},
         {QStringLiteral("FILE")},
         RunIntakeCommand},
        {QStringLiteral("review"),
         QStringLiteral("Review the new web reservations still waiting, on the terminal."),
         {},
         {},
         RunReviewCommand},
        {QStringLiteral("run"),
         QStringLiteral("Run the download schedule and the review on the terminal until stopped."),
         {QCommandLineOption(QStringLiteral("now"), QStringLiteral("Download once at start too."))},
         {},
         RunScheduleCommand},
        {QStringLiteral("rooms"),
         QStringLiteral("Download the booking engine's room types; new ones are added unmapped."),
         {},
         {},
         RunRoomsCommand},
        {QStringLiteral("view-inventory"),
         QStringLiteral("Send the inventory view request and print the answer."),
         {},
         {},
         RunViewInventoryCommand},
        {QStringLiteral("modify-inventory"),
         QStringLiteral("Send the inventory modify request and print the answer."),
         {},
         {},
         RunModifyInventoryCommand},
        {QStringLiteral("print-archive"),
         QStringLiteral("Hand the reservation archive to the print program."),
         {},
         {},
         RunPrintArchiveCommand},
        {QStringLiteral("pending"),
         QStringLiteral("List the confirmations the booking engine has not taken yet."),
         {},
         {},
         listPendingConfirmations},
        {QStringLiteral("log"),
         QStringLiteral("Print the activity log (downloads, registrations, cancellations, "
                        "errors)."),
         {QCommandLineOption(QStringLiteral("since"),
                             QStringLiteral("Only the entries from this day on."),
                             QStringLiteral("DD/MM/YYYY"))},
         {},
         RunLogCommand},
    };
    return list;
}

const Command* findCommand(const QString& name)
{
    // Matches the exact, case-sensitive name, and the first entry with that name wins.
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

void printUsage(QTextStream& out)
{
    out << "Usage: kestrin [command] [--workdir DIR] [options]\n"
           "Without a command the main window opens.\n\nCommands:\n";
    // leftJustified pads each name to 18 characters without cutting longer ones, so the summaries
    // line up only for shorter names.
    for (const Command& command : commands())
        out << "  " << command.name.leftJustified(18) << command.summary << "\n";
}

} // namespace

bool isCommand(const QStringList& arguments)
{
    // Only the first argument decides. Any word, even an unknown one or "help", takes the command
    // path. An argument list that starts with an option, such as "--workdir DIR", opens the
    // window.
    return !arguments.isEmpty() && !arguments.first().startsWith(u'-');
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty() || arguments.first() == u"help" || arguments.first() == u"--help" ||
        arguments.first() == u"-h") {
        printUsage(out);
        // No arguments at all prints the usage and exits 1, while an explicit help request exits
        // 0.
        return arguments.isEmpty() ? 1 : 0;
    }
    const Command* command = findCommand(arguments.first());
    if (!command) {
        err << "Unknown command: " << arguments.first() << "\n";
        printUsage(err);
        return 2;
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(command->summary);
    // --workdir is offered by every command and defaults to the current folder.
    parser.addOption(QCommandLineOption(QStringLiteral("workdir"),
                                        QStringLiteral("Working folder (default: current)."),
                                        QStringLiteral("dir"), QStringLiteral(".")));
    parser.addOptions(command->options);
    for (const QString& name : command->positional)
        parser.addPositionalArgument(name, name);
    // QCommandLineParser treats the first element as the program name and skips it, so the command
    // word is replaced by "kestrin <command>" and is not parsed as a positional argument.
    QStringList withProgram = arguments;
    withProgram.replace(0, QStringLiteral("kestrin ") + command->name);
    if (!parser.parse(withProgram)) {
        err << parser.errorText() << "\n";
        return 2;
    }
    // The count must match exactly: extra or missing positionals print the usage line and exit 2,
    // and a command that takes none rejects any stray word.
    if (parser.positionalArguments().size() != command->positional.size()) {
        err << "Usage: kestrin " << command->name;
        for (const QString& name : command->positional)
            err << " " << name;
        err << " [--workdir DIR]\n";
        return 2;
    }
    const QString workDir = parser.value(QStringLiteral("workdir"));
    // The folder must exist before any handler runs, so every handler receives an existing
    // directory.
    if (!QFileInfo(workDir).isDir()) {
        err << "The working folder " << QDir::toNativeSeparators(workDir) << " does not exist\n";
        return 2;
    }
    return command->run(parser, workDir, out, err);
}

} // namespace kestrin
