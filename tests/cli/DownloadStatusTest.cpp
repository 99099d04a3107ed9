// The status of "kestrin download", "intake" and the service's journal line say whether the
// answer was stored whole.
#include "KestrinProcess.h"
#include "activity/ActivityLog.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace kestrin;
using namespace kestrin::test;

namespace {

// A well-formed engine answer whose Errors element carries code 392; the download must fail and
// quote that code.
const QByteArray Errors =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OTA_HotelResNotifRS Version=\"2.001\">"
    "<Errors><Error Type=\"4\" Code=\"392\" ShortText=\"Invalid hotel code\"/></Errors>"
    "</OTA_HotelResNotifRS>";
// Valid XML with an html root: parsing succeeds, and the failure must come from checking the root
// element.
const QByteArray Html =
    "<?xml version=\"1.0\"?><html><head><title>Accesso</title></head><body/></html>";

class DownloadStatusTest : public DemoHotelTest
{
protected:
    // Points every command at the fixture's folder by appending --workdir.
    QStringList in(QStringList arguments) const
    {
        return arguments << QStringLiteral("--workdir") << workDir();
    }
    KestrinRun kestrin(const QStringList& arguments) const
    {
        // Runs the program without a display and returns its status and both outputs once it ends.
        return KestrinProcess(workDir(), Display::None).run(in(arguments));
    }
    // The engine's address now answers every request with these bytes.
    void serve(const QByteArray& answer)
    {
        // The simulator is restarted on its old port so the engine address in the folder's
        // settings still reaches it; from then on it serves only this file, never its fixtures.
        writeFile(QStringLiteral("served.xml"), answer);
        const quint16 port = simulator.httpPort();
        simulator.stop();
        ASSERT_EQ(simulator.start({QStringLiteral("--http-port"), QString::number(port),
                                   QStringLiteral("--answer"), path(QStringLiteral("served.xml"))}),
                  QString());
    }
    // The line the window's status line would show: "HH:mm — " and the outcome.
    static QString outcomeLine(const KestrinRun& run)
    {
        // Matches a line that starts with a time and an em dash (U+2014), e.g. "09:41 — 1 letta, 1
        // nuova".
        static const QRegularExpression outcome(QStringLiteral("^\\d\\d:\\d\\d \u2014 "));
        // Returns the first matching line of standard output, or an empty string when none
        // matches.
        for (const QString& line : run.out.split(u'\n')) {
            if (outcome.match(line).hasMatch())
                return line;
        }
        return QString();
    }
    QString lastEntry(const QString& kind) const
    {
        // Opens a fresh session on the store, so the entry is read as the program committed it.
        Session session(storeConfig());
        ActivityFilter filter;
        filter.kind = kind;
        const QList<ActivityEntry> entries = ReadActivity(session, filter);
        // An empty string when no entry of that kind exists, which makes the startsWith check
        // fail.
        return entries.isEmpty() ? QString() : entries.last().description;
    }
};

TEST_F(DownloadStatusTest, ADownloadSucceedsOnlyWhenItsAnswerIsStoredWhole)
{
    // The simulator's fixtures will offer this one new DBL booking to the first download.
    offer(bookingMadeNow(QStringLiteral("4711000201"), {QStringLiteral("DBL")}));
    struct Case
    {
        const char* name;
        // An empty answer keeps the simulator's fixtures. Because serve never switches back, the
        // case with an empty answer must stay first.
        QByteArray answer; // empty: the simulator's fixtures
        int status;
        const char* said;   // a piece of the first line (the status line's text)
        const char* logged; // the start of the download's entry
    };
    const Case cases[] = {
        {"stored whole", QByteArray(), 0, "1 letta, 1 nuova", "Riuscito: 1 lette, 1 nuove"},
        {"the engine's errors", Errors, 1, "errore del motore di prenotazione: 392",
         "Non riuscito: errore del motore di prenotazione 392"},
        {"not XML", "Service Temporarily Unavailable\n", 1, "la risposta non è XML (riga 1, ",
         "Non riuscito: la risposta non è XML (riga 1, "},
        {"a page written as XML", Html, 1, "(elemento radice <html>)",
         "Non riuscito: la risposta non è una risposta di prenotazioni (elemento radice <html>)"},
    };
    // The cases run in order against the same folder, and each case's served answer replaces the
    // previous one.
    for (const Case& c : cases) {
        if (!c.answer.isEmpty())
            serve(c.answer);
        const KestrinRun run = kestrin({QStringLiteral("download")});
        EXPECT_EQ(run.status, c.status) << c.name << "\n"
                                        << run.out.toStdString() << run.err.toStdString();
        // The outcome line is the same text the window's status line would show.
        EXPECT_TRUE(outcomeLine(run).contains(QString::fromUtf8(c.said)))
            << c.name << ": " << outcomeLine(run).toStdString();
        // Every download writes an entry, failed or not, and the check reads the last Download
        // entry.
        EXPECT_TRUE(lastEntry(activity::Download).startsWith(QString::fromUtf8(c.logged)))
            << c.name << ": " << lastEntry(activity::Download).toStdString();
    }

    // "intake" of a kept file writes the same entry, as an intake of its own.
    writeFile(QStringLiteral("page.xml"), Html);
    // Reading a kept file goes through the same answer check. Its entry is of kind Intake and ends
    // by naming the file.
    const KestrinRun page = kestrin({QStringLiteral("intake"), path(QStringLiteral("page.xml"))});
    EXPECT_EQ(page.status, 1);
    EXPECT_TRUE(outcomeLine(page).contains(QStringLiteral("(elemento radice <html>)")))
        << outcomeLine(page).toStdString();
    EXPECT_EQ(lastEntry(activity::Intake),
              QStringLiteral("Non riuscito: la risposta non è una risposta di prenotazioni "
                             "(elemento radice <html>) (risposta in %1)")
                  .arg(path(QStringLiteral("page.xml"))));

    // The service says it in its journal and goes on.
    serve("Service Temporarily Unavailable\n");
    // The service is started with --now, so it downloads at once against the non-XML answer.
    KestrinProcess service(workDir(), Display::None);
    service.start(in({QStringLiteral("run"), QStringLiteral("--now")}));
    // Waits until the journal reaches the count of reservations read, so the failure line must
    // come before the service goes on.
    const QString journal = service.waitForError(QStringLiteral("prenotazioni lette:"));
    EXPECT_TRUE(journal.contains(QStringLiteral("scarico non riuscito: ")) &&
                journal.contains(QStringLiteral("la risposta non è XML (riga 1, ")))
        << journal.toStdString();
}

// A store that another program keeps locked takes neither the reservations nor the log entry:
// the status says so, and the entry goes to standard error instead.
TEST_F(DownloadStatusTest, ALockedStoreFailsTheDownloadAndTheEntryGoesToStandardError)
{
    // The lock is taken on the SQLite file directly.
    if (usesPostgres())
        GTEST_SKIP() << "a store file of SQLite";
    offer(bookingMadeNow(QStringLiteral("4711000202"), {QStringLiteral("DBL")}));
    // Appends a one-second lock timeout so the download gives up quickly instead of waiting out
    // the default.
    QFile ini(path(QStringLiteral("Kestrin.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\n[Database]\nLockTimeoutSeconds=1\n");
    ini.close();
    {
        // A separate connection of its own name, standing in for another program on the same file.
        QSqlDatabase locker =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker.setDatabaseName(path(QStringLiteral("Kestrin.sqlite")));
        ASSERT_TRUE(locker.open());
        QSqlQuery begin(locker);
        // BEGIN IMMEDIATE takes SQLite's write lock and holds it until the transaction or
        // connection ends, so the whole run below meets a locked store.
        ASSERT_TRUE(begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            << begin.lastError().text().toStdString();
        const KestrinRun run = kestrin({QStringLiteral("download")});
        // Status 1: the reservations could not be stored whole.
        EXPECT_EQ(run.status, 1) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(outcomeLine(run).contains(QStringLiteral("prenotazioni non registrate: ")))
            << outcomeLine(run).toStdString();
        // The log entry could not be written to the locked store either, and the outcome line says
        // so at its end.
        EXPECT_TRUE(outcomeLine(run).endsWith(QStringLiteral("; registro attività non scritto")))
            << outcomeLine(run).toStdString();
        // The entry that could not be stored goes to standard error, prefixed by the notice that
        // it was not written.
        EXPECT_TRUE(run.err.contains(QStringLiteral(
            "Non scritto nel registro attività: Non riuscito: prenotazioni non registrate: ")))
            << run.err.toStdString();
    }
    // Called after the block has destroyed the locker handle, which also releases the lock.
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    // With the lock gone, the store must still not hold the offered reservation, so nothing of the
    // failed download was committed.
    Session session(storeConfig());
    EXPECT_FALSE(
        session.findFirst(tables::Reservations,
                          Criteria().eq(QStringLiteral("NPren"), QStringLiteral("4711000202"))));
}

// One output speaks one language: each command's own lines follow the staff's language as its
// status line and questions do, the help and the argument errors included.
TEST_F(DownloadStatusTest, EachCommandsLinesSpeakTheStaffsLanguage)
{
    // The Italian pass runs first and stores this booking, so the English download later finds it
    // already known: "nuove: 1" but "new: 0".
    offer(bookingMadeNow(QStringLiteral("4711000203"), {QStringLiteral("DBL")}));
    struct Lines
    {
        QStringList out; // lines (or their beginnings) of standard output
        QStringList err; // pieces of standard error
    };
    struct Case
    {
        // Replaced by "it" or "en", so each language pass uses its own backup and restore file
        // names.
        QStringList arguments; // "{lang}" is the language of the run
        Lines italian;
        Lines english;
    };
    const Case cases[] = {
        {{QStringLiteral("download")},
         {{QStringLiteral("Risposta salvata in "),
           QStringLiteral("Prenotazioni lette: 1, nuove: 1"), QStringLiteral("Rivedute: ")},
          {QStringLiteral("contatto il motore di prenotazione (OTA_HotelResNotifRQ)"),
           QStringLiteral("risposta ricevuta (")}},
         {{QStringLiteral("Answer kept in "), QStringLiteral("Reservations read: 1, new: 0"),
           QStringLiteral("Reviewed: ")},
          {QStringLiteral("contacting the booking engine (OTA_HotelResNotifRQ)"),
           QStringLiteral("answer received (")}}},
        {{QStringLiteral("--help")},
         {{QStringLiteral("Uso: kestrin [comando] [--workdir DIR] [opzioni]"),
           QStringLiteral("  check             Controlla l'integrità dell'archivio"),
           QStringLiteral("Stato di uscita:")},
          {}},
         {{QStringLiteral("Usage: kestrin [command] [--workdir DIR] [options]"),
           QStringLiteral("  check             Check the store's integrity"),
           QStringLiteral("Exit status:")},
          {}}},
        {{QStringLiteral("pending"), QStringLiteral("extra")},
         {{}, {QStringLiteral("non accetta argomenti, ricevuto 'extra'")}},
         {{}, {QStringLiteral("expects no arguments, got 'extra'")}}},
        {{QStringLiteral("pending")},
         {{QStringLiteral("Nessuna conferma in sospeso")}, {}},
         {{QStringLiteral("No confirmation is pending")}, {}}},
        {{QStringLiteral("check")},
         {{QStringLiteral("L'archivio è sano: ogni regola è rispettata")}, {}},
         {{QStringLiteral("The store is sound: every rule holds")}, {}}},
        {{QStringLiteral("log"), QStringLiteral("--since"), QStringLiteral("01/01/2099")},
         {{QStringLiteral("Il registro attività non ha voci da quel giorno")}, {}},
         {{QStringLiteral("The activity log has no entries since then")}, {}}},
        {{QStringLiteral("backup"), QStringLiteral("copy-{lang}.sqlite")},
         {{QStringLiteral("L'archivio è stato copiato in ")}, {}},
         {{QStringLiteral("The store was copied into ")}, {}}},
        {{QStringLiteral("restore"), QStringLiteral("nothing-{lang}.sqlite")},
         {{}, {QStringLiteral("non è una copia di un archivio")}},
         {{}, {QStringLiteral("is not a copy of a store")}}},
    };
    // The folder's original settings, or empty if they cannot be read; each pass adds only the
    // language to them.
    const QString ini = path(QStringLiteral("Kestrin.ini"));
    const QByteArray settings = [&] {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Kestrin.ini is rewritten for each language, so the earlier pass's Language line does not
    // carry over.
    for (const char* language : {"it", "en"}) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings + "\n[General]\nLanguage=" + language + "\n");
        file.close();
        for (const Case& c : cases) {
            const bool italian = language == std::string("it");
            const Lines& expected = italian ? c.italian : c.english;
            const Lines& other = italian ? c.english : c.italian;
            QStringList arguments;
            for (const QString& argument : c.arguments)
                arguments << QString(argument).replace(QStringLiteral("{lang}"),
                                                       QString::fromLatin1(language));
            // Each command runs in a fresh process that reads the rewritten Kestrin.ini.
            const KestrinRun run = kestrin(arguments);
            const QString all = run.out + run.err;
            const std::string said = std::string(language) + ", " +
                                     arguments.join(u' ').toStdString() + ":\n" + all.toStdString();
            // Each expected line must open standard output or follow a newline, so it must start a
            // line.
            for (const QString& line : expected.out)
                EXPECT_TRUE(run.out.contains(u'\n' + line) || run.out.startsWith(line))
                    << line.toStdString() << "\n"
                    << said;
            // Standard error pieces may stand anywhere in the text.
            for (const QString& piece : expected.err)
                EXPECT_TRUE(run.err.contains(piece)) << piece.toStdString() << "\n" << said;
            // No line of the other language, whatever its counts or names.
            static const QRegularExpression variable(QStringLiteral("[:(]"));
            // Each piece of the other language is cut at its first ':' or '(' to drop counts and
            // names, e.g. "Reservations read: 1, new: 0" becomes "Reservations read".
            for (const QString& piece : other.out + other.err)
                EXPECT_FALSE(all.contains(piece.section(variable, 0, 0)))
                    << piece.toStdString() << "\n"
                    << said;
        }
    }
}

// The store's own words about a failure follow the staff's language too: a store locked by
// another program, a damaged store file and a database server out of reach each read wholly in
// the chosen language (the database's and the system's own text aside, as they came).
TEST_F(DownloadStatusTest, AStoresFailureSpeaksTheStaffsLanguage)
{
    // Two of the cases damage or lock the SQLite file; the third switches to PostgreSQL through
    // the settings alone.
    if (usesPostgres())
        GTEST_SKIP() << "a store file of SQLite";
    // Gives the download in the locked case a reservation to try to store.
    offer(bookingMadeNow(QStringLiteral("4711000204"), {QStringLiteral("DBL")}));
    struct Case
    {
        const char* name;
        QStringList arguments;
        int status;
        QStringList italian; // pieces of the output in each language
        QStringList english;
    };
    // Status 5 for the unreadable store file, against 1 for a lock or an unreachable server.
    const Case cases[] = {
        {"locked",
         {QStringLiteral("download")},
         1,
         {QStringLiteral("Impossibile iniziare un'operazione su Kestrin: i dati sono bloccati da "
                         "un'altra postazione. Attesi 1 secondi; nulla di questa operazione è "
                         "stato salvato.")},
         {QStringLiteral("Cannot begin a unit of work on Kestrin: the data is locked by another "
                         "workstation. Waited 1 seconds; nothing of this unit of work was "
                         "saved.")}},
        {"damaged",
         {QStringLiteral("pending")},
         5,
         {QStringLiteral("non si può aprire: il file dell'archivio è danneggiato ("),
          QStringLiteral("Rimettere l'ultima copia con \"kestrin restore FILE")},
         {QStringLiteral("cannot be opened: the store file is damaged ("),
          QStringLiteral("Put the last backup back with \"kestrin restore FILE")}},
        {"out of reach",
         {QStringLiteral("pending")},
         1,
         {QStringLiteral("Impossibile raggiungere il server PostgreSQL 127.0.0.1:9: ")},
         {QStringLiteral("Cannot reach the PostgreSQL server 127.0.0.1:9: ")}},
    };
    const QString ini = path(QStringLiteral("Kestrin.ini"));
    const QByteArray settings = [&] {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString store = path(QStringLiteral("Kestrin.sqlite"));
    for (const char* language : {"it", "en"}) {
        for (const Case& c : cases) {
            const bool italian = language == std::string("it");
            const std::string name = std::string(language) + ", " + c.name;
            // Every case also gets a one-second lock timeout, which the locked case's expected
            // text quotes as "1 secondi".
            QByteArray more = QByteArray("\n[General]\nLanguage=") + language +
                              "\n[Database]\nLockTimeoutSeconds=1\n";
            QSqlDatabase locker;
            // Runs however the iteration ends, early asserts included. The handle is released
            // first so removeDatabase finds no live reference to the connection.
            const auto unlock = qScopeGuard([&locker] {
                locker = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("locker"));
            });
            // Where the sound store waits while the damaged case runs.
            const QString kept = path(QStringLiteral("kept.sqlite"));
            if (c.name == std::string("locked")) {
                locker =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
                locker.setDatabaseName(store);
                ASSERT_TRUE(locker.open());
                QSqlQuery begin(locker);
                // Holds the write lock while the program runs, as in the locked-store test above.
                ASSERT_TRUE(begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
                    << begin.lastError().text().toStdString();
            } else if (c.name == std::string("damaged")) {
                // Its first page overwritten: SQLite no longer knows it as a database. The
                // sound store comes back for the next case.
                QFile::remove(store + QStringLiteral("-wal"));
                // Deletes the -wal and -shm side files before copying, so only the main store file
                // remains.
                QFile::remove(store + QStringLiteral("-shm"));
                // The copy is the sound store that is put back after the run.
                ASSERT_TRUE(QFile::copy(store, kept));
                QFile file(store);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                // Overwrites the first 4096 bytes, the file's header included, with 'x'.
                file.write(QByteArray(4096, 'x'));
            } else {
                // Port 9 on the local host, with a five-second connect timeout, so the connection
                // fails instead of hanging.
                more += "Backend=postgresql\nConnection=host=127.0.0.1 port=9 "
                        "connect_timeout=5\n";
            }
            {
                // Each case writes the whole file from the original settings, so one case's
                // additions never reach the next.
                QFile file(ini);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(settings + more);
            }
            // The braces build a QStringList from the case's arguments.
            const KestrinRun run = kestrin({c.arguments});
            // The sound store is put back right after the run, before any check, so the following
            // cases open an undamaged file.
            if (QFile::exists(kept)) {
                QFile::remove(store);
                ASSERT_TRUE(QFile::rename(kept, store));
            }
            const QString all = run.out + run.err;
            EXPECT_EQ(run.status, c.status) << name << ":\n" << all.toStdString();
            for (const QString& piece : italian ? c.italian : c.english)
                EXPECT_TRUE(all.contains(piece)) << piece.toStdString() << "\n"
                                                 << name << ":\n"
                                                 << all.toStdString();
            // No sentence of the other language: neither these nor the store's way of
            // starting one.
            QStringList others = italian ? c.english : c.italian;
            // Also rejects the store's usual opening word of the other language, so any
            // untranslated store message is caught.
            others << (italian ? QStringLiteral("Cannot ") : QStringLiteral("Impossibile "));
            for (const QString& piece : std::as_const(others))
                EXPECT_FALSE(all.contains(piece)) << piece.toStdString() << "\n"
                                                  << name << ":\n"
                                                  << all.toStdString();
        }
    }
    // Puts the folder's original Kestrin.ini back once every case has run.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settings);
}

} // namespace
