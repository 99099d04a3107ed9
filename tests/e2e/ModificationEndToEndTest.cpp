/*
 * Drives a full download against the demo hotel for a booking that the engine sends again under an
 * identifier already registered. registerFirst offers a two-night double, answers the room
 * question with a free room and the print question with "n", and returns that room. Each test then
 * offers a changed or cancelled version under the same Id and downloads again, checking the
 * notices shown, the summary counters and the rows left in the books. Every download builds new
 * scripted questions, so shownWithTitle sees only what the latest run showed.
 */
#include "activity/ActivityLog.h"
#include "books/ReservationChanges.h"
#include "context/KestrinContext.h"
#include "context/SettingsFile.h"
#include "intake/DownloadReservations.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"
#include "support/WaitForFile.h"

using namespace kestrin;
using namespace Qt::StringLiterals;

namespace {

// A reservation registered through a real download that the booking engine sends again,
// changed or cancelled.
class ModificationEndToEndTest : public test::DemoHotelTest
{
protected:
    // The answers are used in the order the run asks its questions, and the clock is fixed at
    // 10:10 today. Replacing questions on each call drops the texts shown by earlier runs.
    DownloadSummary download(const QStringList& answers)
    {
        questions = std::make_unique<test::ScriptedQuestions>(answers);
        KestrinContext context;
        context.workDir = workDir();
        context.ini = KestrinIni::read(workDir());
        SettingsFile(workDir()).load(context.settings);
        context.questions = questions.get();
        context.now = [] { return QDateTime(today(), QTime(10, 10)); };
        return DownloadReservations(context);
    }
    // Registers the reservation in a first download and returns its room.
    QString registerFirst()
    {
        // The last argument sets the number of nights. Two nights give the stay 10/01/2030 to
        // 12/01/2030, as the longer-stay notice later shows.
        offer(booking(Id, {u"DBL"_s}, 2));
        const QString room = freeRooms(u"DBL"_s).value(0);
        EXPECT_FALSE(room.isEmpty());
        // The two answers go to the room question and then the print question. EXPECT only records
        // a failure, so the room is still returned when registration fails.
        EXPECT_EQ(download({room, u"n"_s}).review.registered, 1);
        return room;
    }
    Record reservation(Session& session)
    {
        return *session.findFirst(tables::Reservations, Criteria().eq(u"NPren"_s, Id));
    }
    Record card(Session& session)
    {
        return *session.findFirst(tables::SchedaPrenotazione, Criteria().eq(u"NVoucher"_s, Id));
    }
    QList<Record> roomsOf(Session& session, qint64 N)
    {
        return session.findAll(tables::CamerePrenotazione,
                               Criteria().eq(u"NumeroPrenotazione"_s, N));
    }
    // Reads one day's slot of the Confermate field from the type's DisponibilitaTipi row. It
    // returns -1 when the row is absent, so a missing row is not mistaken for a zero count.
    int confirmed(Session& session, const QString& type, int day)
    {
        const auto row = session.findFirst(tables::DisponibilitaTipi,
                                           Criteria().eq(u"AMT"_s, u"203001"_s + type));
        return row ? test::DaySlot(row->text(u"Confermate"_s), day) : -1;
    }
    QStringList shownWithTitle(const QString& title) const
    {
        QStringList texts;
        for (const auto& s : questions->shown()) {
            if (s.title == title)
                texts.append(s.text);
        }
        return texts;
    }

    // Every offer in the fixture uses this one identifier, so each later offer reaches the intake
    // as the same booking sent again.
    inline static const QString Id = u"4711000077"_s;
    std::unique_ptr<test::ScriptedQuestions> questions;
};

TEST_F(ModificationEndToEndTest, ALongerStayIsShownOldAgainstNewAndCarriedIntoTheBooks)
{
    const QString room = registerFirst();
    // The guest stays a night longer: same identifier, three nights.
    offer(booking(Id, {u"DBL"_s}, 3));
    // "s" accepts carrying the change, and the room answer keeps the guest's room for the third
    // night.
    const DownloadSummary summary = download({u"s"_s, room});
    EXPECT_EQ(summary.intake.modified, 1);
    EXPECT_EQ(summary.review.rewritten, 1);

    const QStringList notices = shownWithTitle(u"Prenotazione modificata"_s);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"Partenza: 12/01/2030 → 13/01/2030"_s))
        << notices[0].toStdString();
    EXPECT_TRUE(notices[0].endsWith(u"Riportare la modifica nella scheda prenotazione?"_s));
    // The guest's own room is offered again for the new stay.
    const QStringList roomQuestions = shownWithTitle(u"Prenotazioni on-line"_s);
    ASSERT_EQ(roomQuestions.size(), 1);
    EXPECT_TRUE(roomQuestions[0].startsWith(u"PRENOTAZIONE MODIFICATA DAL WEB!"_s));
    EXPECT_TRUE(roomQuestions[0].contains(u"\r\n"_s + room + u' '));

    Session session(storeConfig());
    const Record written = card(session);
    const qint64 N = written.integer(u"NumeroPrenotazione"_s);
    const QList<Record> rooms = roomsOf(session, N);
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0].text(u"NumeroCamera"_s), room);
    EXPECT_EQ(rooms[0].text(u"DataPartenza"_s), u"20300113"_s);
    EXPECT_EQ(session.count(tables::Arrangiamento, Criteria().eq(u"CodiceCliente"_s, N)), 3);
    const QString type = rooms[0].text(u"TipoCamera"_s);
    // Counts are kept per night. Days 10 and 12 now hold the stay, and day 13, the new departure,
    // stays at zero.
    EXPECT_EQ(confirmed(session, type, 10), 1);
    EXPECT_EQ(confirmed(session, type, 12), 1);
    EXPECT_EQ(confirmed(session, type, 13), 0);
    EXPECT_EQ(reservation(session).integer(u"ChangeState"_s), int(ChangeState::Carried));
    const auto rewrites = ReadActivity(session, {{}, {}, activity::Rewrite, Id});
    ASSERT_EQ(rewrites.size(), 1);
    EXPECT_TRUE(rewrites[0].description.contains(u"Partenza: 12/01/2030 → 13/01/2030"_s));

    // Later the guest cancels under the same identifier: carried, and the staff told.
    fixtures::FixtureReservation cancelled = booking(Id, {u"DBL"_s}, 3);
    cancelled.status = u"Cancelled"_s;
    offer(cancelled);
    // No answers are given: the cancellation is carried without asking, and its notice is only
    // shown.
    const DownloadSummary third = download({});
    EXPECT_EQ(third.intake.cancelledAfterRegistration, 1);
    EXPECT_EQ(third.review.cancellations, 1);
    EXPECT_TRUE(shownWithTitle(u"Cancellazione"_s)
                    .contains(u"Cancellata Prenotazione n. %1 a nome di %2"_s.arg(N).arg(
                        written.text(u"NomeCliente"_s))));
    Session after(storeConfig());
    EXPECT_EQ(card(after).text(u"TipoPrenotazione"_s), u"A"_s);
    // Carrying the cancellation takes the confirmed count for the first night back to zero.
    EXPECT_EQ(confirmed(after, type, 10), 0);
}

TEST_F(ModificationEndToEndTest, AChangeTheStaffLeaveKeepsTheBooksAndIsMarked)
{
    const QString room = registerFirst();
    fixtures::FixtureReservation dearer = booking(Id, {u"DBL"_s}, 2);
    dearer.total = u"999.00"_s;
    offer(dearer);
    Session before(storeConfig());
    const qint64 N = card(before).integer(u"NumeroPrenotazione"_s);
    const QList<Record> roomsBefore = roomsOf(before, N);

    // "n" declines to carry the dearer total. No room question follows, so the rooms and counts
    // must stay as they were before.
    const DownloadSummary summary = download({u"n"_s});
    EXPECT_EQ(summary.intake.modified, 1);
    EXPECT_EQ(summary.review.changesLeft, 1);
    const QStringList notices = shownWithTitle(u"Prenotazione modificata"_s);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"Totale: "_s)) << notices[0].toStdString();
    // The new total is shown with a decimal comma, so "999.00" appears as "999,00".
    EXPECT_TRUE(notices[0].contains(u"→ 999,00"_s)) << notices[0].toStdString();

    Session session(storeConfig());
    EXPECT_EQ(roomsOf(session, N).size(), roomsBefore.size());
    EXPECT_EQ(roomsOf(session, N).value(0).text(u"NumeroCamera"_s), room);
    EXPECT_EQ(reservation(session).integer(u"ChangeState"_s), int(ChangeState::Left));
    EXPECT_EQ(ReadActivity(session, {{}, {}, activity::Modification, Id}).size(), 1);
    // Not asked again at the next download when nothing new arrives.
    download({});
    EXPECT_TRUE(shownWithTitle(u"Prenotazione modificata"_s).isEmpty());
}

} // namespace
