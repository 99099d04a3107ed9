/*
 * Tests the windows over the stored web reservations: the reservations list with its filters,
 * overbooking mark, details window and offer-again button, the activity log window, and the main
 * window's view menu that opens both. The fixture comes from WebReservationsScenario, which
 * supplies one reservation number per state (Registered, Declined, Waiting and so on), the store
 * config, the work dir and today. now() pins the clock at 11:00 of that day so every window judges
 * states against one moment. The helpers read cells through the view's model, so the checks see
 * rows as filtered and sorted for display.
 */
#include "activity/ActivityLog.h"
#include "books/WebReservationsModel.h"
#include "context/KestrinContext.h"
#include "gui/ActivityLogWindow.h"
#include "gui/PRDeskTop.h"
#include "gui/ReservationsWindow.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/WebReservationsScenario.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kestrin;
using namespace Qt::StringLiterals;

namespace {

class ReservationsWindowsTest : public test::WebReservationsScenario
{
protected:
    // Static, so its address can be passed as the window's clock.
    static QDateTime now() { return QDateTime(today(), QTime(11, 0)); }
    // The display text of one column for every row the view's model currently has, in view order.
    static QStringList column(const QTableView* table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts.append(table->model()->index(row, column).data().toString());
        return texts;
    }
    // Returns -1 when the number is not listed, since QStringList::indexOf does.
    static int rowOf(const QTableView* table, const QString& NPren)
    {
        return int(column(table, WebReservationsModel::NPrenColumn).indexOf(NPren));
    }
    // Picks the filter entry by its label; the ASSERT ends only this helper if the label is
    // absent, so the caller's own checks go on.
    static void chooseState(ReservationsWindow& window, const QString& label)
    {
        auto* state = window.findChild<QComboBox*>(u"state"_s);
        const int index = state->findText(label);
        ASSERT_GE(index, 0) << label.toStdString();
        state->setCurrentIndex(index);
    }
};

TEST_F(ReservationsWindowsTest, TheReservationsWindowFiltersMarksOverbookingAndShowsDetails)
{
    const QString type = stayType(Registered);
    // The Registered reservation's stay type gets -2 free rooms on its first night, which the
    // state column must report as SOVRAPRENOTATA with that type and date.
    setFreeOnFirstNight(type, -2);
    ReservationsWindow window(storeConfig(), &now);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), u"Prenotazioni web"_s);
    QTableView* table = window.table();
    // With no filter set, all eight scenario reservations are listed.
    ASSERT_EQ(table->model()->rowCount(), 8);
    // Sorted by arrival: the first week first.
    EXPECT_EQ(column(table, WebReservationsModel::NPrenColumn).value(0), Registered);

    // The overbooked reservation is drawn in the warning colour and says so; the others not.
    const int overbooked = rowOf(table, Registered);
    const QModelIndex state = table->model()->index(overbooked, WebReservationsModel::StateColumn);
    EXPECT_TRUE(state.data().toString().contains(u"SOVRAPRENOTATA ("_s + type + u": 10/01/2030)"_s))
        << state.data().toString().toStdString();
    EXPECT_TRUE(state.data(Qt::BackgroundRole).canConvert<QBrush>());
    const QModelIndex other =
        table->model()->index(rowOf(table, Declined), WebReservationsModel::StateColumn);
    // Only the overbooked row carries a background; other rows give an invalid value for that
    // role.
    EXPECT_FALSE(other.data(Qt::BackgroundRole).isValid());

    // Days and state narrow the list.
    auto* from = window.findChild<QDateEdit*>(u"from"_s);
    auto* to = window.findChild<QDateEdit*>(u"to"_s);
    // Both ends on the week-3 arrival leave the two rows arriving that day; both are cancelled, so
    // Cancellata keeps two and Registrata keeps none.
    from->setDate(weekArrival(3));
    to->setDate(weekArrival(3));
    EXPECT_EQ(table->model()->rowCount(), 2);
    chooseState(window, u"Cancellata"_s);
    EXPECT_EQ(table->model()->rowCount(), 2);
    chooseState(window, u"Registrata"_s);
    EXPECT_EQ(table->model()->rowCount(), 0);
    // Setting both edits to their minimum lifts the date limit: with Registrata still chosen, the
    // Registered and Unconfirmed rows come back.
    from->setDate(from->minimumDate());
    to->setDate(to->minimumDate());
    EXPECT_EQ(table->model()->rowCount(), 2); // Registered and Unconfirmed
    // Sovraprenotata narrows the list to the single overbooked reservation.
    chooseState(window, u"Sovraprenotata"_s);
    EXPECT_EQ(column(table, WebReservationsModel::NPrenColumn), QStringList{Registered});

    // A double click opens the reservation: rooms, nights with their prices, its history.
    table->selectRow(0);
    // The centre of the first cell is the point used for both clicks below.
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    // The view takes a double click only on the row that the first click pressed.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_NE(window.detailsWindow(), nullptr);
    EXPECT_EQ(window.detailsWindow()->windowTitle(), u"Prenotazione web "_s + Registered);
    const QString details =
        window.detailsWindow()->findChild<QPlainTextEdit*>(u"details"_s)->toPlainText();
    EXPECT_TRUE(details.contains(u"Camere:\n  1 × DBL"_s)) << details.toStdString();
    EXPECT_TRUE(details.contains(u"Prezzi per notte:\n  10/01/2030 DBL"_s))
        << details.toStdString();
    EXPECT_TRUE(details.contains(u"Registrazione: Registrata con il n."_s))
        << details.toStdString();
    window.detailsWindow()->close();
}

TEST_F(ReservationsWindowsTest, OfferAgainIsOnlyForDeclinedOrRefusedAndPutsItBackToWaiting)
{
    ReservationsWindow window(storeConfig(), &now);
    QTableView* table = window.table();
    auto* offerAgain = window.findChild<QPushButton*>(u"offerAgain"_s);
    ASSERT_EQ(offerAgain->text(), u"Riproponi"_s);
    // The button is enabled only while a Declined or Refused row is selected; the loop covers
    // every other state.
    EXPECT_FALSE(offerAgain->isEnabled()); // nothing chosen

    for (const QString& NPren : {Registered, Cancelled, Changed, Unconfirmed, Waiting}) {
        table->selectRow(rowOf(table, NPren));
        EXPECT_FALSE(offerAgain->isEnabled()) << NPren.toStdString();
    }
    table->selectRow(rowOf(table, Refused));
    EXPECT_TRUE(offerAgain->isEnabled());
    table->selectRow(rowOf(table, Declined));
    ASSERT_TRUE(offerAgain->isEnabled());
    QTest::mouseClick(offerAgain, Qt::LeftButton);
    EXPECT_EQ(
        window.findChild<QLabel*>(u"message"_s)->text(),
        u"La prenotazione %1 sarà proposta di nuovo alla prossima revisione."_s.arg(Declined));
    // The row is read again after the click, because the state column must now show it as waiting
    // for review.
    const QModelIndex state =
        table->model()->index(rowOf(table, Declined), WebReservationsModel::StateColumn);
    EXPECT_EQ(state.data().toString(), u"In attesa di revisione"_s);
    // A fresh session proves the ReviewAgain entry reached the store, not just the window.
    Session session(storeConfig());
    EXPECT_EQ(ReadActivity(session, {{}, {}, activity::ReviewAgain, Declined}).size(), 1);
}

TEST_F(ReservationsWindowsTest, AReservationThatCouldNotBeReadIsListedWithItsReason)
{
    {
        // The block ends this session before the window opens its own.
        Session session(storeConfig());
        const auto row =
            session.findFirst(tables::Reservations, Criteria().eq(u"NPren"_s, Waiting));
        ASSERT_TRUE(row);
        // The stored row gets a problem text, and the state column must show it after "Non
        // letta:".
        session.update(tables::Reservations, row->rowKey(),
                       {{u"Registrata"_s, 3}, {u"Problem"_s, u"tipo di camera non leggibile"_s}});
    }
    ReservationsWindow window(storeConfig(), &now);
    QTableView* table = window.table();
    const int notRead = rowOf(table, Waiting);
    ASSERT_GE(notRead, 0);
    EXPECT_EQ(table->model()->index(notRead, WebReservationsModel::StateColumn).data().toString(),
              u"Non letta: tipo di camera non leggibile"_s);
    // Not offered again by hand: it comes back when the engine sends a readable copy.
    table->selectRow(notRead);
    // A reservation that could not be read cannot be offered again, even though it is selected.
    EXPECT_FALSE(window.findChild<QPushButton*>(u"offerAgain"_s)->isEnabled());
    chooseState(window, u"Non letta"_s);
    EXPECT_EQ(column(table, WebReservationsModel::NPrenColumn), QStringList{Waiting});
}

TEST_F(ReservationsWindowsTest, TheLogWindowFiltersBySinceDateAndText)
{
    Session session(storeConfig());
    // The count of every activity entry serves as the unfiltered reference.
    const int all = int(ReadActivity(session).size());
    ASSERT_GT(all, 10);
    ActivityLogWindow window(storeConfig(), today());
    EXPECT_EQ(window.windowTitle(), u"Registro attività"_s);
    QTableView* table = window.table();
    // The window opens with a since-date of today, and every entry is dated today, so none is
    // hidden.
    EXPECT_EQ(table->model()->rowCount(), all); // every entry is of today
    EXPECT_EQ(table->model()->headerData(2, Qt::Horizontal).toString(), u"Tipo"_s);

    // Filtering by a reservation number must keep some rows but not all, and each kept row must
    // contain the number in at least one column.
    window.findChild<QLineEdit*>(u"text"_s)->setText(Registered);
    const int aboutOne = table->model()->rowCount();
    EXPECT_GT(aboutOne, 0);
    EXPECT_LT(aboutOne, all);
    for (int row = 0; row < aboutOne; ++row) {
        QString line;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            line += table->model()->index(row, c).data().toString() + u' ';
        EXPECT_TRUE(line.contains(Registered)) << line.toStdString();
    }
    window.findChild<QLineEdit*>(u"text"_s)->clear();

    auto* since = window.findChild<QDateEdit*>(u"since"_s);
    // A since-date of tomorrow hides everything; the minimum date shows everything again.
    since->setDate(today().addDays(1));
    EXPECT_EQ(table->model()->rowCount(), 0);
    since->setDate(since->minimumDate());
    EXPECT_EQ(table->model()->rowCount(), all);
    // Newest first.
    EXPECT_GE(table->model()->index(0, 0).data(Qt::UserRole).toDateTime(),
              table->model()->index(all - 1, 0).data(Qt::UserRole).toDateTime());
}

TEST_F(ReservationsWindowsTest, TheMainWindowOpensBothFromItsViewMenu)
{
    // The context shares the scenario's work dir, its ini and the fixed clock, so the desk reads
    // the same store.
    KestrinContext context;
    context.workDir = workDir();
    context.ini = KestrinIni::read(workDir());
    context.now = &now;
    PRDeskTop desk(context, {});
    QStringList titles;
    for (const QString& name : {u"PrenotazioniWeb"_s, u"RegistroAttivita"_s}) {
        auto* action = desk.findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        // Each action opens its window modally, so trigger() blocks; the timer queued just before
        // it records the title and the table's row count, then closes the window so trigger()
        // returns and the loop goes on.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                titles.append(modal->windowTitle());
                if (auto* table = modal->findChild<QTableView*>())
                    titles.append(QString::number(table->model()->rowCount()));
                modal->close();
            }
        });
        action->trigger();
    }
    EXPECT_EQ(titles.value(0), u"Prenotazioni web"_s);
    // The reservations window lists the same eight rows, and the log window is not empty.
    EXPECT_EQ(titles.value(1), u"8"_s);
    EXPECT_EQ(titles.value(2), u"Registro attività"_s);
    EXPECT_NE(titles.value(3), u"0"_s);
}

} // namespace
