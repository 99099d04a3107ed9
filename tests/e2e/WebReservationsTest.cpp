/*
 * Checks how web reservations read from the store and the books are shown: state, state text, card
 * number and rooms in the model, the details read for one reservation, sorting and filtering by
 * days and state, overbooking when free counts fall below zero, and offering a declined or refused
 * reservation for review again. The fixture extends a scenario whose reservation ids (Registered,
 * Declined, Refused and others) are named values. SetUp opens a Session on the scenario's store,
 * loads the model and then attaches it to the filter. The model does not follow the store by
 * itself, so tests call reload() after changing the store.
 */
#include "activity/ActivityLog.h"
#include "books/OfferForReviewAgain.h"
#include "books/WebReservationDetails.h"
#include "books/WebReservationsFilter.h"
#include "books/WebReservationsModel.h"
#include "context/KestrinIni.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/WebReservationsScenario.h"

#include <QSet>

using namespace kestrin;
using namespace Qt::StringLiterals;
using State = WebReservationState;
using Choice = WebReservationsFilter::StateChoice;

namespace {

class WebReservationsTest : public test::WebReservationsScenario
{
protected:
    void SetUp() override
    {
        WebReservationsScenario::SetUp();
        // On a skip or fatal failure there is no store to open and the session stays unset;
        // GoogleTest does not run the test body in either case.
        if (IsSkipped() || HasFatalFailure())
            return;
        session = std::make_unique<Session>(storeConfig());
        reload();
        filter.setSourceModel(&model);
    }
    // Replaces the model's rows with a fresh read of the session; a change made through the store
    // shows only after this.
    void reload() { model.load(*session); }
    WebReservation find(const QString& NPren) const
    {
        // A linear search by id; on no match it records a non-fatal failure and returns an empty
        // reservation, so the test goes on and later checks fail on empty fields.
        for (const WebReservation& r : model.reservations()) {
            if (r.NPren == NPren)
                return r;
        }
        ADD_FAILURE() << "no reservation " << NPren.toStdString();
        return {};
    }
    // The reservations the filter lets through, in its order.
    QStringList shown() const
    {
        QStringList ids;
        for (int row = 0; row < filter.rowCount(); ++row)
            ids.append(filter.index(row, WebReservationsModel::NPrenColumn).data().toString());
        return ids;
    }
    // Comparing sets ignores order, for checks where the filter's row order is not the point.
    static QSet<QString> set(const QStringList& ids) { return {ids.begin(), ids.end()}; }
    qint64 registrata(const QString& NPren)
    {
        // Reads the Registrata field of the first Reservations row with this id; the result is
        // dereferenced without a check, so the id must be in the store.
        return session->findFirst(tables::Reservations, Criteria().eq(u"NPren"_s, NPren))
            ->integer(u"Registrata"_s);
    }
    std::unique_ptr<Session> session;
    WebReservationsModel model;
    WebReservationsFilter filter;
};

struct Expected
{
    QString NPren;
    State state;
    // The check only needs this text somewhere inside the state text, not the whole of it.
    QString says; // a part of the state text
    bool card;
    bool pending;
};

TEST_F(WebReservationsTest, EveryReservationShowsTheStateTheStoreAndTheBooksGiveIt)
{
    // Unconfirmed is Registered with a pending confirmation, and Cancellation has the Cancelled
    // state with its own text; only Declined, Refused and Waiting have no card.
    const QList<Expected> table{
        {Registered, State::Registered, u"Registrata n. "_s, true, false},
        {Declined, State::Declined, u"Nessuna camera assegnata: non registrata"_s, false, false},
        {Refused, State::Refused, u"Respinta: La prenotazione 4711003001 ha la partenza"_s, false,
         false},
        {Cancelled, State::Cancelled, u"Cancellata (n. "_s, true, false},
        {Cancellation, State::Cancelled, u"Cancellazione eseguita (n. "_s, true, false},
        {Changed, State::Changed, u"Modificata dopo la registrazione (n. "_s, true, false},
        {Unconfirmed, State::Registered, u" — conferma in sospeso"_s, true, true},
        {Waiting, State::Waiting, u"In attesa di revisione"_s, false, false},
    };
    // The model holds exactly the scenario's eight reservations; ASSERT stops here so a wrong
    // count does not turn into failures for each row.
    ASSERT_EQ(model.rowCount(), table.size());
    for (const Expected& e : table) {
        SCOPED_TRACE(e.NPren.toStdString());
        const WebReservation r = find(e.NPren);
        EXPECT_EQ(r.state, e.state) << r.stateText.toStdString();
        EXPECT_TRUE(r.stateText.contains(e.says)) << r.stateText.toStdString();
        EXPECT_EQ(r.cardNumber > 0, e.card);
        EXPECT_EQ(r.confirmationPending, e.pending);
        EXPECT_FALSE(r.overbooked());
        // Only Declined and Refused may be offered again; every other state must say no.
        EXPECT_EQ(r.canBeOfferedAgain(), e.state == State::Declined || e.state == State::Refused);
    }

    // The registered one with its card number and room as the books hold them.
    const WebReservation registered = find(Registered);
    // The card is found by its NVoucher, which holds the reservation id; its NumeroPrenotazione
    // then keys the room rows.
    const auto card =
        session->findFirst(tables::SchedaPrenotazione, Criteria().eq(u"NVoucher"_s, Registered));
    ASSERT_TRUE(card.has_value());
    const qint64 N = card->integer(u"NumeroPrenotazione"_s);
    EXPECT_EQ(registered.cardNumber, N);
    const auto room =
        session->findFirst(tables::CamerePrenotazione, Criteria().eq(u"NumeroPrenotazione"_s, N));
    // The room number is trimmed before comparing, so the model's room list holds trimmed text.
    EXPECT_EQ(registered.rooms, QStringList{room->text(u"NumeroCamera"_s).trimmed()});
    EXPECT_TRUE(registered.stateText.contains(u"camere "_s + registered.rooms.value(0)));
    EXPECT_EQ(registered.arrival, weekArrival(0));
    EXPECT_EQ(registered.departure, weekArrival(0).addDays(2));
    EXPECT_EQ(registered.guest, u"Ospite0 Mario"_s);
    // The total is text with a comma as the decimal separator.
    EXPECT_EQ(registered.total, u"201,00"_s);
    // A cancellation names the card it cancelled.
    EXPECT_EQ(find(Cancellation).cardNumber, find(Cancelled).cardNumber);
    EXPECT_TRUE(find(Changed).changes.contains(u"Partenza: "_s));
    EXPECT_TRUE(find(Changed).stateText.endsWith(u"scheda non aggiornata"_s));
    // The table shows the same.
    const QModelIndex first = model.index(0, WebReservationsModel::StateColumn);
    EXPECT_EQ(first.data().toString(), registered.stateText);
    EXPECT_EQ(model.index(0, WebReservationsModel::ArrivalColumn).data().toString(),
              u"10/01/2030"_s);
    EXPECT_EQ(model.index(0, WebReservationsModel::CardColumn).data().toString(),
              QString::number(N));
}

TEST_F(WebReservationsTest, DetailsGiveRoomsNightsPricesAndHistory)
{
    const auto details = ReadWebReservationDetails(*session, Registered);
    ASSERT_TRUE(details.has_value());
    // A departure two days after arrival gives two nights and two prices, one for each night
    // starting on the arrival day.
    EXPECT_EQ(details->nights, 2);
    ASSERT_EQ(details->rooms.size(), 1);
    EXPECT_EQ(details->rooms[0].bookingRoomType, u"DBL"_s);
    EXPECT_EQ(details->rooms[0].guests, u"2"_s);
    ASSERT_EQ(details->prices.size(), 2);
    EXPECT_EQ(details->prices[0].day, weekArrival(0));
    EXPECT_EQ(details->prices[1].day, weekArrival(0).addDays(1));
    EXPECT_EQ(details->prices[0].ratePlan, u"BB"_s);
    QStringList kinds;
    for (const ActivityEntry& entry : details->history)
        kinds.append(entry.kind);
    EXPECT_TRUE(kinds.contains(activity::Registration)) << kinds.join(u' ').toStdString();
    const QString text = WebReservationDetailsText(*details);
    EXPECT_TRUE(text.contains(u"Dal 10/01/2030 al 12/01/2030, notti: 2"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"10/01/2030 DBL"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Registrazione: Registrata con il n. "_s)) << text.toStdString();

    const auto refused = ReadWebReservationDetails(*session, Refused);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(WebReservationDetailsText(*refused).contains(u"Problema: La prenotazione"_s));
    // An unknown id gives no details at all rather than an empty record.
    EXPECT_FALSE(ReadWebReservationDetails(*session, u"0000000000"_s).has_value());
}

TEST_F(WebReservationsTest, SortsByValueAndFiltersByOverlappingDaysAndState)
{
    // Sorting descending by arrival puts Waiting first and Registered, the earliest of the eight,
    // last.
    filter.sort(WebReservationsModel::ArrivalColumn, Qt::DescendingOrder);
    EXPECT_EQ(shown().value(0), Waiting);
    EXPECT_EQ(shown().value(7), Registered);
    filter.sort(WebReservationsModel::GuestColumn, Qt::AscendingOrder);
    EXPECT_EQ(shown().value(0), Registered); // "Ospite0"

    // Days: a stay is kept when one of its nights (or its arrival) is in the range.
    struct Days
    {
        QDate from;
        QDate to;
        QStringList kept;
    };
    // Each row is from, to and the ids kept; an empty date leaves that side open. Registered
    // arrives on weekArrival(0) and leaves two days later, so its nights are days 0 and 1: a range
    // on day 1 keeps it, a range on day 2 keeps nothing. Refused leaves before it arrives, so only
    // its arrival day matches.
    const QList<Days> days{
        {weekArrival(0).addDays(1), weekArrival(0).addDays(1), {Registered}},
        {weekArrival(0).addDays(2), weekArrival(0).addDays(2), {}}, // departure day: no night
        {weekArrival(3), weekArrival(3), {Cancelled, Cancellation}},
        {weekArrival(2), weekArrival(2), {Refused}}, // leaves before it arrives: its arrival
        {weekArrival(4).addDays(2), {}, {Changed, Unconfirmed, Waiting}},
        {{}, weekArrival(0), {Registered}},
        {{},
         {},
         {Registered, Declined, Refused, Cancelled, Cancellation, Changed, Unconfirmed, Waiting}},
    };
    for (const Days& d : days) {
        SCOPED_TRACE(d.from.toString().toStdString() + " - " + d.to.toString().toStdString());
        filter.setDateRange(d.from, d.to);
        EXPECT_EQ(set(shown()), set(d.kept));
    }
    // The days are cleared before the state checks, so only the state choice narrows the rows.
    filter.setDateRange({}, {});

    const QList<std::pair<Choice, QStringList>> states{
        {Choice::Waiting, {Waiting}},
        {Choice::Registered, {Registered, Unconfirmed}},
        {Choice::Declined, {Declined}},
        {Choice::Cancelled, {Cancelled, Cancellation}},
        {Choice::Changed, {Changed}},
        {Choice::Refused, {Refused}},
        {Choice::NotRead, {}},
        {Choice::Requested, {}},
        {Choice::ConfirmationPending, {Unconfirmed}},
        {Choice::Overbooked, {}},
    };
    // Every choice but one is listed, so a choice added to the filter breaks this count until it
    // is given a row here.
    ASSERT_EQ(states.size() + 1, WebReservationsFilter::stateChoices().size());
    for (const auto& [choice, kept] : states) {
        SCOPED_TRACE(WebReservationsFilter::stateChoiceLabel(choice).toStdString());
        filter.setStateChoice(choice);
        EXPECT_EQ(set(shown()), set(kept));
    }
    // Both at once.
    filter.setStateChoice(Choice::Registered);
    // The two filters combine: of Registered and Unconfirmed, only Unconfirmed has a night on
    // weekArrival(5).
    filter.setDateRange(weekArrival(5), weekArrival(5));
    EXPECT_EQ(shown(), QStringList{Unconfirmed});
    filter.setStateChoice(Choice::Any);
    filter.setDateRange({}, {});
    // Clearing both brings back all eight reservations.
    EXPECT_EQ(filter.rowCount(), 8);
}

TEST_F(WebReservationsTest, OverbookedWhileTheCountsOfItsTypeAndDaysAreBelowZero)
{
    const QString type = stayType(Registered);
    ASSERT_FALSE(type.isEmpty());
    // A free count of -1 for the stay's type on its first night makes it overbooked; the
    // overbooking text names the type and that night's date.
    setFreeOnFirstNight(type, -1);
    reload();
    const WebReservation overbooked = find(Registered);
    EXPECT_TRUE(overbooked.overbooked());
    EXPECT_EQ(overbooked.overbooking, type + u": 10/01/2030"_s);
    EXPECT_TRUE(overbooked.stateText.endsWith(u" — SOVRAPRENOTATA ("_s + type + u": 10/01/2030)"_s))
        << overbooked.stateText.toStdString();
    filter.setStateChoice(Choice::Overbooked);
    EXPECT_EQ(shown(), QStringList{Registered});

    // Zero free rooms is not overbooking, since only a count below zero counts, so the Overbooked
    // choice shows nothing after the reload.
    setFreeOnFirstNight(type, 0);
    reload();
    EXPECT_FALSE(find(Registered).overbooked());
    EXPECT_FALSE(find(Registered).stateText.contains(u"SOVRAPRENOTATA"_s));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(WebReservationsTest, OnlyDeclinedOrRefusedAreOfferedAgainAndTheReviewTakesThemUp)
{
    const QDateTime now(today(), QTime(11, 0));
    // For every state that cannot be offered again the call refuses with a message and leaves
    // Registrata as it was.
    for (const QString& other :
         {Registered, Cancelled, Cancellation, Changed, Unconfirmed, Waiting}) {
        SCOPED_TRACE(other.toStdString());
        const qint64 before = registrata(other);
        const OfferAgainOutcome outcome = OfferForReviewAgain(*session, other, now, KestrinIni());
        EXPECT_FALSE(outcome.offered);
        EXPECT_TRUE(outcome.message.contains(u"non si può riproporre"_s))
            << outcome.message.toStdString();
        EXPECT_EQ(registrata(other), before);
    }
    EXPECT_FALSE(OfferForReviewAgain(*session, u"0000000000"_s, now, KestrinIni()).offered);
    // Neither the refusals nor the unknown id logged any ReviewAgain activity.
    EXPECT_TRUE(ReadActivity(*session, {{}, {}, activity::ReviewAgain, {}}).isEmpty());

    for (const QString& again : {Declined, Refused}) {
        SCOPED_TRACE(again.toStdString());
        const OfferAgainOutcome outcome = OfferForReviewAgain(*session, again, now, KestrinIni());
        EXPECT_TRUE(outcome.offered) << outcome.message.toStdString();
        // Offering again sets Registrata to 0 and logs one ReviewAgain entry for that id; after a
        // reload both show as Waiting.
        EXPECT_EQ(registrata(again), 0);
        EXPECT_EQ(ReadActivity(*session, {{}, {}, activity::ReviewAgain, again}).size(), 1);
    }
    reload();
    EXPECT_EQ(find(Declined).state, State::Waiting);
    EXPECT_EQ(find(Refused).state, State::Waiting);
    // Twice is refused: it waits already.
    EXPECT_FALSE(OfferForReviewAgain(*session, Declined, now, KestrinIni()).offered);

    // The next review asks about the declined one again (now given a room) and checks the
    // refused one again; the one that was waiting before gets no answer and keeps waiting.
    const DownloadSummary summary = download({freeDbl(1), u"n"_s});
    // The review registers one and refuses one: the declined reservation becomes Registered and
    // the refused one is refused again.
    EXPECT_EQ(summary.review.registered, 1);
    EXPECT_EQ(summary.review.refused, 1);
    reload();
    EXPECT_EQ(find(Declined).state, State::Registered);
    EXPECT_EQ(find(Refused).state, State::Refused);
    EXPECT_EQ(find(Waiting).state, State::Waiting);
    // Refused now has two Refusal entries, the one from the scenario and the one from this review.
    EXPECT_EQ(ReadActivity(*session, {{}, {}, activity::Refusal, Refused}).size(), 2);
}

} // namespace
