#include "books/WebReservation.h"
#include "context/KestrinContext.h"
#include "desk/DeskTopActions.h"
#include "gui/PRDeskTop.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace kestrin;

namespace {

const QString Password = QStringLiteral("S3greta-77");

// The room window read as the one-text question: summary, one line per free room, the closing
// line.
QString roomQuestionText(QWidget* dialog, QTreeWidget* rooms)
{
    QString text =
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("summary"))->toPlainText() + u'\n';
    for (int i = 0; i + 1 < rooms->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < rooms->columnCount(); ++c)
            cells.append(rooms->topLevelItem(i)->text(c));
        text += cells.join(u' ') + u'\n';
    }
    return text + dialog->findChild<QLabel*>(QStringLiteral("closing"))->text();
}

// Answers the program's modal dialogs as they come up, one step each in order, and records the
// title and text each one showed. A dialog beyond the steps is cancelled.
class DialogDriver : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;
    struct Seen
    {
        QString title;
        QString text;
    };

    explicit DialogDriver(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start();
    }

    const QList<Seen>& seen() const { return m_seen; }
    qsizetype stepsLeft() const { return m_steps.size(); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // Dialogs live on the stack of the question that shows them: a new one may take the
        // address of the last, so the last is followed through a guarded pointer.
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
        else if (auto* rooms = modal->findChild<QTreeWidget*>(QStringLiteral("freeRooms")))
            text = roomQuestionText(modal, rooms);
        else if (auto* prompt = modal->findChild<QPlainTextEdit*>(QStringLiteral("promptText")))
            text = prompt->toPlainText() + u'\n' +
                   modal->findChild<QLabel*>(QStringLiteral("promptLine"))->text();
        m_seen.append({modal->windowTitle(), text});
        if (m_steps.isEmpty())
            static_cast<QDialog*>(modal)->reject();
        else
            m_steps.takeFirst()(modal);
    }

    QList<Step> m_steps;
    QList<Seen> m_seen;
    QPointer<QWidget> m_last;
    QTimer m_poll;
};

// Chooses a room in the room window by a double click on its row, as the staff do.
DialogDriver::Step choose(const QString& room)
{
    return [room](QWidget* dialog) {
        auto* rooms = dialog->findChild<QTreeWidget*>(QStringLiteral("freeRooms"));
        const QList<QTreeWidgetItem*> found = rooms->findItems(room, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        // A double click follows a first click.
        const QPoint cell = rooms->visualItemRect(found.first()).center();
        QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(rooms->viewport(), Qt::LeftButton, {}, cell);
    };
}

// Types an answer into a question dialog and presses OK, as the staff do.
DialogDriver::Step type(const QString& answer)
{
    return [answer](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("answer"));
        field->clear();
        QTest::keyClicks(field, answer);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

DialogDriver::Step press(QMessageBox::StandardButton which)
{
    return [which](QWidget* dialog) {
        QTest::mouseClick(static_cast<QMessageBox*>(dialog)->button(which), Qt::LeftButton);
    };
}

QString withoutCarriageReturns(QString text)
{
    return text.remove(u'\r');
}

// The demo hotel, with a password that appears nowhere else in the requests.
class ReviewThroughDialogsTest : public test::DemoHotelTest
{
protected:
    void SetUp() override
    {
        DemoHotelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QStringList lines = QString::fromUtf8(readFile(QStringLiteral("KestrinParam.txt")))
                                .split(QStringLiteral("\r\n"));
        lines[5] = Password;
        writeFile(QStringLiteral("KestrinParam.txt"), lines.join(QStringLiteral("\r\n")).toUtf8());
    }
};

} // namespace

TEST_F(ReviewThroughDialogsTest, ADownloadStartedFromTheWindowIsReviewedInItsDialogs)
{
    offer(booking(QStringLiteral("4711000101"), {QStringLiteral("DBL")}));
    const QString room = freeRooms(QStringLiteral("DBL")).value(0);
    ASSERT_FALSE(room.isEmpty());
    {
        // A confirmation an earlier run could not send: the download sends it first.
        Session session(storeConfig());
        session.insert(tables::PendingConfirmations,
                       {{QStringLiteral("NumeroHotel"), tables::HotelNumber},
                        {QStringLiteral("NPren"), QStringLiteral("4711000100")},
                        {QStringLiteral("FirstTried"), QStringLiteral("20261211101000")},
                        {QStringLiteral("LastTried"), QStringLiteral("20261211101000")},
                        {QStringLiteral("Attempts"), 1},
                        {QStringLiteral("LastError"), QStringLiteral("Error: timeout")}});
    }

    KestrinContext context;
    context.workDir = workDir();
    context.ini = KestrinIni::read(workDir());
    context.now = [] { return QDateTime(today(), QTime(10, 12)); }; // not a download minute
    PRDeskTop window(context, ProgramDeskTopActions());
    auto* pending = window.findChild<QLabel*>(QStringLiteral("pending"));
    EXPECT_EQ(pending->text(), QStringLiteral("Conferme in sospeso: 1"));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    DialogDriver staff({type(QStringLiteral("31/11/2026")), type(QStringLiteral("12/12/2026")),
                        choose(room), press(QMessageBox::Ok), press(QMessageBox::No)});
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("T4")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 60000));

    // The date asked again after an impossible one, the room question with the summary and the
    // free rooms, the number given, the print question.
    const QList<DialogDriver::Seen>& seen = staff.seen();
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(staff.stepsLeft(), 0);
    EXPECT_EQ(seen[0].title, QStringLiteral("Scarico manuale"));
    EXPECT_EQ(seen[1].title, QStringLiteral("Scarico manuale"));
    EXPECT_EQ(seen[2].title, QStringLiteral("Prenotazioni on-line"));
    EXPECT_TRUE(seen[2].text.startsWith(QStringLiteral(
        "NUOVA PRENOTAZIONE DAL WEB!\n\nNr.Pren. 4711000101\n\nSig./Sig.ra Rossi\n")))
        << seen[2].text.toStdString();
    EXPECT_TRUE(seen[2].text.contains(u'\n' + room + u' '));
    EXPECT_TRUE(seen[2].text.endsWith(
        QStringLiteral("\nScegli la camera da assegnare alla prenotazione!")));
    EXPECT_EQ(seen[3].title, QStringLiteral("Velmora"));
    EXPECT_TRUE(seen[3].text.startsWith(QStringLiteral("Numero assegnato alla prenotazione : ")));
    EXPECT_EQ(seen[4].title, QStringLiteral("Stampa prenotazioni"));
    EXPECT_EQ(seen[4].text, QStringLiteral("Stampo la scheda prenotazione?"));

    // The card is in the books with the typed room.
    Session session(storeConfig());
    const auto card =
        session.findFirst(tables::SchedaPrenotazione,
                          Criteria().eq(QStringLiteral("NVoucher"), QStringLiteral("4711000101")));
    ASSERT_TRUE(card);
    EXPECT_EQ(seen[3].text, QStringLiteral("Numero assegnato alla prenotazione : %1")
                                .arg(card->integer(QStringLiteral("NumeroPrenotazione"))));
    const auto rooms =
        session.findAll(tables::CamerePrenotazione,
                        Criteria().eq(QStringLiteral("NumeroPrenotazione"),
                                      card->integer(QStringLiteral("NumeroPrenotazione"))));
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0].text(QStringLiteral("NumeroCamera")), room);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Stampa2.pss"))));

    // The two text fields show the last exchange, the confirmation: the request as sent with
    // the password masked, and the answer.
    QList<test::RecordedRequest> confirmations;
    for (const auto& r : simulator.requests())
        if (r.path == u"/otaserver/confirmReservation.php")
            confirmations.append(r);
    ASSERT_EQ(confirmations.size(), 2);
    EXPECT_TRUE(confirmations[0].req.contains("ReservationId =\"4711000100\""));
    const QString sent = QString::fromUtf8(confirmations[1].req);
    ASSERT_TRUE(sent.contains(QStringLiteral("ReservationId =\"4711000101\"")));
    ASSERT_TRUE(sent.contains(Password));
    const QString shownRequest =
        window.findChild<QPlainTextEdit*>(QStringLiteral("Text1_0"))->toPlainText();
    EXPECT_FALSE(shownRequest.contains(Password));
    EXPECT_EQ(shownRequest,
              withoutCarriageReturns(QString(sent).replace(Password, QStringLiteral("********"))));
    EXPECT_FALSE(context.LastResponse.isEmpty());
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("Text1_1"))->toPlainText(),
              withoutCarriageReturns(context.LastResponse));

    // The confirmation left over was sent again and taken; the window counted again.
    EXPECT_EQ(pending->text(), QStringLiteral("Conferme in sospeso: 0"));
    EXPECT_FALSE(window.isBusy());
}

TEST_F(ReviewThroughDialogsTest, AModificationIsCarriedThroughTheDialogsAndShownInTheList)
{
    const QString id = QStringLiteral("4711000102");
    offer(booking(id, {QStringLiteral("DBL")}, 2));
    const QString room = freeRooms(QStringLiteral("DBL")).value(0);
    ASSERT_FALSE(room.isEmpty());

    KestrinContext context;
    context.workDir = workDir();
    context.ini = KestrinIni::read(workDir());
    context.now = [] { return QDateTime(today(), QTime(10, 12)); }; // not a download minute
    PRDeskTop window(context, ProgramDeskTopActions());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* download = window.findChild<QPushButton*>(QStringLiteral("T4"));

    {
        DialogDriver staff({type(QStringLiteral("12/12/2026")), choose(room),
                            press(QMessageBox::Ok), press(QMessageBox::No)});
        QTest::mouseClick(download, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 60000));
        ASSERT_EQ(staff.stepsLeft(), 0);
    }

    // The guest stays a night longer: the notice says what changed, the staff carry it and
    // give the same room for the new stay.
    offer(booking(id, {QStringLiteral("DBL")}, 3));
    DialogDriver staff({type(QStringLiteral("12/12/2026")), press(QMessageBox::Yes), choose(room),
                        press(QMessageBox::Ok), press(QMessageBox::No)});
    QTest::mouseClick(download, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 60000));
    const QList<DialogDriver::Seen>& seen = staff.seen();
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen[1].title, QStringLiteral("Prenotazione modificata"));
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("Partenza: 12/01/2030 → 13/01/2030")))
        << seen[1].text.toStdString();
    EXPECT_EQ(seen[2].title, QStringLiteral("Prenotazioni on-line"));
    EXPECT_TRUE(seen[2].text.startsWith(QStringLiteral("PRENOTAZIONE MODIFICATA DAL WEB!")));

    // The books hold the new stay in the same room, and the list says the change was carried.
    Session session(storeConfig());
    const auto card = session.findFirst(tables::SchedaPrenotazione,
                                        Criteria().eq(QStringLiteral("NVoucher"), id));
    ASSERT_TRUE(card);
    const QList<Record> rooms =
        session.findAll(tables::CamerePrenotazione,
                        Criteria().eq(QStringLiteral("NumeroPrenotazione"),
                                      card->integer(QStringLiteral("NumeroPrenotazione"))));
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0].text(QStringLiteral("NumeroCamera")), room);
    EXPECT_EQ(rooms[0].text(QStringLiteral("DataPartenza")), QStringLiteral("20300113"));
    const auto row =
        session.findFirst(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), id));
    ASSERT_TRUE(row);
    const WebReservation listed = ReadWebReservation(session, *row);
    EXPECT_EQ(listed.state, WebReservationState::Registered);
    EXPECT_TRUE(listed.stateText.contains(QStringLiteral("(modifica riportata)")))
        << listed.stateText.toStdString();
}
