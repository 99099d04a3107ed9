#include "context/KestrinContext.h"
#include "desk/DeskTopActions.h"
#include "gui/ActivityLogWindow.h"
#include "gui/PRDeskTop.h"
#include "support/DemoHotelTest.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace kestrin;
using namespace Qt::StringLiterals;

namespace {

// What a text looks like to the staff: a widget that reads it as markup shows what the markup
// draws, not its characters.
QString shown(const QString& text, Qt::TextFormat format)
{
    const bool rich =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// A named pipe that records whether anything opened it: it is opened for writing, without
// waiting, as soon as a reader has opened it, which also lets that reader go on (it reads an
// empty file), so a test cannot hang on it.
class WatchedPipe
{
public:
    explicit WatchedPipe(const QString& path) : m_path(path.toLocal8Bit())
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        m_watch = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~WatchedPipe()
    {
        m_stop = true;
        m_watch.join();
    }
    bool made() const { return m_made; }
    bool opened() const { return m_opened; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watch;
};

// The staff at the window: a day for the download, the first free room, no to every question
// (the print, a modification), OK to every message. Records what each message box showed.
class Staff : public QObject
{
public:
    struct Message
    {
        QString title;
        QString text;
    };

    Staff()
    {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
        m_poll.start();
    }
    QList<Message> messages;
    QStringList roomQuestions; // summary and facts of each room question, as shown

    QStringList messagesTitled(const QString& title) const
    {
        QStringList texts;
        for (const Message& m : messages)
            if (m.title == title)
                texts.append(m.text);
        return texts;
    }

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
            messages.append({box->windowTitle(), shown(label->text(), label->textFormat())});
            QAbstractButton* no = box->button(QMessageBox::No);
            QTest::mouseClick(no ? no : box->button(QMessageBox::Ok), Qt::LeftButton);
        } else if (auto* rooms = modal->findChild<QTreeWidget*>(u"freeRooms"_s)) {
            auto* facts = modal->findChild<QLabel*>(u"facts"_s);
            roomQuestions.append(modal->findChild<QPlainTextEdit*>(u"summary"_s)->toPlainText() +
                                 u'\n' + shown(facts->text(), facts->textFormat()));
            rooms->setCurrentItem(rooms->topLevelItem(0));
            static_cast<QDialog*>(modal)->accept();
        } else if (auto* field = modal->findChild<QLineEdit*>(u"answer"_s)) {
            field->setText(u"12/12/2026"_s);
            static_cast<QDialog*>(modal)->accept();
        } else {
            static_cast<QDialog*>(modal)->reject();
        }
    }

    QTimer m_poll;
    QPointer<QWidget> m_last;
};

class HostileGuestsTest : public test::DemoHotelTest
{
};

TEST_F(HostileGuestsTest, GuestsNamesAreShownAsTheyAreAndNoMarkupOpensAFile)
{
    QTemporaryDir pipes(QDir::tempPath() + u"/kp-XXXXXX"_s);
    ASSERT_TRUE(pipes.isValid());
    const QString pipe = pipes.filePath(u"p"_s);
    WatchedPipe watched(pipe);
    ASSERT_TRUE(watched.made());

    struct Guest
    {
        QString surname; // stored and shown cut to 50 characters
        QString givenName;
    };
    const QList<Guest> guests{
        {u"<img src=%1>"_s.arg(pipe), u"Mario"_s},
        {u"<a href=//evil.example>Clicca</a>"_s, u"<h1>BIG</h1>"_s},
        {u"<b>Rossi</b> &amp; <i>figli</i>"_s, u"&lt;b&gt;"_s},
        {QString::fromUtf16(u"Rossi\u202Eissor\u2066x\u2069\u200B"), u"Anna"_s},
        {u"<table><tr><td>"_s.repeated(3) + u"12345"_s, u"<br>"_s},      // 50 characters
        {u"<img src=%1>"_s.arg(pipe) + u"<p>"_s.repeated(20), u"Ugo"_s}, // cut at 50
    };
    // A cancellation finds its card by the first nine characters: each guest has their own.
    const auto offerAll = [&](int nights, const QString& status) {
        for (int i = 0; i < guests.size(); ++i) {
            auto reservation = booking(u"47%1000301"_s.arg(i + 11), {u"DBL"_s}, nights);
            reservation.surname = guests[i].surname;
            reservation.givenName = guests[i].givenName;
            reservation.status = status;
            offer(reservation);
        }
    };
    offerAll(2, u"Book"_s);
    const auto named = [&](int i) {
        return (guests[i].surname.left(50) + u' ' + guests[i].givenName).trimmed();
    };

    KestrinContext context;
    context.workDir = workDir();
    context.ini = KestrinIni::read(workDir());
    context.now = [] { return QDateTime(today(), QTime(10, 12)); }; // not a download minute
    PRDeskTop window(context, ProgramDeskTopActions());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* download = window.findChild<QPushButton*>(u"T4"_s);

    // Registered, one by one, through the room question.
    {
        Staff staff;
        QTest::mouseClick(download, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 60000));
        ASSERT_EQ(staff.roomQuestions.size(), guests.size());
        for (int i = 0; i < guests.size(); ++i)
            EXPECT_TRUE(
                staff.roomQuestions[i].contains(u"Sig./Sig.ra "_s + guests[i].surname.left(50)))
                << staff.roomQuestions[i].toStdString();
    }
    // Sent again with another stay: the modification notice names the guest.
    offerAll(3, u"Book"_s);
    {
        Staff staff;
        QTest::mouseClick(download, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 60000));
        const QStringList notices = staff.messagesTitled(u"Prenotazione modificata"_s);
        ASSERT_EQ(notices.size(), guests.size());
        for (int i = 0; i < guests.size(); ++i)
            EXPECT_TRUE(notices[i].contains(u" a nome di "_s + named(i) + u", registrata"_s))
                << notices[i].toStdString();
    }
    // Cancelled: the staff are told whose reservation it was.
    offerAll(3, u"Cancelled"_s);
    {
        Staff staff;
        QTest::mouseClick(download, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isBusy(); }, 60000));
        const QStringList cancelled = staff.messagesTitled(u"Cancellazione"_s);
        ASSERT_EQ(cancelled.size(), guests.size());
        for (int i = 0; i < guests.size(); ++i)
            EXPECT_TRUE(cancelled[i].endsWith(u" a nome di "_s + named(i)))
                << cancelled[i].toStdString();
    }

    // The activity log's tooltips show the guests' names as they are.
    ActivityLogWindow log(storeConfig(), today());
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    QTableView* table = log.table();
    QStringList tips;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QModelIndex index = table->model()->index(row, table->model()->columnCount() - 1);
        const QRect cell = table->visualRect(index);
        if (cell.isEmpty())
            continue;
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        table->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(table->viewport(), &help);
        if (QToolTip::isVisible())
            tips.append(shown(QToolTip::text(), Qt::AutoText));
        QToolTip::hideText();
    }
    for (int i = 0; i < guests.size(); ++i)
        EXPECT_FALSE(tips.filter(guests[i].surname.left(50)).isEmpty())
            << guests[i].surname.toStdString() << "\n"
            << tips.join(u'\n').toStdString();

    // Nothing tried to read the file a guest's markup named.
    QTest::qWait(50);
    EXPECT_FALSE(watched.opened());
}

} // namespace
