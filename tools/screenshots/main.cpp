// Opens the main window on a working folder (a demo hotel whose booking engine is running),
// starts a download as the staff would, and saves pictures of the main window and of the first
// room question into a folder. The question is then cancelled: the reservation stays waiting
// for the next review.
#include "app/DeskTopActions.h"
#include "app/PRDeskTop.h"
#include "context/KestrinContext.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

namespace {

bool save(QWidget& widget, const QString& file)
{
    return widget.grab().save(file);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Pictures of the main window and of the review question"));
    parser.addHelpOption();
    const QCommandLineOption workDirOption(QStringLiteral("workdir"),
                                           QStringLiteral("Working folder of a demo hotel."),
                                           QStringLiteral("dir"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Folder of the pictures."),
                                       QStringLiteral("dir"), QStringLiteral("."));
    parser.addOptions({workDirOption, outOption});
    parser.process(app);
    QTextStream err(stderr);
    if (!parser.isSet(workDirOption)) {
        err << "--workdir is required\n";
        return 2;
    }
    const QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        err << "Cannot make " << out.path() << "\n";
        return 2;
    }

    kestrin::KestrinContext context;
    context.workDir = QDir(parser.value(workDirOption)).absolutePath();
    context.ini = kestrin::KestrinIni::read(context.workDir);
    kestrin::PRDeskTop window(context, kestrin::ProgramDeskTopActions());
    window.show();

    int saved = 0;
    QPointer<QWidget> answered;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered)
            return;
        answered = modal;
        auto* dialog = static_cast<QDialog*>(modal);
        if (modal->windowTitle() == u"Scarico manuale") {
            dialog->accept(); // the day offered: today
            return;
        }
        if (modal->windowTitle() == u"Prenotazioni on-line" && saved == 0) {
            saved += save(window, out.filePath(QStringLiteral("main-window.png"))) ? 1 : 0;
            saved += save(*modal, out.filePath(QStringLiteral("review-question.png"))) ? 1 : 0;
        }
        dialog->reject();
    });
    QTimer::singleShot(500, [&] {
        poll.start();
        window.findChild<QPushButton*>(QStringLiteral("T4"))->click();
        poll.stop();
        app.quit();
    });
    app.exec();
    if (saved != 2) {
        err << "No review question came up: is the booking engine running with new "
               "reservations?\n";
        return 1;
    }
    return 0;
}
