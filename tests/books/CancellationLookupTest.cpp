/*
 * Registers four web bookings as cards 42 to 45, then passes cancellations through
 * RegisterReservation and checks which card, if any, turns from type C to A. A cancellation is
 * matched on the first nine characters of its identifier; one card sharing them is cancelled
 * whoever it belongs to. With several candidates, an identical identifier or the same guest and
 * stay decides; otherwise the staff are asked through ScriptedQuestions with each case's answers.
 * Each case also checks the books, the questions shown, whether a confirmation reached the booking
 * engine and the cancellation's own row afterwards.
 */
#include "books/RegisterReservation.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "support/RegistrationFixture.h"

using namespace kestrin;
using namespace kestrin::test;
using namespace Qt::StringLiterals;
using Outcome = RegistrationResult::Outcome;

namespace {

// A web booking registered before the cancellation arrives.
struct Booked
{
    // from and to are the stay's dates as eight-digit text; room is the room assigned at
    // registration.
    QString id;
    QString lastName;
    QString firstName;
    QString from;
    QString to;
    QString room;
};

// Cards 42 to 45: three bookings whose identifiers share their first nine characters (two of
// the same guest), and one alone with its nine.
const QList<Booked> Bookings{
    {u"4711001001"_s, u"Rossi"_s, u"Mario"_s, u"20260310"_s, u"20260313"_s, u"101"_s},
    {u"4711001002"_s, u"Bianchi"_s, u"Seán"_s, u"20260320"_s, u"20260322"_s, u"102"_s},
    {u"4711001003"_s, u"Rossi"_s, u"Mario"_s, u"20260401"_s, u"20260403"_s, u"103"_s},
    {u"4722000001"_s, u"Verdi"_s, u"Anna"_s, u"20260501"_s, u"20260503"_s, u"104"_s},
};

struct CancellationCase
{
    const char* name;
    QString id;
    QString lastName;
    QString firstName;
    QString from;
    QString to;
    QStringList answers; // the staff's, to the choice among candidates
    Outcome outcome;
    qint64 cancelledCard;         // 0: no card is cancelled
    int questions;                // times the staff were asked to choose
    bool engineTold;              // the cancellation's confirmation reached the booking engine
    bool declinedBooking = false; // its booking was reviewed and declined: no card
};

// gtest prints a parameter through this overload, and only its name is shown.
void PrintTo(const CancellationCase& c, std::ostream* os)
{
    *os << c.name;
}

class CancellationLookupTest : public RegistrationTest,
                               public ::testing::WithParamInterface<CancellationCase>
{
protected:
    // Every case starts from the same four registered bookings, each with one DBL room. If the
    // base fixture skipped or failed, nothing is set up.
    void SetUp() override
    {
        RegistrationTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const Booked& b : Bookings) {
            Reservation r;
            r.NPren = r.NPren1 = b.id;
            r.LastName = b.lastName;
            r.FirstName = b.firstName;
            r.DataFrom = b.from;
            r.DataTo = b.to;
            RoomAssignments rooms;
            assign(rooms, 1, u"DBL"_s, b.room, u"DBL"_s, u"2"_s, u"100,00"_s);
            // SetUp stops with a fatal failure if any booking is not registered.
            ASSERT_EQ(
                RegisterReservation(m_context, *m_session, storeReservation(r), rooms).outcome,
                Outcome::Registered);
        }
        // Cards are numbered 42 to 45 in the order of Bookings, all of type C.
        ASSERT_EQ(cardTypes(), (QStringList{u"42 C"_s, u"43 C"_s, u"44 C"_s, u"45 C"_s}));
    }

    QStringList cardTypes()
    {
        QStringList types;
        // One "number type" line is made per card row, in the order rows returns them.
        for (const Record& card : rows(tables::SchedaPrenotazione))
            types.append(
                QStringLiteral("%1 %2").arg(QString::number(card.integer(u"NumeroPrenotazione"_s)),
                                            card.text(u"TipoPrenotazione"_s)));
        return types;
    }

    // Whether a confirmation of `id` went out after the first `since` ones.
    bool confirmationSent(const QString& id, qsizetype since) const
    {
        // Only requests recorded after the first since are searched, so confirmations of the
        // bookings made in SetUp cannot make a case pass.
        for (const RecordedRequest& request : confirmations().mid(since)) {
            if (request.req.contains(QStringLiteral("ReservationId =\"%1\"").arg(id).toUtf8()))
                return true;
        }
        return false;
    }
};

TEST_P(CancellationLookupTest, ACancellationCancelsItsOwnBookingOrNobodys)
{
    const CancellationCase& c = GetParam();
    // This booking shares the nine characters of the "471100100C" cases and the case's guest and
    // stay. It is marked Registrata = 1, yet no card is made for it.
    if (c.declinedBooking) {
        Reservation declined;
        declined.NPren = declined.NPren1 = u"4711001005"_s;
        declined.LastName = c.lastName;
        declined.FirstName = c.firstName;
        declined.DataFrom = c.from;
        declined.DataTo = c.to;
        const Record row = storeReservation(declined);
        m_session->update(tables::Reservations, row.rowKey(), {{u"Registrata"_s, 1}});
    }
    // The answers are set before registering; with none, a question goes unanswered.
    m_staff = ScriptedQuestions(c.answers);
    Reservation cancellation;
    cancellation.NPren = cancellation.NPren1 = c.id;
    cancellation.Status = u"Cancelled"_s;
    cancellation.LastName = c.lastName;
    cancellation.FirstName = c.firstName;
    cancellation.DataFrom = c.from;
    cancellation.DataTo = c.to;
    const Record row = storeReservation(cancellation);
    // The books and the number of confirmations are taken before registering, so the checks below
    // see only what the registration changed.
    const auto before = booksSnapshot();
    const qsizetype sentBefore = confirmations().size();

    const RegistrationResult result =
        RegisterReservation(m_context, *m_session, row, RoomAssignments());

    EXPECT_EQ(result.outcome, c.outcome) << result.message.toStdString();
    QStringList expected{u"42 C"_s, u"43 C"_s, u"44 C"_s, u"45 C"_s};
    // The cancelled card's list index is its number minus 42, so card 43 is index 1.
    if (c.cancelledCard > 0)
        expected[int(c.cancelledCard - 42)] = QStringLiteral("%1 A").arg(c.cancelledCard);
    EXPECT_EQ(cardTypes(), expected);
    // A case that cancels nothing must leave the books exactly as they were.
    if (c.cancelledCard == 0) {
        EXPECT_EQ(booksSnapshot(), before);
    }

    // Questions are counted as the texts shown of kind "text"; warnings are counted apart, as
    // "warn".
    EXPECT_EQ(m_staff.textsShown(u"text"_s).size(), c.questions);
    EXPECT_EQ(confirmationSent(c.id, sentBefore), c.engineTold);

    const Record after = current(row);
    // A waiting cancellation keeps Registrata at 0, and every other outcome sets it to 1.
    const bool waits = c.outcome == Outcome::CancellationWaiting;
    EXPECT_EQ(after.integer(u"Registrata"_s), waits ? 0 : 1);
    if (waits) {
        // The reason names every candidate; without an answer the staff are told it.
        EXPECT_TRUE(after.text(u"Problem"_s).contains(u"42, 43, 44"_s))
            << after.text(u"Problem"_s).toStdString();
        const bool warned =
            !m_staff.textsShown(u"warn"_s).filter(u"n. 43 Bianchi Seán"_s).isEmpty();
        EXPECT_EQ(warned, c.answers.isEmpty());
    }
    // The cancellation's row records which card it cancelled.
    if (c.cancelledCard > 0) {
        EXPECT_EQ(after.integer(u"CancelledCard"_s), c.cancelledCard);
    }
}

TEST_F(CancellationLookupTest, AnAnswerThatIsNoCandidateIsRefusedWithItsReason)
{
    // The first answer, 45, is not among the listed candidates and is refused. The second, 44, is
    // accepted.
    m_staff = ScriptedQuestions({u"45"_s, u"44"_s});
    Reservation cancellation;
    cancellation.NPren = cancellation.NPren1 = u"471100100X"_s;
    cancellation.Status = u"Cancelled"_s;
    cancellation.DataFrom = u"20260315"_s;
    cancellation.DataTo = u"20260318"_s;
    // The stay matches none of the three candidates and no guest name is set, so the staff are
    // asked.
    const auto result = RegisterReservation(m_context, *m_session, storeReservation(cancellation),
                                            RoomAssignments());
    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_EQ(result.reservationNumber, 44);
    const auto& shown = m_staff.shown();
    ASSERT_GE(shown.size(), 2);
    // The first text shown is the choice, titled Cancellazione. It lists each candidate with
    // number, guest and stay, and leaves out card 45.
    EXPECT_EQ(shown[0].title, u"Cancellazione"_s);
    for (const char* line : {"n. 42 Rossi Mario, 10/03/2026 - 13/03/2026",
                             "n. 43 Bianchi Seán, 20/03/2026 - 22/03/2026",
                             "n. 44 Rossi Mario, 01/04/2026 - 03/04/2026"})
        EXPECT_TRUE(shown[0].text.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(shown[0].text.contains(u"n. 45"_s));
    // The second text begins with the refused answer in quotes.
    EXPECT_TRUE(
        shown[1].text.startsWith(u"\"45\" non è il numero di una delle prenotazioni elencate."_s))
        << shown[1].text.toStdString();
}

// Identifiers ending in C share nine characters with cards 42 to 44, or with card 45 alone for
// "472200000C". Fields follow CancellationCase in order, and the last is given only for the
// declined booking. Each instantiation is named after the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CancellationLookupTest,
    ::testing::Values(
        // One card shares the nine characters: it is the one, whoever's it is.
        CancellationCase{"OneCardSharingNine",
                         u"472200000C"_s,
                         u"Neri"_s,
                         u"Luca"_s,
                         u"20260701"_s,
                         u"20260703"_s,
                         {},
                         Outcome::Cancelled,
                         45,
                         0,
                         true},
        CancellationCase{"OwnIdentifierAmongSeveral",
                         u"4711001002"_s,
                         u"Bianchi"_s,
                         u"Seán"_s,
                         u"20260320"_s,
                         u"20260322"_s,
                         {},
                         Outcome::Cancelled,
                         43,
                         0,
                         true},
        CancellationCase{"SameGuestAndStayAmongSeveral",
                         u"471100100C"_s,
                         u"Rossi"_s,
                         u"Mario"_s,
                         u"20260401"_s,
                         u"20260403"_s,
                         {},
                         Outcome::Cancelled,
                         44,
                         0,
                         true},
        // Guest right, stay another: the staff choose (here the other of the guest's cards).
        CancellationCase{"StayDiffersStaffChoose",
                         u"471100100C"_s,
                         u"Rossi"_s,
                         u"Mario"_s,
                         u"20260315"_s,
                         u"20260318"_s,
                         {u"42"_s},
                         Outcome::Cancelled,
                         42,
                         1,
                         true},
        CancellationCase{"GuestDiffersStaffLeaveIt",
                         u"471100100C"_s,
                         u"Neri"_s,
                         u"Luca"_s,
                         u"20260310"_s,
                         u"20260313"_s,
                         {u"-"_s},
                         Outcome::CancellationWaiting,
                         0,
                         1,
                         false},
        // Under the service nobody answers: it waits, the engine is not told.
        CancellationCase{"GuestDiffersNobodyAnswers",
                         u"471100100C"_s,
                         u"Neri"_s,
                         u"Luca"_s,
                         u"20260310"_s,
                         u"20260313"_s,
                         {},
                         Outcome::CancellationWaiting,
                         0,
                         1,
                         false},
        CancellationCase{"NoCardSharesNine",
                         u"4799999990"_s,
                         u"Rossi"_s,
                         u"Mario"_s,
                         u"20260310"_s,
                         u"20260313"_s,
                         {},
                         Outcome::CancellationWithoutCard,
                         0,
                         0,
                         true},
        // Its booking was reviewed and declined: certainly no card of it exists.
        CancellationCase{"BookingDeclinedBefore",
                         u"471100100C"_s,
                         u"Neri"_s,
                         u"Luca"_s,
                         u"20260601"_s,
                         u"20260603"_s,
                         {},
                         Outcome::CancellationWithoutCard,
                         0,
                         0,
                         true,
                         true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
