#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#ifdef KESTRIN_HAS_WIDGETS
#include "app/DeskTopActions.h"
#include "app/FolderLock.h"
#include "app/PRDeskTop.h"
#include "app/StoreGate.h"
#include "context/KestrinContext.h"
#include "context/StaffLanguage.h"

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

int runMainWindow(int argc, char* argv[], const QString& workDir)
{
    QTextStream err(stderr);
    if (!QFileInfo(workDir).isDir()) {
        err << "kestrin: the working folder " << QDir::toNativeSeparators(workDir)
            << " does not exist\n";
        return kestrin::ExitUsage;
    }
    if (!hasDisplay()) {
        err << "kestrin: no display for the main window (DISPLAY is not set); the commands run "
               "without one (kestrin --help lists them)\n";
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrin"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION));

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
        QMessageBox::critical(nullptr, kestrin::PRDeskTop::caption(),
                              context.ini.problems.join(u'\n'));
        return kestrin::ExitSettings;
    }
    const kestrin::StoreGate gate = kestrin::CheckStoreBeforeUse(workDir, true);
    if (gate.status != 0 || !gate.warning.isEmpty()) {
        err << "kestrin: " << (gate.status != 0 ? gate.problem : gate.warning) << "\n";
        err.flush();
        QMessageBox::warning(nullptr, kestrin::PRDeskTop::caption(),
                             gate.status != 0 ? gate.problem : gate.warning);
        if (gate.status != 0)
            return gate.status;
    }
    kestrin::FolderLock lock(workDir);
    if (const auto held = lock.acquire()) {
        err << "kestrin: " << *held << "\n";
        err.flush();
        QMessageBox::warning(nullptr, kestrin::PRDeskTop::caption(), *held);
        return lock.heldByAnother() ? kestrin::ExitFolderInUse : 1;
    }
    // The window stays in the notification area when it is reduced; only "&Esci" ends the
    // program.
    QApplication::setQuitOnLastWindowClosed(false);
    kestrin::PRDeskTop window(context, kestrin::ProgramDeskTopActions());
    QObject::connect(&window, &kestrin::PRDeskTop::unloaded, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}

} // namespace
#endif

int main(int argc, char* argv[])
{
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
    QTextStream out(stdout);
    QTextStream err(stderr);
    return kestrin::runCommandLine(arguments, out, err);
}
