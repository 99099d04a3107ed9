#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#ifdef KESTRIN_HAS_WIDGETS
#include "app/DeskTopActions.h"
#include "app/KestrinContext.h"
#include "app/PRDeskTop.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

int runMainWindow(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrin"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Interfaccia Tamsa <--> Velmora"));
    parser.addHelpOption();
    parser.addOption(QCommandLineOption(QStringLiteral("workdir"),
                                        QStringLiteral("Working folder (default: current)."),
                                        QStringLiteral("dir"), QStringLiteral(".")));
    parser.process(app);
    const QString workDir = parser.value(QStringLiteral("workdir"));
    if (!QFileInfo(workDir).isDir()) {
        QTextStream(stderr) << "The working folder " << QDir::toNativeSeparators(workDir)
                            << " does not exist\n";
        return 2;
    }

    kestrin::KestrinContext context;
    context.workDir = QDir(workDir).absolutePath();
    context.ini = kestrin::KestrinIni::read(context.workDir);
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
#ifdef KESTRIN_HAS_WIDGETS
    {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        if (!kestrin::isCommand(arguments))
            return runMainWindow(argc, argv);
    }
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return kestrin::runCommandLine(arguments, out, err);
}
