/*
 * Checks that registering a reservation a second time under the same number (a rewrite), with a
 * cancellation registered in between in one case, leaves the books as a fresh registration of the
 * second stay would. registerStay clears the card's prices, stores the reservation, assigns its
 * rooms, prices each booking type and calls RegisterReservation. freshRegistration points the
 * fixture's session and context at a separate store, registers the stay there and restores them.
 * meaning normalises both snapshots so that rows differing only in empty content compare equal.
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

// One room of a stay: its booking type also keys the prices added for it.
struct Room
{
    QString bookingType;
    QString number;
    QString type;
};

struct Stay
{
    QString from;
    QString to;
    QList<Room> rooms;
};

struct RewriteCase
{
    const char* name;
    Stay first;
    Stay second;
    // When true, a cancelled reservation is registered between the two stays.
    bool cancelledBetween = false;
};

void PrintTo(const RewriteCase& c, std::ostream* os)
{
    *os << c.name;
}

// The NPren whose prices registerStay removes before each registration.
const QString Id = QStringLiteral("4711001234");

// A rewrite, whatever came before it, must leave the books as a fresh registration of the new
// stay under the same number would: no room of the old stay left blocked or counted.
class RewriteTest : public RegistrationTest, public ::testing::WithParamInterface<RewriteCase>
{
protected:
    RegistrationResult registerStay(const Stay& stay)
    {
        // Clearing the earlier stay's prices first means the second registration sees only the new
        // stay's prices.
        m_session->removeWhere(tables::ReservationsPrice, Criteria().eq(u"NPren"_s, Id));
        Reservation r;
        r.DataFrom = stay.from;
        r.DataTo = stay.to;
        const Record reservation = storeReservation(r);
        // Worked example: 20260310 to 20260313 gives 3 nights.
        const int nights = int(QDate::fromString(stay.from, u"yyyyMMdd"_s)
                                   .daysTo(QDate::fromString(stay.to, u"yyyyMMdd"_s)));
        RoomAssignments rooms;
        int row = 1;
        QStringList priced;
        for (const Room& room : stay.rooms) {
            assign(rooms, row++, room.bookingType, room.number, room.type, u"2"_s);
            // Prices are added once per booking type, so two rooms of the same type share one set
            // of prices.
            if (!priced.contains(room.bookingType))
                addPrices(Id, room.bookingType, stay.from, nights, u"95,00"_s);
            priced.append(room.bookingType);
        }
        return RegisterReservation(m_context, *m_session, reservation, rooms);
    }

    void cancel()
    {
        Reservation r;
        r.NPren = QStringLiteral("4711001239");
        r.Status = QStringLiteral("Cancelled");
        // The cancellation carries no rooms and must come back as Cancelled.
        ASSERT_EQ(RegisterReservation(m_context, *m_session, storeReservation(r), {}).outcome,
                  Outcome::Cancelled);
    }

    // The books as the hotel sees them: month rows of the counts with nothing counted and
    // board rows with nothing marked say the same as no row at all, and a board day whose
    // stay was taken away keeps "00000" where a never used day has blanks.
    static QMap<QString, QStringList> meaning(QMap<QString, QStringList> books)
    {
        // These are 31 five-wide zero fields, one for each possible day of a month.
        const QString nothingCounted = QStringLiteral("    0").repeated(31);
        QStringList& counts = books[u"DisponibilitàTipi"_s];
        // A count row is dropped only when its occupied, confirmed and optioned counts are all
        // zero.
        counts.removeIf([&](const QString& row) {
            return row.contains(u"|Occupate="_s + nothingCounted) &&
                   row.contains(u"|Confermate="_s + nothingCounted) &&
                   row.contains(u"|Opzionate="_s + nothingCounted);
        });
        QStringList& board = books[u"Monitor"_s];
        // A board row is dropped when the text after "|Uso=" and before the next '|' is blank.
        board.removeIf([](const QString& row) {
            return row.section(u"|Uso="_s, 1).section(u'|', 0, 0).trimmed().isEmpty();
        });
        for (QString& row : board)
            row.replace(u"00000"_s, u"     "_s);
        return books;
    }

    // The books after registering `stay` alone in a fresh store of its own.
    QMap<QString, QStringList> freshRegistration(const Stay& stay)
    {
        // The store lives in its own "fresh" path, so this registration cannot touch the rewritten
        // store.
        const StoreConfig config = storeConfigIn(path(u"fresh"_s));
        auto fresh = std::make_unique<Session>(config);
        fillStore(*fresh);
        // The session, ini connection and work dir are swapped to the fresh store here and
        // restored below, so registerStay and booksSnapshot work on the fresh store in between.
        std::swap(m_session, fresh);
        const KestrinIni ini = m_context.ini;
        m_context.ini.DatabaseConnection = config.connection;
        m_context.workDir = config.workDir;
        const RegistrationResult result = registerStay(stay);
        EXPECT_EQ(result.outcome, Outcome::Registered) << result.message.toStdString();
        // The fresh store must also issue 42, matching the rewrite, so that rows holding the
        // number compare equal.
        EXPECT_EQ(result.reservationNumber, 42);
        auto books = booksSnapshot();
        std::swap(m_session, fresh);
        m_context.ini = ini;
        m_context.workDir = workDir();
        return books;
    }
};

TEST_P(RewriteTest, LeavesTheBooksOfAFreshRegistrationOfTheNewStay)
{
    const RewriteCase& c = GetParam();
    ASSERT_EQ(registerStay(c.first).outcome, Outcome::Registered);
    if (c.cancelledBetween)
        cancel();
    const RegistrationResult rewrite = registerStay(c.second);
    ASSERT_EQ(rewrite.outcome, Outcome::Registered) << rewrite.message.toStdString();
    EXPECT_EQ(rewrite.reservationNumber, 42);
    const auto rewritten = meaning(booksSnapshot());

    const auto fresh = meaning(freshRegistration(c.second));
    // Only the tables present in the fresh snapshot are compared.
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        EXPECT_EQ(rewritten.value(it.key()), it.value()) << it.key().toStdString();
    // The old stay's rooms must be gone; for example, FewerRoomsOtherMonth expects exactly 1 row.
    EXPECT_EQ(rows(tables::CamerePrenotazione).size(), c.second.rooms.size());
}

// The first stay: 3 nights in March with DBL 101 and SGL 201.
const Stay TwoRooms{
    u"20260310"_s, u"20260313"_s, {{u"DBL"_s, u"101"_s, u"DBL"_s}, {u"SGL"_s, u"201"_s, u"SGL"_s}}};

// The cases cover other dates with the same rooms, other rooms on the same dates, one room in
// April, and a new stay after a cancellation.
INSTANTIATE_TEST_SUITE_P(
    Stays, RewriteTest,
    ::testing::Values(
        RewriteCase{"OtherDates",
                    TwoRooms,
                    {u"20260320"_s,
                     u"20260322"_s,
                     {{u"DBL"_s, u"101"_s, u"DBL"_s}, {u"SGL"_s, u"201"_s, u"SGL"_s}}}},
        RewriteCase{"OtherRooms",
                    TwoRooms,
                    {u"20260310"_s,
                     u"20260313"_s,
                     {{u"DBL"_s, u"102"_s, u"DBL"_s}, {u"SGL"_s, u"202"_s, u"SGL"_s}}}},
        RewriteCase{"FewerRoomsOtherMonth",
                    TwoRooms,
                    {u"20260405"_s, u"20260407"_s, {{u"DBL"_s, u"103"_s, u"DBL"_s}}}},
        RewriteCase{"ReBookingACancelledCard",
                    TwoRooms,
                    {u"20260315"_s, u"20260318"_s, {{u"DBL"_s, u"104"_s, u"DBL"_s}}},
                    true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
