/*
 * Parses the kestrin command line and sends it to one command from a fixed table. runCommandLine
 * first switches to the staff's language, then finds the command word by skipping options and
 * their values. It parses that command's own options and positional arguments and checks that the
 * working folder exists. runCommand then applies the command's needs in order: the AlpineBits
 * refusal, the settings problems, the store gate, the shared store lock and the folder lock. Only
 * then does it call the command's run function. Without a command word, only --help, --version or
 * an error remain.
 */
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
#include "context/VelmoraOnly.h"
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

struct Texts
{
    // Gives tr() the CommandLine context, the same context the QT_TRANSLATE_NOOP marks below use,
    // so one catalogue serves both.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The texts of the command table, translated when they are printed: the table is made before
// the staff's language is known.
QString translated(const char* text)
{
    // The text is the untranslated key; it is looked up at print time, once the staff's language
    // is loaded.
    return QCoreApplication::translate("CommandLine", text);
}

QString translated(const QString& text)
{
    // Option descriptions are held as QString, so they go back to UTF-8 to be looked up under the
    // same key.
    return translated(text.toUtf8().constData());
}

using CommandRun = std::function<int(const QCommandLineParser&, const QString& workDir,
                                     QTextStream& out, QTextStream& err)>;

// What must be sound before a command starts.
enum class Needs
{
    Nothing,
    Store,        // "Kestrin.ini"
    BookingEngine // "Kestrin.ini" and "KestrinParam.txt"
};

// One row of the command table: what the help shows, what the parser accepts, what runCommand
// checks, and the function it then calls.
struct Command
{
    QString name;
    const char* summary; // QT_TRANSLATE_NOOP("CommandLine", ...)
    QList<QCommandLineOption> options;
    QStringList positional; // names of positional arguments
    Needs needs;
    // Commands that download (or change the store's shape) take the folder's download lock, so
    // that one Kestrin at a time talks to the booking engine for the hotel; the review and the
    // reading commands do not: the claims keep two reviews apart.
    bool locksFolder;
    CommandRun run;
    // A request only Velmora's form offers: refused under AlpineBits before anything else.
    std::optional<VelmoraOnlyRequest> velmoraOnly = std::nullopt;
};

const QString Program = QStringLiteral("kestrin");

QCommandLineOption workDirOption()
{
    // The value name makes the parser expect a value after --workdir, and optionsWithValues counts
    // it among the options that take one.
    return {QStringLiteral("workdir"),
            QString::fromUtf8(QT_TRANSLATE_NOOP(
                "CommandLine", "Cartella di lavoro (predefinita: KESTRIN_WORKDIR, altrimenti "
                               "WorkDir di /etc/kestrin/kestrin.conf, altrimenti la cartella "
                               "corrente).")),
            QStringLiteral("dir")};
}

QCommandLineOption helpOption()
{
    return {{QStringLiteral("h"), QStringLiteral("help")},
            QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Mostra questo aiuto."))};
}

QCommandLineOption versionOption()
{
    return {
        {QStringLiteral("v"), QStringLiteral("version")},
        QString::fromUtf8(QT_TRANSLATE_NOOP("CommandLine", "Mostra la versione del programma."))};
}

// Prints the pending confirmations as tab-separated lines under a header. An empty list prints a
// single line and still exits 0.
int listPendingConfirmations(const QCommandLineParser&, const QString& workDir, QTextStream& out,
                             QTextStream& err)
{
    try {
        Session session(storeConfigFor(workDir));
        const QList<PendingConfirmation> pending = ListPendingConfirmations(session);
        if (pending.isEmpty()) {
            out << Texts::tr("Nessuna conferma in sospeso") << "\n";
            return 0;
        }
        out << Texts::tr("NPren\tprimo tentativo\tultimo tentativo\ttentativi\tultimo errore")
            << "\n";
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
    // Whatever backend the ini names, the source is the SQLite files of the working folder, and
    // the target is the same config pointed at the server.
    source.backend = StoreConfig::Backend::Sqlite; // the working folder's files, whatever the ini
    StoreConfig target = source;
    target.backend = StoreConfig::Backend::Postgres;
    target.connection = parser.value(QStringLiteral("to"));
    // A missing or blank --to is a usage error, found before anything is opened.
    if (target.connection.trimmed().isEmpty()) {
        err << Texts::tr("Uso: kestrin migrate --to CONNECTION [--workdir DIR]") << "\n";
        return ExitUsage;
    }
    try {
        const QList<MigratedTable> tables = migrateStore(source, target);
        // No tables means the folder had no database, and that counts as a failure rather than an
        // empty success.
        if (tables.isEmpty()) {
            err << Texts::tr("Nessun database in %1: niente da migrare")
                       .arg(QDir::toNativeSeparators(workDir))
                << "\n";
            return 1;
        }
        qint64 rows = 0;
        for (const MigratedTable& table : tables) {
            out << Texts::tr("%1.%2: %3 righe, %4 sul server")
                       .arg(table.database, table.table)
                       .arg(table.sourceRows)
                       .arg(table.targetRows)
                << "\n";
            // The total adds the row counts found on the server, table by table.
            rows += table.targetRows;
        }
        out << Texts::tr("%1 tabelle e %2 righe migrate; i conteggi coincidono")
                   .arg(tables.size())
                   .arg(rows)
            << "\n";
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
    // Without --yes the staff are asked on the terminal. Anything but a yes stops the command with
    // status 1 and sends nothing.
    if (!parser.isSet(QStringLiteral("yes"))) {
        Settings settings;
        // The settings are read here only to name the service address in the question.
        SettingsFile(workDir).load(settings);
        QTextStream in(stdin);
        TerminalQuestions terminal(in, out);
        const auto answer = terminal.askYesNo(
            Texts::tr("Inviare la modifica dell'inventario a %1? Cambia subito la disponibilità "
                      "offerta dal motore di prenotazione.")
                .arg(settings.ServiceUrl),
            QStringLiteral("modify-inventory"));
        if (answer != true) {
            err << Texts::tr("Nulla è stato inviato (--yes invia senza chiedere)") << "\n";
            return 1;
        }
    }
    return RunModifyInventoryCommand(parser, workDir, out, err);
}

const QList<Command>& commands()
{
    // A function-local static, built once on first use and possibly before the language is chosen.
    // That is why summaries are kept as untranslated keys and translated only when printed.
    static const QList<Command> list{
        {QStringLiteral("upgrade-schema"),
         QT_TRANSLATE_NOOP("CommandLine", "Crea i database, le tabelle e i campi del file dello "
                                          "schema che mancano."),
         {QCommandLineOption(QStringLiteral("schema"),
                             QString::fromUtf8(QT_TRANSLATE_NOOP(
                                 "CommandLine", "File dello schema (predefinito: KESTRIN.DBT "
                                                "della cartella di lavoro).")),
                             QStringLiteral("file"))},
         {},
         Needs::Store,
         true,
         RunUpgradeSchemaCommand},
        {QStringLiteral("migrate"),
         QT_TRANSLATE_NOOP("CommandLine", "Copia ogni database della cartella di lavoro in un "
                                          "database PostgreSQL e confronta il numero delle "
                                          "righe."),
         {QCommandLineOption(QStringLiteral("to"),
                             QString::fromUtf8(QT_TRANSLATE_NOOP(
                                 "CommandLine", "Connessione PostgreSQL (testo di libpq o URL).")),
                             QStringLiteral("connection"))},
         {},
         Needs::Store,
         true,
         migrate},
        {QStringLiteral("download"),
         QT_TRANSLATE_NOOP("CommandLine", "Scarica le prenotazioni di ieri e di oggi (o di "
                                          "--date e del giorno prima) e le salva nell'archivio."),
         {QCommandLineOption(QStringLiteral("date"),
                             QString::fromUtf8(QT_TRANSLATE_NOOP(
                                 "CommandLine", "Scarica attorno a questo giorno invece che a "
                                                "oggi.")),
                             QStringLiteral("DD/MM/YYYY"))},
         {},
         Needs::BookingEngine,
         true,
         RunDownloadCommand},
        {QStringLiteral("intake"),
         QT_TRANSLATE_NOOP("CommandLine", "Salva nell'archivio le prenotazioni di un file di "
                                          "risposta conservato, come fa uno scaricamento."),
         {},
         {QStringLiteral("FILE")},
         Needs::Store,
         true,
         RunIntakeCommand},
        {QStringLiteral("review"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "Rivede al terminale le nuove prenotazioni web ancora in attesa."),
         {},
         {},
         Needs::BookingEngine,
         false,
         RunReviewCommand},
        {QStringLiteral("run"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "Esegue gli scaricamenti in orario fino all'arresto (il servizio); le "
                           "nuove prenotazioni si rivedono al terminale o restano per la finestra "
                           "(Run/NewReservations di Kestrin.ini)."),
         {QCommandLineOption(QStringLiteral("now"),
                             QString::fromUtf8(QT_TRANSLATE_NOOP(
                                 "CommandLine", "Scarica una volta anche all'avvio.")))},
         {},
         Needs::BookingEngine,
         true,
         RunSchedule},
        {QStringLiteral("rooms"),
         QT_TRANSLATE_NOOP("CommandLine", "Scarica i tipi di camera del motore di prenotazione; "
                                          "i nuovi si aggiungono senza abbinamento."),
         {},
         {},
         Needs::BookingEngine,
         true,
         RunRoomsCommand,
         VelmoraOnlyRequest::RoomList},
        {QStringLiteral("view-inventory"),
         QT_TRANSLATE_NOOP("CommandLine", "Invia la richiesta di lettura dell'inventario e "
                                          "stampa la risposta."),
         {},
         {},
         Needs::BookingEngine,
         false,
         RunViewInventoryCommand,
         VelmoraOnlyRequest::Inventory},
        {QStringLiteral("modify-inventory"),
         QT_TRANSLATE_NOOP("CommandLine", "Invia la richiesta di modifica dell'inventario, dopo "
                                          "averlo chiesto, e stampa la risposta."),
         {QCommandLineOption(QStringLiteral("yes"), QString::fromUtf8(QT_TRANSLATE_NOOP(
                                                        "CommandLine", "Invia senza chiedere.")))},
         {},
         Needs::BookingEngine,
         false,
         modifyInventory,
         VelmoraOnlyRequest::Inventory},
        {QStringLiteral("print-archive"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "Passa l'archivio delle prenotazioni al programma di stampa."),
         {},
         {},
         Needs::Store,
         false,
         RunPrintArchiveCommand},
        {QStringLiteral("pending"),
         QT_TRANSLATE_NOOP("CommandLine", "Elenca le conferme che il motore di prenotazione non "
                                          "ha ancora accettato."),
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
         QT_TRANSLATE_NOOP("CommandLine", "Stampa il registro attività (scaricamenti, "
                                          "registrazioni, cancellazioni, errori)."),
         {QCommandLineOption(QStringLiteral("since"),
                             QString::fromUtf8(QT_TRANSLATE_NOOP(
                                 "CommandLine", "Solo le voci da questo giorno in poi.")),
                             QStringLiteral("DD/MM/YYYY"))},
         {},
         Needs::Store,
         false,
         RunLogCommand},
    };
    // The reference stays valid for the whole run, so findCommand can hand out pointers into the
    // list.
    return list;
}

const Command* findCommand(const QString& name)
{
    // A search by exact name. The names in the table are all different, so the first match is the
    // only one; "help" is not in the table.
    for (const Command& command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// The names of the options that take a value, of every command: their values are not commands.
QStringList optionsWithValues()
{
    // Starts with --workdir, which every command and the window accept.
    QStringList names = workDirOption().names();
    for (const Command& command : commands()) {
        for (const QCommandLineOption& option : command.options) {
            // Only options with a value name take a value. Flags such as --yes and --now are left
            // out, so the word after them can still be the command.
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
    // Example: for "--workdir DIR check", index 0 is --workdir, a name that takes a value, so DIR
    // at index 1 is skipped. "check" at index 2 is then the command word.
    const QStringList valued = optionsWithValues();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After --, the next argument is the command word whatever it looks like; with nothing
        // after the --, there is no command.
        if (argument == u"--")
            return i + 1 < arguments.size() ? i + 1 : -1;
        // A lone - counts as an argument, not an option.
        if (!argument.startsWith(u'-') || argument == u"-")
            return i;
        // An option written as --workdir=DIR carries its value inside, so the next argument is not
        // skipped.
        if (argument.contains(u'='))
            continue;
        QString name = argument;
        // Leading dashes are stripped so that -x and --x both match the name x.
        while (name.startsWith(u'-'))
            name.remove(0, 1);
        // The option's value is skipped, so a folder named like a command is not taken for one.
        if (valued.contains(name))
            ++i;
    }
    // Only options, and the values of options that take one, were found.
    return -1;
}

void printOption(const QCommandLineOption& option, QTextStream& out)
{
    QString names;
    for (const QString& name : option.names())
        names += (names.isEmpty() ? QString() : QStringLiteral(", ")) +
                 (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    if (!option.valueName().isEmpty())
        names += u' ' + option.valueName();
    // Names are padded to 24 characters so the descriptions line up; a longer name pushes its own
    // description to the right instead of being cut.
    out << "  " << names.leftJustified(24) << translated(option.description()) << "\n";
}

void printUsage(QTextStream& out)
{
    out << Texts::tr("Uso: kestrin [comando] [--workdir DIR] [opzioni]\nSenza comando si apre la "
                     "finestra principale. kestrin COMANDO --help dice che cosa accetta un "
                     "comando.\n\nComandi:")
        << "\n";
    for (const Command& command : commands())
        out << "  " << command.name.leftJustified(18) << translated(command.summary) << "\n";
    out << "\n" << Texts::tr("Opzioni:") << "\n";
    // The general usage lists only the options that hold with or without a command.
    for (const QCommandLineOption& option : {workDirOption(), helpOption(), versionOption()})
        printOption(option, out);
    out << "\n"
        << Texts::tr("Stato di uscita:\n  0 fatto; 1 il lavoro non è riuscito (download, intake: "
                     "la risposta non è stata salvata per intero);\n  2 argomenti sbagliati o "
                     "cartella inesistente; 3 impostazioni inutilizzabili o comando\n  che il "
                     "protocollo scelto non offre; 4 un altro Kestrin detiene la cartella;\n  5 "
                     "l'archivio manca, è vuoto o non si può aprire.")
        << "\n";
}

void printCommandHelp(const Command& command, QTextStream& out)
{
    // The usage line lists each option's first name with its value name in brackets, then the
    // positional names. Example: kestrin intake [--workdir DIR] FILE.
    QString usage = QStringLiteral("kestrin ") + command.name + QStringLiteral(" [--workdir DIR]");
    for (const QCommandLineOption& option : command.options)
        usage += QStringLiteral(" [--") + option.names().first() +
                 (option.valueName().isEmpty() ? QString() : u' ' + option.valueName()) + u']';
    for (const QString& name : command.positional)
        usage += u' ' + name;
    out << Texts::tr("Uso: %1").arg(usage) << "\n"
        << translated(command.summary) << "\n\n"
        << Texts::tr("Opzioni:") << "\n";
    // --workdir comes first and --help last, around the command's own options.
    QList<QCommandLineOption> options{workDirOption()};
    options += command.options;
    options += helpOption();
    for (const QCommandLineOption& option : options)
        printOption(option, out);
}

// Arguments without a command: --help, --version, or the window's --workdir.
int runWithoutCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.addOptions({workDirOption(), helpOption(), versionOption()});
    // QCommandLineParser treats the first element as the program name and ignores it, so the name
    // is put in front.
    if (!parser.parse(QStringList{Program} + arguments)) {
        err << Program << ": "
            << Texts::tr("%1 (kestrin --help elenca le opzioni)").arg(parser.errorText()) << "\n";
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
    // Any positional word left at this point is reported as an unknown command.
    if (!parser.positionalArguments().isEmpty()) {
        err << Program << ": "
            << Texts::tr("comando sconosciuto '%1' (kestrin --help elenca i comandi)")
                   .arg(parser.positionalArguments().first())
            << "\n";
        return ExitUsage;
    }
    // With neither help nor version asked for, this build opens no window, so even a bare kestrin
    // exits with the usage status.
    err << Program << ": "
        << Texts::tr("questa versione non ha la finestra; indicare un comando (kestrin --help li "
                     "elenca)")
        << "\n";
    return ExitUsage;
}

// Settings, lock and warnings before the command itself.
int runCommand(const Command& command, const QCommandLineParser& parser, const QString& workDir,
               QTextStream& out, QTextStream& err)
{
    // Read again in the staff's language, since the settings' problems are written while it is
    // read.
    const KestrinIni ini = ReadKestrinIniInStaffLanguage(workDir);
    // Asking the staff, locking or checking the rest would be in vain: the protocol has no such
    // request.
    if (command.velmoraOnly) {
        // Checked before settings and locks, with the ini read in the staff's language, so a
        // refused request touches nothing.
        if (const auto refusal = NotOfferedOverAlpineBits(ini, *command.velmoraOnly)) {
            err << Program << " " << command.name << ": " << *refusal << "\n";
            return ExitSettings;
        }
    }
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
            // Plain http addresses only produce a warning; the command still runs.
            const QStringList plain = PlainHttpAddresses(settings, ini);
            if (!plain.isEmpty())
                err << Program << " " << command.name << ": "
                    << Texts::tr("attenzione: la password dell'account viaggia in chiaro verso "
                                 "%1 (usare https)")
                           .arg(plain.join(QStringLiteral(", ")))
                    << "\n";
            // Flushed so the warnings reach the terminal before anything the command itself prints
            // or asks.
            err.flush();
        }
    }
    if (command.needs == Needs::Store || command.locksFolder) {
        // The gate runs for commands that need the store or lock the folder. Its warning is
        // printed first; a nonzero status then ends the run with that status.
        const StoreGate gate = CheckStoreBeforeUse(workDir, command.locksFolder);
        if (!gate.warning.isEmpty())
            err << Program << " " << command.name << ": "
                << Texts::tr("attenzione: %1").arg(gate.warning) << "\n";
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
    // The restore command skips the shared lock. For any other command, a message from acquire
    // stops the run only when another process holds the lock, so a lock file that cannot be made
    // does not stop the command.
    if (const auto held = restores ? std::nullopt : store.acquire(StoreLock::Mode::Shared);
        held && store.heldByAnother()) {
        err << Program << " " << command.name << ": " << *held << "\n";
        return ExitFolderInUse;
    }
    FolderLock lock(workDir);
    if (command.locksFolder) {
        if (const auto held = lock.acquire()) {
            err << Program << " " << command.name << ": " << *held << "\n";
            // A lock held by another Kestrin gives the folder-in-use status; any other failure to
            // lock gives 1.
            return lock.heldByAnother() ? ExitFolderInUse : 1;
        }
        // The folder's files are made private only once the folder lock is held. Anything that
        // could not be changed is printed as a warning, and the command goes on.
        for (const QString& warning : MakeWorkingFolderPrivate(workDir))
            err << Program << " " << command.name << ": "
                << Texts::tr("attenzione: %1").arg(warning) << "\n";
        err.flush();
    }
    // Both lock objects stay in scope until run returns.
    return command.run(parser, workDir, out, err);
}

// Every line of the run, the help and the argument errors included, in the language of the
// working folder the arguments name (or the default one); the system's when there is none.
void speakTheStaffsLanguage(const QStringList& arguments)
{
    QString named;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Words after -- are not options, so a --workdir there is ignored.
        if (arguments[i] == u"--")
            break;
        // The last --workdir given wins; a --workdir at the very end, with no value, names
        // nothing.
        if (arguments[i] == u"--workdir" && i + 1 < arguments.size())
            named = arguments[i + 1];
        else if (arguments[i].startsWith(u"--workdir="))
            named = arguments[i].mid(10);
    }
    // The ini is read here only to choose the language; the value returned is not kept.
    ReadKestrinIniInStaffLanguage(ChooseWorkingFolder(named));
}

} // namespace

std::optional<WindowStart> windowStartFor(const QStringList& arguments)
{
    // Any command word means the window is not wanted.
    if (commandIndex(arguments) >= 0)
        return std::nullopt;
    QCommandLineParser parser;
    parser.addOption(workDirOption());
    // Only --workdir is accepted here. --help, --version or a stray word make the parse fail, so
    // these arguments give no window start.
    if (!parser.parse(QStringList{Program} + arguments) || !parser.positionalArguments().isEmpty())
        return std::nullopt;
    return WindowStart{ChooseWorkingFolder(parser.value(QStringLiteral("workdir")))};
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Driver warnings are caught before any command can open a database.
    CatchDatabaseDriverWarnings();
    // The language is chosen first, so even argument errors are printed in it.
    speakTheStaffsLanguage(arguments);
    const qsizetype index = commandIndex(arguments);
    if (index < 0)
        return runWithoutCommand(arguments, out, err);
    QStringList rest = arguments;
    const QString name = rest.takeAt(index);
    // "help" is handled outside the table. "kestrin help NAME" shows that command's help; with no
    // name, or an unknown one, it shows the general usage.
    if (name == u"help") {
        const Command* about = rest.isEmpty() ? nullptr : findCommand(rest.first());
        about ? printCommandHelp(*about, out) : printUsage(out);
        return 0;
    }
    const Command* command = findCommand(name);
    if (!command) {
        err << Program << ": "
            << Texts::tr("comando sconosciuto '%1' (kestrin --help elenca i comandi)").arg(name)
            << "\n";
        return ExitUsage;
    }
    QCommandLineParser parser;
    parser.addOptions({workDirOption(), helpOption()});
    parser.addOptions(command->options);
    for (const QString& positional : command->positional)
        parser.addPositionalArgument(positional, positional);
    // With the command word removed, the rest is parsed against --workdir, --help and the
    // command's own options and positionals. An unknown option is a usage error.
    if (!parser.parse(QStringList{Program + u' ' + name} + rest)) {
        err << Program << " " << name << ": "
            << Texts::tr("%1 (kestrin %2 --help elenca le sue opzioni)")
                   .arg(parser.errorText(), name)
            << "\n";
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printCommandHelp(*command, out);
        return 0;
    }
    // The count must match exactly. intake takes one FILE and check takes none, so "check X" is
    // refused.
    if (parser.positionalArguments().size() != command->positional.size()) {
        err << Program << " " << name << ": "
            << (command->positional.isEmpty() ? Texts::tr("non accetta argomenti, ricevuto '%1'")
                                                    .arg(parser.positionalArguments().join(u' '))
                                              : Texts::tr("attende %1, ricevuto '%2'")
                                                    .arg(command->positional.join(u' '),
                                                         parser.positionalArguments().join(u' ')))
            << "\n";
        return ExitUsage;
    }
    const QString workDir = ChooseWorkingFolder(parser.value(QStringLiteral("workdir")));
    // A working folder that does not exist is a usage error, found before any setting, lock or
    // store is touched.
    if (!QFileInfo(workDir).isDir()) {
        err << Program << " " << name << ": "
            << Texts::tr("la cartella di lavoro %1 non esiste")
                   .arg(QDir::toNativeSeparators(workDir))
            << "\n";
        return ExitUsage;
    }
    return runCommand(*command, parser, workDir, out, err);
}

} // namespace kestrin
