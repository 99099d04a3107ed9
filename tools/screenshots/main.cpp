// Opens the main window on a working folder (a demo hotel whose booking engine is running) and
// saves the pictures of the README into a folder:
//   - main-window.png and review-question.png: a download started as the staff would, at the
//     first room question; every reservation is then registered with the first free room;
//   - modification-notice.png: one registered reservation (with a confirmed card) is made to look,
//   to the next
//     download, as if the booking engine had moved its departure (its stored departure is set
//     a day earlier), and the notice of that download is saved and answered "no";
//   - planning-board.png: the planning board of the busiest of the next twelve months;
//   - reservations-window.png: the web reservations with their states after all that.
#include "context/KestrinContext.h"
#include "desk/DeskTopActions.h"
#include "gui/PRDeskTop.h"
#include "gui/PlanningBoardWindow.h"
#include "gui/ReservationsWindow.h"
#include "store/BooksTables.h"
#include "store/Criteria.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

namespace {

using namespace kestrin;

bool save(QWidget& widget, const QDir& out, const QString& file)
{
    return widget.grab().save(out.filePath(file));
}

// Answers every dialog of a download the way a member of staff registering everything would,
// saving the dialogs named in `pictures` (window title -> file) the first time each comes up.
class StaffAtTheDesk : public QObject
{
public:
    StaffAtTheDesk(PRDeskTop& window, const QDir& out) : m_window(window), m_out(out)
    {
        m_poll.setInterval(50);
        connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
    }

    // Starts a download and returns when it has ended.
    void download(const QMap<QString, QString>& pictures)
    {
        m_pictures = pictures;
        m_poll.start();
        m_window.findChild<QPushButton*>(QStringLiteral("T4"))->click();
        m_poll.stop();
    }

    QStringList saved() const { return m_saved; }

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered)
            return;
        m_answered = modal;
        const QString title = modal->windowTitle();
        if (m_pictures.contains(title)) {
            if (title == u"Prenotazioni on-line" &&
                save(m_window, m_out, QStringLiteral("main-window.png")))
                m_saved.append(QStringLiteral("main-window.png"));
            if (save(*modal, m_out, m_pictures.take(title)))
                m_saved.append(title);
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // A change is left as it is; everything else is taken as offered.
            QAbstractButton* no = box->button(QMessageBox::No);
            QAbstractButton* chosen = no ? no : box->defaultButton();
            if (chosen)
                chosen->click();
            else
                box->accept();
            return;
        }
        if (auto* rooms = modal->findChild<QTreeWidget*>(); rooms && rooms->topLevelItemCount()) {
            rooms->setCurrentItem(rooms->topLevelItem(0));
            static_cast<QDialog*>(modal)->accept();
            return;
        }
        static_cast<QDialog*>(modal)->accept(); // the day offered: today
    }

    PRDeskTop& m_window;
    QDir m_out;
    QTimer m_poll;
    QPointer<QWidget> m_answered;
    QMap<QString, QString> m_pictures;
    QStringList m_saved;
};

// Sets the stored departure of one registered reservation with a confirmed card a day earlier;
// returns whether there was one.
bool moveOneDeparture(const KestrinContext& context)
{
    Session session(context.storeConfig());
    for (const Record& registered :
         session.findAll(tables::Reservations, Criteria().eq(QStringLiteral("Registrata"), 1))) {
        const QString voucher = registered.text(QStringLiteral("NPren")).left(20);
        if (!session.findFirst(tables::SchedaPrenotazione,
                               Criteria()
                                   .eq(QStringLiteral("NVoucher"), voucher)
                                   .eq(QStringLiteral("TipoPrenotazione"), QStringLiteral("C"))))
            continue;
        const QDate departure = QDate::fromString(registered.text(QStringLiteral("DataTo")),
                                                  QStringLiteral("yyyyMMdd"));
        session.update(tables::Reservations, registered.rowKey(),
                       {{QStringLiteral("DataTo"),
                         departure.addDays(-1).toString(QStringLiteral("yyyyMMdd"))}});
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The README's pictures of the windows"));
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

    KestrinContext context;
    context.workDir = QDir(parser.value(workDirOption)).absolutePath();
    context.ini = KestrinIni::read(context.workDir);
    PRDeskTop window(context, ProgramDeskTopActions());
    window.show();

    int failures = 0;
    QTimer::singleShot(500, [&] {
        StaffAtTheDesk staff(window, out);
        staff.download(
            {{QStringLiteral("Prenotazioni on-line"), QStringLiteral("review-question.png")}});
        if (!staff.saved().contains(QStringLiteral("Prenotazioni on-line"))) {
            err << "No review question came up: is the booking engine running with new "
                   "reservations?\n";
            ++failures;
        }
        if (moveOneDeparture(context)) {
            staff.download({{QStringLiteral("Prenotazione modificata"),
                             QStringLiteral("modification-notice.png")}});
        }
        if (!staff.saved().contains(QStringLiteral("Prenotazione modificata"))) {
            err << "No modification notice came up: was a reservation registered?\n";
            ++failures;
        }
        const StoreConfig config = context.storeConfig();
        PlanningBoardWindow board(
            [config](int year, int month) {
                Session session(config);
                return ReadBoardMonth(session, year, month);
            },
            context.now().date(), &window);
        // The busiest of the next twelve months shows the most stays.
        QDate busiest = context.now().date();
        qsizetype mostStays = -1;
        Session session(config);
        for (int step = 0; step < 12; ++step) {
            const QDate first = context.now().date().addMonths(step);
            qsizetype stays = 0;
            for (const BoardRoom& room : ReadBoardMonth(session, first.year(), first.month()).rooms)
                stays += room.stays.size();
            if (stays > mostStays) {
                mostStays = stays;
                busiest = first;
            }
        }
        board.showMonth(busiest.year(), busiest.month());
        board.resize(1200, 700);
        board.show();
        QApplication::processEvents();
        if (!save(board, out, QStringLiteral("planning-board.png")))
            ++failures;
        board.hide();
        ReservationsWindow reservations(config, context.now, &window);
        reservations.resize(1300, 820);
        reservations.show();
        QApplication::processEvents();
        if (!save(reservations, out, QStringLiteral("reservations-window.png")))
            ++failures;
        app.quit();
    });
    app.exec();
    return failures == 0 ? 0 : 1;
}
