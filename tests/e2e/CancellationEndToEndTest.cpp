#include "books/CancellationTarget.h"
#include "books/WebReservation.h"
#include "context/KestrinContext.h"
#include "intake/DownloadReservations.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"

using namespace kestrin;
using namespace kestrin::fixtures;
using namespace Qt::StringLiterals;

namespace {

// Staff who give rooms to the first reservation they are asked about, say no to printing its
// card, and then answer nothing more.
class FirstReservationOnly : public test::ScriptedQuestions
{
public:
    std::optional<QString> askRoom(const RoomQuestion& question) override
    {
        asked.append(question.summary);
        if (done)
            return std::nullopt;
        return question.freeRooms.isEmpty() ? u"-"_s : question.freeRooms.first().number;
    }
    std::optional<bool> askYesNo(const QString& question, const QString& title) override
    {
        ScriptedQuestions::askYesNo(question, title);
        done = true;
        return false;
    }

    QStringList asked; // the summaries of every room question
    bool done = false;
};

// The demo's day of web reservations: twelve, the eleventh a cancellation ("471000000C10") of
// an earlier one whose identifier shares its first nine characters with nine others.
class CancellationEndToEndTest : public test::DemoHotelTest
{
protected:
    void SetUp() override
    {
        DemoHotelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GeneratorOptions options;
        options.count = 12;
        options.seed = 7;
        // As the demo script makes them: created yesterday and today, arriving from a week on.
        options.createdFrom = today().addDays(-1);
        options.firstArrival = options.createdFrom.addDays(8);
        options.roomTypes = {u"DBL"_s, u"SGL"_s, u"TRP"_s, u"SUI"_s};
        generated = GeneratedReservations(options);
        for (const FixtureReservation& r : std::as_const(generated)) {
            if (r.status == u"Cancelled")
                cancellation = r;
        }
        ASSERT_EQ(cancellation.id, u"471000000C10"_s);
        for (const FixtureReservation& r : std::as_const(generated)) {
            if (r.status != u"Cancelled" && r.id.left(9) == cancellation.id.left(9) &&
                r.surname == cancellation.surname && r.arrival == cancellation.arrival)
                cancelled = r;
        }
        ASSERT_FALSE(cancelled.id.isEmpty());
        // As the demo found it: the cancellation is Rossi's (the demo ran a day later, so its
        // stays lie a day later too).
        EXPECT_EQ(cancelled.surname, u"Rossi"_s);
        EXPECT_EQ(cancelled.arrival, QDate(2026, 12, 24));
    }

    DownloadSummary download(test::ScriptedQuestions& staff)
    {
        KestrinContext context = downloadContext(staff);
        return DownloadReservations(context);
    }

    qint64 registrata(Session& session, const QString& npren)
    {
        return session.findFirst(tables::Reservations, Criteria().eq(u"NPren"_s, npren))
            ->integer(u"Registrata"_s);
    }
    QStringList confirmedIds() const
    {
        QStringList ids;
        for (const auto& r : simulator.requests()) {
            if (r.path != u"/otaserver/confirmReservation.php")
                continue;
            const QString req = QString::fromUtf8(r.req);
            const qsizetype at = req.indexOf(u"ReservationId =\""_s);
            if (at >= 0)
                ids.append(req.mid(at + 16).section(u'"', 0, 0));
        }
        return ids;
    }
    std::optional<Record> cardOf(Session& session, const QString& voucher)
    {
        return session.findFirst(tables::SchedaPrenotazione, Criteria().eq(u"NVoucher"_s, voucher));
    }

    // What must hold once the cancellation has arrived, whichever download brought it: the
    // booking the staff registered keeps its card, the cancelled one is withdrawn unasked, the
    // engine hears of the cancellation and never of the withdrawn booking.
    void expectWithdrawnNotRegistered(const FirstReservationOnly& staff)
    {
        Session session(storeConfig());
        // The one web card: the booking the staff registered, sharing the nine characters.
        const QList<Record> web =
            session.findAll(tables::SchedaPrenotazione,
                            Criteria().startsWith(u"NVoucher"_s, cancellation.id.left(9)));
        ASSERT_EQ(web.size(), 1);
        EXPECT_NE(web.first().text(u"NVoucher"_s), cancelled.id);
        EXPECT_EQ(web.first().text(u"TipoPrenotazione"_s), u"C"_s);
        EXPECT_EQ(session.count(tables::SchedaPrenotazione,
                                Criteria()
                                    .eq(u"TipoPrenotazione"_s, u"A"_s)
                                    .startsWith(u"NVoucher"_s, cancellation.id.left(9))),
                  0);
        EXPECT_FALSE(cardOf(session, cancelled.id));
        EXPECT_EQ(registrata(session, cancelled.id), Registrata::Withdrawn);
        EXPECT_EQ(registrata(session, cancellation.id), 1);
        for (const QString& summary : staff.asked)
            EXPECT_FALSE(summary.contains(cancelled.id)) << "asked about a withdrawn booking";
        EXPECT_TRUE(confirmedIds().contains(cancellation.id));
        EXPECT_FALSE(confirmedIds().contains(cancelled.id));
        for (const WebReservation& r : ReadWebReservations(session)) {
            if (r.NPren == cancelled.id) {
                EXPECT_EQ(r.state, WebReservationState::Cancelled);
                EXPECT_EQ(r.stateText, u"Cancellata prima della revisione"_s);
            }
        }
    }

    // The whole day in one answer, the cancellation where its file name puts it (the simulator
    // answers with the files in name order).
    void sameAnswer(const QString& cancellationFile)
    {
        for (const FixtureReservation& r : std::as_const(generated)) {
            if (r.status != u"Cancelled")
                offer(r);
        }
        writeFile(cancellationFile, ReservationBlock(cancellation).toUtf8());
        FirstReservationOnly staff;
        const DownloadSummary summary = download(staff);
        EXPECT_EQ(summary.review.withdrawn, 1);
        EXPECT_EQ(summary.review.registered, 1);
        EXPECT_TRUE(summary.outcome.text.endsWith(
            u"12 lette, 12 nuove, 1 cancellazione, 9 in attesa di revisione"_s))
            << summary.outcome.text.toStdString();
        expectWithdrawnNotRegistered(staff);
    }

    QList<FixtureReservation> generated;
    FixtureReservation cancellation;
    FixtureReservation cancelled;
};

TEST_F(CancellationEndToEndTest, TheDemosCancellationWithdrawsItsOwnWaitingBookingNotAnother)
{
    // As the demo found it: the staff register one booking and leave the others waiting; the
    // cancellation arrives in a later answer.
    for (const FixtureReservation& r : std::as_const(generated)) {
        if (r.status != u"Cancelled")
            offer(r);
    }
    FirstReservationOnly firstStaff;
    const DownloadSummary first = download(firstStaff);
    EXPECT_EQ(first.review.registered, 1);
    EXPECT_TRUE(first.outcome.text.contains(u"10 in attesa di revisione"_s))
        << first.outcome.text.toStdString();

    offer(cancellation);
    test::ScriptedQuestions nobody;
    const DownloadSummary second = download(nobody);
    EXPECT_EQ(second.review.cancellations, 1);
    EXPECT_EQ(second.review.withdrawn, 1);
    EXPECT_EQ(second.review.cancellationsNotCarried, 0);
    EXPECT_TRUE(second.outcome.text.endsWith(
        u"12 lette, 1 nuova, 1 cancellazione, 9 in attesa di revisione"_s))
        << second.outcome.text.toStdString();
    EXPECT_FALSE(nobody.textsShown(u"Cancellazione"_s)
                     .filter(cancelled.id)
                     .filter(u"prima della revisione"_s)
                     .isEmpty());
    expectWithdrawnNotRegistered(firstStaff);
}

TEST_F(CancellationEndToEndTest, ACancellationAfterItsBookingInTheSameAnswerWithdrawsIt)
{
    sameAnswer(u"fixtures/reservations/9-cancellation.xml"_s);
}

TEST_F(CancellationEndToEndTest, ACancellationBeforeItsBookingInTheSameAnswerWithdrawsIt)
{
    sameAnswer(u"fixtures/reservations/0-cancellation.xml"_s);
}

} // namespace

TEST_F(CancellationEndToEndTest, ABookingCancelledUnderItsOwnIdentifierWhileWaitingIsWithdrawn)
{
    for (const FixtureReservation& r : std::as_const(generated)) {
        if (r.status != u"Cancelled")
            offer(r);
    }
    test::ScriptedQuestions nobody;
    download(nobody);
    // The engine sends the same booking again, now cancelled under its own identifier.
    FixtureReservation withdrawn = generated.at(2);
    ASSERT_NE(withdrawn.status, u"Cancelled"_s);
    withdrawn.status = u"Cancelled"_s;
    offer(withdrawn);

    FirstReservationOnly staff;
    const DownloadSummary second = download(staff);
    EXPECT_EQ(second.intake.withdrawn, 1);
    EXPECT_EQ(second.review.cancellationsNotCarried, 0);
    EXPECT_TRUE(second.outcome.text.contains(u"1 cancellazione"_s))
        << second.outcome.text.toStdString();
    for (const QString& summary : staff.asked)
        EXPECT_FALSE(summary.contains(withdrawn.id)) << "asked about a withdrawn booking";
    {
        Session session(storeConfig());
        EXPECT_EQ(registrata(session, withdrawn.id), Registrata::Withdrawn);
        EXPECT_FALSE(cardOf(session, withdrawn.id));
        bool listed = false;
        for (const WebReservation& r : ReadWebReservations(session)) {
            if (r.NPren != withdrawn.id)
                continue;
            listed = true;
            EXPECT_EQ(r.state, WebReservationState::Cancelled);
            EXPECT_EQ(r.stateText, u"Cancellata prima della revisione"_s);
        }
        EXPECT_TRUE(listed);
    }
    // The engine hears of the cancellation in the same run, and once only however often it
    // sends it again.
    EXPECT_EQ(confirmedIds().count(withdrawn.id), 1);
    test::ScriptedQuestions later;
    const DownloadSummary third = download(later);
    EXPECT_EQ(third.intake.withdrawn, 0);
    EXPECT_EQ(confirmedIds().count(withdrawn.id), 1);
    Session session(storeConfig());
    EXPECT_EQ(registrata(session, withdrawn.id), Registrata::Withdrawn);
    EXPECT_FALSE(cardOf(session, withdrawn.id));
}
