#include "cli/ScheduleRun.h"

#include "availability/FreeRoomsSync.h"
#include "base/Calendar.h"
#include "books/ConfirmReservation.h"
#include "cli/CommandContext.h"
#include "cli/JournalLines.h"
#include "cli/NightlyCare.h"
#include "cli/SystemdNotify.h"
#include "context/SettingsCheck.h"
#include "context/SettingsFile.h"
#include "desk/DeskTopActions.h"
#include "desk/DownloadRequest.h"
#include "intake/DownloadOutcome.h"
#include "intake/DownloadReservations.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kestrin {

namespace {

// The command line's own lines, in the staff's language like every other line of the output.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ScheduleRun)
};

std::atomic<int> stopSignal{0};

// The first signal asks for a clean stop; a second one (Ctrl+C again while a question waits
// for the terminal) ends the program at once.
void onStopSignal(int signal)
{
    if (stopSignal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    stopSignal = signal;
}

bool inputIsTerminal()
{
#ifdef Q_OS_UNIX
    return ::isatty(STDIN_FILENO) == 1;
#else
    return true;
#endif
}

// Confirmations still pending are sent again and the reservations stored; the review is left
// for the window.
DownloadSummary downloadWithoutReview(KestrinContext& context, JournalLines& journal)
{
    PendingConfirmationsRun pending;
    try {
        Session session(context.storeConfig());
        pending = SendPendingConfirmations(context, session);
    } catch (const StoreError& e) {
        journal.warning(Texts::tr("conferme in sospeso non inviate: %1").arg(e.message()));
    }
    DownloadSummary summary = FetchReservations(context);
    if (!summary.stopped)
        SyncFreeRooms(context);
    summary.pending = pending;
    summary.outcome = DownloadOutcome(summary, context.now());
    return summary;
}

void logSummary(const DownloadSummary& summary, bool reviewed, JournalLines& journal)
{
    if (!summary.exchangeError.isEmpty())
        journal.error(
            Texts::tr("scarico non riuscito: %1").arg(summary.exchangeError.simplified()));
    else if (summary.outcome.failed)
        journal.error(Texts::tr("scarico non riuscito: %1").arg(summary.outcome.text.simplified()));
    for (const QString& entry : summary.notLogged)
        journal.error(Texts::tr("non scritto nel registro attività: %1").arg(entry));
    if (summary.answerKept)
        journal.info(
            Texts::tr("risposta salvata in %1").arg(QDir::toNativeSeparators(summary.answerFile)));
    if (summary.pending.sent + summary.pending.stillPending > 0)
        journal.info(Texts::tr("conferme in sospeso inviate: %1, ancora in sospeso: %2")
                         .arg(summary.pending.sent)
                         .arg(summary.pending.stillPending));
    const IntakeSummary& intake = summary.intake;
    journal.info(Texts::tr("prenotazioni lette: %1, nuove: %2, già note: %3, scartate: %4")
                     .arg(intake.read)
                     .arg(intake.added)
                     .arg(intake.seenAgain)
                     .arg(intake.skipped));
    if (!intake.notRead.isEmpty())
        journal.error(Texts::tr("prenotazioni non lette: %1 (vedi il registro attività)")
                          .arg(intake.notRead.size()));
    if (reviewed)
        journal.info(
            Texts::tr("rivedute: %1, registrate: %2, cancellazioni eseguite: %3, non eseguite: %4, "
                      "ancora in attesa: %5")
                .arg(summary.review.reviewed)
                .arg(summary.review.registered)
                .arg(summary.review.cancellations)
                .arg(summary.review.cancellationsNotCarried)
                .arg(summary.review.stillWaiting));
    else if (intake.added > 0)
        journal.info(Texts::tr("%1 nuove prenotazioni attendono la revisione nella finestra")
                         .arg(intake.added));
}

// What "systemctl status kestrin" shows: the last download's outcome and what waits.
QString serviceStatus(const DownloadSummary& summary, bool reviewed, const QDateTime& when)
{
    const QString at = when.toString(QStringLiteral("dd/MM HH:mm"));
    if (summary.outcome.failed)
        return Texts::tr("ultimo scarico %1 non riuscito: %2")
            .arg(at, summary.outcome.text.simplified().left(120));
    return Texts::tr("ultimo scarico %1: %2 lette, %3 nuove; %4 in attesa di revisione, %5 "
                     "conferme in sospeso")
        .arg(at)
        .arg(summary.intake.read)
        .arg(summary.intake.added)
        .arg(reviewed ? summary.review.leftForLater : summary.intake.added)
        .arg(summary.pending.stillPending);
}

} // namespace

int RunSchedule(const QCommandLineParser& parser, const QString& workDir, QTextStream& out,
                QTextStream& err)
{
    CommandContext command(workDir, out);
    KestrinContext& context = command.context();
    JournalLines journal(err);
    const bool review =
        context.ini.NewReservations == KestrinIni::NewReservationsMode::Ask && inputIsTerminal();
    if (!review)
        context.questions = &journal;

    const DeskTopActions::Action download = [&](KestrinContext& c) {
        // The settings are read again before every download, as the window does when
        // activated; with a problem nothing is downloaded.
        c.ini = KestrinIni::read(workDir);
        SettingsFile(workDir).load(c.settings);
        const QStringList problems = SettingsProblems(workDir, c.ini, true);
        if (!problems.isEmpty()) {
            for (const QString& problem : problems)
                journal.error(Texts::tr("nulla scaricato: %1").arg(problem));
            return;
        }
        journal.info(Texts::tr("scarico iniziato"));
        const DownloadSummary summary =
            review ? DownloadReservations(c) : downloadWithoutReview(c, journal);
        logSummary(summary, review, journal);
        systemd::notify("STATUS=" +
                        serviceStatus(summary, review, QDateTime::currentDateTime()).toUtf8());
    };

    journal.info(Texts::tr("Kestrin lavora in %1: scarichi ai minuti 10, 30, 50 e 59 di ogni "
                           "ora; le nuove prenotazioni %2")
                     .arg(QDir::toNativeSeparators(QDir(workDir).absolutePath()),
                          review ? Texts::tr("si rivedono su questo terminale")
                                 : Texts::tr("restano per la revisione nella finestra")));
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    systemd::notify("READY=1\nSTATUS=" +
                    Texts::tr("in attesa del primo minuto di scarico").toUtf8());
    if (parser.isSet(QStringLiteral("now")))
        RunDownload(context, download);
    // The watchdog is pinged from the event loop: a loop that stopped is restarted by systemd.
    QTimer watchdog;
    if (const auto ping = systemd::watchdogPingInterval(); ping.count() > 0) {
        QObject::connect(&watchdog, &QTimer::timeout, [] { systemd::notify("WATCHDOG=1"); });
        watchdog.start(ping);
    }

    // Once a night, after three o'clock, when no download runs.
    QDate cared = QTime::currentTime() >= QTime(3, 0) ? QDate::currentDate() : QDate();
    QTimer night;
    night.setInterval(60000);
    QObject::connect(&night, &QTimer::timeout, [&] {
        if (QDate::currentDate() != cared && QTime::currentTime() >= QTime(3, 0)) {
            cared = QDate::currentDate();
            RunNightlyCare(workDir, cared, journal);
        }
    });
    night.start();

    // A window of the hotel asks for a download by writing the request file: carried out at
    // once, or right after the download that is running.
    QFileSystemWatcher requests({QDir(workDir).absolutePath()});
    std::function<void()> carryRequests;
    carryRequests = [&] {
        if (context.downloadGuard.isRunning()) {
            QTimer::singleShot(1000, carryRequests);
            return;
        }
        while (const auto date = downloadrequest::Take(workDir)) {
            journal.info(
                date->isEmpty()
                    ? Texts::tr("scarico chiesto da una finestra")
                    : Texts::tr("scarico intorno al %1 chiesto da una finestra").arg(*date));
            QString checked = *date;
            if (!date->isEmpty() && !IsValidDate(checked, context.daysInMonth)) {
                journal.error(
                    Texts::tr("nulla scaricato: \"%1\" non è una data GG/MM/AAAA").arg(*date));
                continue;
            }
            context.ManualDownloadDate = date->isEmpty() ? QString() : checked;
            RunDownload(context, download);
            context.ManualDownloadDate.clear();
        }
    };
    QObject::connect(&requests, &QFileSystemWatcher::directoryChanged, [&] { carryRequests(); });
    carryRequests(); // one written before the service started

    QEventLoop loop;
    QTimer schedule;
    schedule.setInterval(25000);
    QObject::connect(&schedule, &QTimer::timeout, [&] { Timer1_Timer(context, download); });
    schedule.start();
    // Signals only set a flag; the loop looks at it a few times a second and ends cleanly, so
    // the folder's lock is given back.
    QTimer stopWatch;
    stopWatch.setInterval(200);
    QObject::connect(&stopWatch, &QTimer::timeout, [&] {
        if (stopSignal != 0)
            loop.quit();
    });
    stopWatch.start();
    if (stopSignal == 0)
        loop.exec();
    systemd::notify("STOPPING=1");
    journal.info(Texts::tr("fermato dal segnale %1").arg(stopSignal.load()));
    return 0;
}

} // namespace kestrin
