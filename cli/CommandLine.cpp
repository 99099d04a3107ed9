#include "cli/CommandLine.h"

#include "base/HarmlessText.h"
#include "books/ConfirmReservation.h"
#include "cli/BackupCommands.h"
#include "cli/CheckCommand.h"
#include "cli/FolderLock.h"
#include "cli/IntakeCommands.h"
#include "cli/LogCommand.h"
#include "cli/PrivateFiles.h"
#include "cli/QtWarnings.h"
#include "cli/ScheduleRun.h"
#include "cli/SchemaReport.h"
#include "cli/StoreGate.h"
#include "cli/StoreLock.h"
#include "cli/TerminalQuestions.h"
#include "cli/UpgradeSchemaCommand.h"
#include "cli/WebCommands.h"
#include "cli/WorkingFolder.h"
#include "context/KestrinIni.h"
#include "context/SettingsCheck.h"
#include "context/SettingsFile.h"
#include "context/StaffLanguage.h"
#include "context/StoreConfigFile.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/StoreMigration.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <functional>

namespace kestrin {

namespace {

using CommandRun = std::function<int(const QCommandLineParser&, const QString& workDir,
                                     QTextStream& out, QTextStream& err)>;

// What must be sound before a command starts.
enum class Needs
{
    Nothing,
    Store,        // "Kestrin.ini"
    BookingEngine // "Kestrin.ini" and "KestrinParam.txt"
};

struct Command
{
    QString name;
    QString summary;
    QList<QCommandLineOption> options;
    QStringList positional; // names of positional arguments
    Needs needs;
    // Commands that download (or change the store's shape) take the folder's download lock, so
    // that one Kestrin at a time talks to the booking engine for the hotel; the review and the
    // reading commands do not: the claims keep two reviews apart.
    bool locksFolder;
    CommandRun run;
};

const QString Program = QStringLiteral("kestrin");

QCommandLineOption workDirOption()
{
    return {QStringLiteral("workdir"),
            QStringLiteral("Working folder (default: KESTRIN_WORKDIR, else WorkDir of "
                           "/etc/kestrin/kestrin.conf, else the current folder)."),
            QStringLiteral("dir")};
}

QCommandLineOption helpOption()
{
    return {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
}

QCommandLineOption versionOption()
{
    return {{QStringLiteral("v"), QStringLiteral("version")},
            QStringLiteral("Show the program's version.")};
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
    StoreConfig source = storeConfigFor(workDir);
    source.backend = StoreConfig::Backend::Sqlite; // the working folder's files, whatever the ini
    StoreConfig target = source;
    target.backend = StoreConfig::Backend::Postgres;
    target.connection = parser.value(QStringLiteral("to"));
    if (target.connection.trimmed().isEmpty()) {
        err << "Usage: kestrin migrate --to CONNECTION [--workdir DIR]\n";
        return ExitUsage;
    }
    try {
        const QList<MigratedTable> tables = migrateStore(source, target);
        if (tables.isEmpty()) {
            err << "No databases in " << QDir::toNativeSeparators(workDir)
                << ": nothing to migrate\n";
            return 1;
        }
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

// Live availability at the booking engine changes at once: the operator confirms first.
int modifyInventory(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                    QTextStream& err)
{
    if (!parser.isSet(QStringLiteral("yes"))) {
        Settings settings;
        SettingsFile(workDir).load(settings);
        QTextStream in(stdin);
        TerminalQuestions terminal(in, out);
        const auto answer = terminal.askYesNo(
            QStringLiteral("Send the inventory change to %1? It changes the availability the "
                           "booking engine offers at once.")
                .arg(settings.ServiceUrl),
            QStringLiteral("modify-inventory"));
        if (answer != true) {
            err << "Nothing was sent (--yes sends without asking)\n";
            return 1;
        }
    }
    return RunModifyInventoryCommand(parser, workDir, out, err);
}

const QList<Command>& commands()
{
    static const QList<Command> list{
        {QStringLiteral("upgrade-schema"),
         QStringLiteral("Create the databases, tables and fields of the schema file that are "
                        "missing."),
         {QCommandLineOption(QStringLiteral("schema"),
                             QStringLiteral("Schema file (default: KESTRIN.DBT of the working "
                                            "folder)."),
                             QStringLiteral("file"))},
         {},
         Needs::Store,
         true,
         RunUpgradeSchemaCommand},
        {QStringLiteral("migrate"),
         QStringLiteral("Copy every database of the working folder into a PostgreSQL database "
                        "and check the row counts."),
         {QCommandLineOption(QStringLiteral("to"),
                             QStringLiteral("PostgreSQL connection (libpq string or URL)."),
                             QStringLiteral("connection"))},
         {},
         Needs::Store,
         true,
         migrate},
        {QStringLiteral("download"),
         QStringLiteral("Download the reservations of yesterday and today (or of --date and the "
                        "day before) and store them."),
         {QCommandLineOption(QStringLiteral("date"),
                             QStringLiteral("Download around this day instead of today."),
                             QStringLiteral("DD/MM/YYYY"))},
         {},
         Needs::BookingEngine,
         true,
         RunDownloadCommand},
        {QStringLiteral("intake"),
         QStringLiteral("Store the reservations of a kept answer file, as a download does."),
         {},
         {QStringLiteral("FILE")},
         Needs::Store,
         true,
         RunIntakeCommand},
        {QStringLiteral("review"),
         QStringLiteral("Review the new web reservations still waiting, on the terminal."),
         {},
         {},
         Needs::BookingEngine,
         false,
         RunReviewCommand},
        {QStringLiteral("run"),
         QStringLiteral("Run the download schedule until stopped (the service); new reservations "
                        "are reviewed on the terminal or left for the window (Run/NewReservations "
                        "of Kestrin.ini)."),
         {QCommandLineOption(QStringLiteral("now"), QStringLiteral("Download once at start too."))},
         {},
         Needs::BookingEngine,
         true,
         RunSchedule},
        {QStringLiteral("rooms"),
         QStringLiteral("Download the booking engine's room types; new ones are added unmapped."),
         {},
         {},
         Needs::BookingEngine,
         true,
         RunRoomsCommand},
        {QStringLiteral("view-inventory"),
         QStringLiteral("Send the inventory view request and print the answer."),
         {},
         {},
         Needs::BookingEngine,
         false,
         RunViewInventoryCommand},
        {QStringLiteral("modify-inventory"),
         QStringLiteral("Send the inventory modify request, after asking, and print the answer."),
         {QCommandLineOption(QStringLiteral("yes"), QStringLiteral("Send without asking."))},
         {},
         Needs::BookingEngine,
         false,
         modifyInventory},
        {QStringLiteral("print-archive"),
         QStringLiteral("Hand the reservation archive to the print program."),
         {},
         {},
         Needs::Store,
         false,
         RunPrintArchiveCommand},
        {QStringLiteral("pending"),
         QStringLiteral("List the confirmations the booking engine has not taken yet."),
         {},
         {},
         Needs::Store,
         false,
         listPendingConfirmations},
        {QStringLiteral("backup"),
         BackupCommandSummary(),
         {},
         {QStringLiteral("DEST")},
         Needs::Store,
         false,
         RunBackupCommand},
        {QStringLiteral("restore"),
         RestoreCommandSummary(),
         {},
         {QStringLiteral("FILE")},
         Needs::Nothing,
         false,
         RunRestoreCommand},
        {QStringLiteral("check"),
         CheckCommandSummary(),
         {},
         {},
         Needs::Store,
         false,
         RunCheckCommand},
        {QStringLiteral("log"),
         QStringLiteral("Print the activity log (downloads, registrations, cancellations, "
                        "errors)."),
         {QCommandLineOption(QStringLiteral("since"),
                             QStringLiteral("Only the entries from this day on."),
                             QStringLiteral("DD/MM/YYYY"))},
         {},
         Needs::Store,
         false,
         RunLogCommand},
    };
    return list;
}

const Command* findCommand(const QString& name)
{
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// The names of the options that take a value, of every command: their values are not commands.
QStringList optionsWithValues()
{
    QStringList names = workDirOption().names();
    for (const Command& command : commands()) {
        for (const QCommandLineOption& option : command.options) {
            if (!option.valueName().isEmpty())
                names += option.names();
        }
    }
    return names;
}

// Where the command word is: the first argument that is neither an option nor an option's
// value; -1 when there is none.
qsizetype commandIndex(const QStringList& arguments)
{
    const QStringList valued = optionsWithValues();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--")
            return i + 1 < arguments.size() ? i + 1 : -1;
        if (!argument.startsWith(u'-') || argument == u"-")
            return i;
        if (argument.contains(u'='))
            continue;
        QString name = argument;
        while (name.startsWith(u'-'))
            name.remove(0, 1);
        if (valued.contains(name))
            ++i;
    }
    return -1;
}

void printUsage(QTextStream& out)
{
    out << "Usage: kestrin [command] [--workdir DIR] [options]\n"
           "Without a command the main window opens. kestrin COMMAND --help tells what a "
           "command takes.\n\nCommands:\n";
    for (const Command& command : commands())
        out << "  " << command.name.leftJustified(18) << command.summary << "\n";
    out << "\nOptions:\n  --workdir DIR     Working folder (default: KESTRIN_WORKDIR, else WorkDir "
           "of\n                    /etc/kestrin/kestrin.conf, else the current folder).\n"
           "  -h, --help        Show this help.\n  -v, --version     Show the version.\n";
    out << "\nExit status:\n  0 done; 1 the work failed (download, intake: the answer was not "
           "stored whole);\n  2 wrong arguments or no such folder; 3 settings that cannot be used;"
           "\n  4 another Kestrin holds the folder; 5 the store is missing, empty or cannot be "
           "opened.\n";
}

void printCommandHelp(const Command& command, QTextStream& out)
{
    out << "Usage: kestrin " << command.name << " [--workdir DIR]";
    for (const QCommandLineOption& option : command.options)
        out << " [--" << option.names().first()
            << (option.valueName().isEmpty() ? QString() : u' ' + option.valueName()) << "]";
    for (const QString& name : command.positional)
        out << " " << name;
    out << "\n" << command.summary << "\n\nOptions:\n";
    QList<QCommandLineOption> options{workDirOption()};
    options += command.options;
    options += helpOption();
    for (const QCommandLineOption& option : options) {
        QString names;
        for (const QString& name : option.names())
            names += (names.isEmpty() ? QString() : QStringLiteral(", ")) +
                     (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        if (!option.valueName().isEmpty())
            names += u' ' + option.valueName();
        out << "  " << names.leftJustified(24) << option.description() << "\n";
    }
}

// Arguments without a command: --help, --version, or the window's --workdir.
int runWithoutCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions({workDirOption(), helpOption(), versionOption()});
    if (!parser.parse(QStringList{Program} + arguments)) {
        err << Program << ": " << parser.errorText() << " (kestrin --help lists the options)\n";
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printUsage(out);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << Program << " " << QCoreApplication::applicationVersion() << "\n";
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << Program << ": unknown command '" << parser.positionalArguments().first()
            << "' (kestrin --help lists the commands)\n";
        return ExitUsage;
    }
    err << Program << ": this build has no window; name a command (kestrin --help lists them)\n";
    return ExitUsage;
}

// Settings, lock and warnings before the command itself.
int runCommand(const Command& command, const QCommandLineParser& parser, const QString& workDir,
               QTextStream& out, QTextStream& err)
{
    // The staff's questions on the terminal and the settings' problems read in the staff's
    // language, and so are the lines of the download, the intake, the review and the service;
    // the other commands' own lines are still English.
    const KestrinIni ini = ReadKestrinIniInStaffLanguage(workDir);
    if (command.needs != Needs::Nothing) {
        const QStringList problems =
            SettingsProblems(workDir, ini, command.needs == Needs::BookingEngine);
        if (!problems.isEmpty()) {
            for (const QString& problem : problems)
                err << Program << " " << command.name << ": " << problem << "\n";
            return ExitSettings;
        }
        if (command.needs == Needs::BookingEngine) {
            Settings settings;
            SettingsFile(workDir).load(settings);
            const QStringList plain = PlainHttpAddresses(settings, ini);
            if (!plain.isEmpty())
                err << Program << " " << command.name << ": "
                    << QCoreApplication::translate(
                           "CommandLine", "attenzione: la password dell'account viaggia in chiaro "
                                          "verso %1 (usare https)")
                           .arg(plain.join(QStringLiteral(", ")))
                    << "\n";
            err.flush();
        }
    }
    if (command.needs == Needs::Store || command.locksFolder) {
        const StoreGate gate = CheckStoreBeforeUse(workDir, command.locksFolder);
        if (!gate.warning.isEmpty())
            err << Program << " " << command.name << ": warning: " << gate.warning << "\n";
        if (gate.status != 0) {
            err << Program << " " << command.name << ": " << gate.problem << "\n";
            return gate.status;
        }
    }
    // Every command holds the store lock shared: only a restore keeps it for itself (it takes
    // it exclusively on its own). A folder where the lock file cannot be made (read-only) cannot
    // be restored either: the command goes on without it.
    StoreLock store(workDir);
    const bool restores = command.name == QStringLiteral("restore");
    if (const auto held = restores ? std::nullopt : store.acquire(StoreLock::Mode::Shared);
        held && store.heldByAnother()) {
        err << Program << " " << command.name << ": " << *held << "\n";
        return ExitFolderInUse;
    }
    FolderLock lock(workDir);
    if (command.locksFolder) {
        if (const auto held = lock.acquire()) {
            err << Program << " " << command.name << ": " << *held << "\n";
            return lock.heldByAnother() ? ExitFolderInUse : 1;
        }
        for (const QString& warning : MakeWorkingFolderPrivate(workDir))
            err << Program << " " << command.name << ": warning: " << warning << "\n";
        err.flush();
    }
    return command.run(parser, workDir, out, err);
}

} // namespace

std::optional<WindowStart> windowStartFor(const QStringList& arguments)
{
    if (commandIndex(arguments) >= 0)
        return std::nullopt;
    QCommandLineParser parser;
    parser.addOption(workDirOption());
    if (!parser.parse(QStringList{Program} + arguments) || !parser.positionalArguments().isEmpty())
        return std::nullopt;
    return WindowStart{ChooseWorkingFolder(parser.value(QStringLiteral("workdir")))};
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    CatchDatabaseDriverWarnings();
    const qsizetype index = commandIndex(arguments);
    if (index < 0)
        return runWithoutCommand(arguments, out, err);
    QStringList rest = arguments;
    const QString name = rest.takeAt(index);
    if (name == u"help") {
        const Command* about = rest.isEmpty() ? nullptr : findCommand(rest.first());
        about ? printCommandHelp(*about, out) : printUsage(out);
        return 0;
    }
    const Command* command = findCommand(name);
    if (!command) {
        err << Program << ": unknown command '" << name
            << "' (kestrin --help lists the commands)\n";
        return ExitUsage;
    }
    QCommandLineParser parser;
    parser.addOptions({workDirOption(), helpOption()});
    parser.addOptions(command->options);
    for (const QString& positional : command->positional)
        parser.addPositionalArgument(positional, positional);
    if (!parser.parse(QStringList{Program + u' ' + name} + rest)) {
        err << Program << " " << name << ": " << parser.errorText() << " (kestrin " << name
            << " --help lists its options)\n";
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printCommandHelp(*command, out);
        return 0;
    }
    if (parser.positionalArguments().size() != command->positional.size()) {
        err << Program << " " << name << ": expects "
            << (command->positional.isEmpty() ? QStringLiteral("no arguments")
                                              : command->positional.join(u' '))
            << ", got '" << parser.positionalArguments().join(u' ') << "'\n";
        return ExitUsage;
    }
    const QString workDir = ChooseWorkingFolder(parser.value(QStringLiteral("workdir")));
    if (!QFileInfo(workDir).isDir()) {
        err << Program << " " << name << ": the working folder "
            << QDir::toNativeSeparators(workDir) << " does not exist\n";
        return ExitUsage;
    }
    return runCommand(*command, parser, workDir, out, err);
}

} // namespace kestrin
