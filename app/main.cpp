#include "cli/CommandLine.h"
#include "cli/PrivateFiles.h"
#include "cli/TerminalOutput.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#ifdef KESTRIN_HAS_WIDGETS
#include "cli/FolderLock.h"
#include "cli/QtWarnings.h"
#include "cli/StoreGate.h"
#include "cli/StoreLock.h"
#include "context/KestrinContext.h"
#include "context/StaffLanguage.h"
#include "desk/DeskTopActions.h"
#include "gui/PRDeskTop.h"
#include "gui/PlainText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// On Linux a window needs an X or Wayland display; without one Qt would abort. The platform
// can still be chosen explicitly (QT_QPA_PLATFORM=offscreen).
bool hasDisplay()
{
#if defined(Q_OS_LINUX)
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// Why the window cannot open, said in the staff's language: the folder's Kestrin.ini (or the
// system's language) chooses it on an application object that needs no display.
int refuseWindow(int argc, char* argv[], const QString& workDir, bool folderExists)
{
    QCoreApplication app(argc, argv);
    kestrin::ReadKestrinIniInStaffLanguage(workDir);
    kestrin::TerminalOutput errDevice(stderr);
    QTextStream err(&errDevice);
    if (!folderExists) {
        err << "kestrin: "
            << QCoreApplication::translate("CommandLine", "la cartella di lavoro %1 non esiste")
                   .arg(QDir::toNativeSeparators(workDir))
            << "\n";
        return kestrin::ExitUsage;
    }
    err << "kestrin: "
        << QCoreApplication::translate("CommandLine",
                                       "nessuno schermo per la finestra principale (DISPLAY non "
                                       "è impostato); i comandi funzionano senza (kestrin --help "
                                       "li elenca)")
        << "\n";
    return 1;
}

int runMainWindow(int argc, char* argv[], const QString& workDir)
{
    if (const bool folderExists = QFileInfo(workDir).isDir(); !folderExists || !hasDisplay())
        return refuseWindow(argc, argv, workDir, folderExists);
    kestrin::TerminalOutput errDevice(stderr);
    QTextStream err(&errDevice);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrin"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION));
    // A window started from a terminal keeps the drivers' warnings off it, as the commands do.
    kestrin::CatchDatabaseDriverWarnings();

    kestrin::KestrinContext context;
    context.workDir = QDir(workDir).absolutePath();
    // Chosen before the first message, so that even a message about the settings reads in it.
    QString untranslated;
    context.ini = kestrin::ReadKestrinIniInStaffLanguage(context.workDir, &untranslated);
    if (!untranslated.isEmpty())
        err << "kestrin: " << untranslated << "\n";
    // Kestrin.ini chooses the store: on a value that cannot be used the window would prepare
    // the wrong one. KestrinParam.txt is mended in the window itself ("Parametri").
    if (!context.ini.problems.isEmpty()) {
        for (const QString& problem : context.ini.problems)
            err << "kestrin: " << problem << "\n";
        err.flush();
        kestrin::PlainMessage(nullptr, QMessageBox::Critical, kestrin::PRDeskTop::caption(),
                              context.ini.problems.join(u'\n'));
        return kestrin::ExitSettings;
    }
    const kestrin::StoreGate gate = kestrin::CheckStoreBeforeUse(workDir, true);
    if (gate.status != 0 || !gate.warning.isEmpty()) {
        err << "kestrin: " << (gate.status != 0 ? gate.problem : gate.warning) << "\n";
        err.flush();
        kestrin::PlainMessage(nullptr, QMessageBox::Warning, kestrin::PRDeskTop::caption(),
                              gate.status != 0 ? gate.problem : gate.warning);
        if (gate.status != 0)
            return gate.status;
    }
    // Any number of windows work on one store beside the service; only a restore keeps them
    // out. A folder where the lock file cannot be made cannot be restored either.
    kestrin::StoreLock store(workDir);
    if (const auto held = store.acquire(kestrin::StoreLock::Mode::Shared);
        held && store.heldByAnother()) {
        err << "kestrin: " << *held << "\n";
        err.flush();
        kestrin::PlainMessage(nullptr, QMessageBox::Warning, kestrin::PRDeskTop::caption(), *held);
        return kestrin::ExitFolderInUse;
    }
    // The window downloads on its schedule when the download lock is free; when the service (or
    // another window) holds it, it opens all the same with its schedule off.
    kestrin::FolderLock lock(workDir);
    const auto held = lock.acquire();
    if (held && !lock.heldByAnother()) {
        err << "kestrin: " << *held << "\n";
        err.flush();
        kestrin::PlainMessage(nullptr, QMessageBox::Warning, kestrin::PRDeskTop::caption(), *held);
        return 1;
    }
    for (const QString& warning : kestrin::MakeWorkingFolderPrivate(workDir))
        err << "kestrin: "
            << QCoreApplication::translate("CommandLine", "attenzione: %1").arg(warning) << "\n";
    err.flush();
    // The window stays in the notification area when it is reduced; only "&Esci" ends the
    // program.
    QApplication::setQuitOnLastWindowClosed(false);
    kestrin::PRDeskTop window(context, kestrin::ProgramDeskTopActions());
    window.setServiceDownloads(held.has_value(), [&lock] { return !lock.acquire(); });
    QObject::connect(&window, &kestrin::PRDeskTop::unloaded, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}

} // namespace
#endif

int main(int argc, char* argv[])
{
    kestrin::KeepNewFilesPrivate();
    kestrin::InstallHarmlessMessageHandler();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
#ifdef KESTRIN_HAS_WIDGETS
    if (const auto window = kestrin::windowStartFor(arguments))
        return runMainWindow(argc, argv, window->workDir);
#endif
    // Every command runs without a display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION));
    kestrin::TerminalOutput outDevice(stdout);
    kestrin::TerminalOutput errDevice(stderr);
    QTextStream out(&outDevice);
    QTextStream err(&errDevice);
    return kestrin::runCommandLine(arguments, out, err);
}
