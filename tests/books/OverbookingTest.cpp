/*
 * Checks what happens when a registration drives a room type's free count below zero. The
 * registration still commits. The result names the type and the days, the staff get one warning
 * and one overbooking entry is logged. A registration that leaves every count at zero or above
 * reports nothing. setFreeDbl writes the DBL free counts for March 2026, and registerDbl prices
 * three nights and assigns room 101 before calling RegisterReservation.
 */
#include "availability/Overbooking.h"

#include "activity/ActivityLog.h"
#include "books/RegisterReservation.h"
#include "store/BooksTables.h"
#include "support/RegistrationFixture.h"

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

using Outcome = RegistrationResult::Outcome;

class OverbookingTest : public RegistrationTest
{
protected:
    // Free DBL rooms of March 2026: `free` on the days given, 10 on the others.
    void setFreeDbl(int free, const QList<int>& days)
    {
        // Each day is a right-justified slot of five characters, so March needs 31 slots and day d
        // starts at offset 5*(d-1). For example, day 11 replaces characters 50 to 54 with "    0".
        QString counts = u"   10"_s.repeated(31);
        for (int day : days)
            counts.replace(5 * (day - 1), 5, QString::number(free).rightJustified(5));
        // The row is made by the first count of the month when the books have none yet.
        if (m_session->updateWhere(tables::DisponibilitaTipi,
                                   Criteria().eq(u"AMT"_s, u"202603DBL"_s),
                                   {{u"Libere"_s, counts}}) == 0)
            m_session->insert(tables::DisponibilitaTipi,
                              {{u"NumeroHotel"_s, 1},
                               {u"AMT"_s, u"202603DBL"_s},
                               {u"Libere"_s, counts},
                               {u"Occupate"_s, u"    0"_s.repeated(31)},
                               {u"Confermate"_s, u"    0"_s.repeated(31)},
                               {u"Opzionate"_s, u"    0"_s.repeated(31)},
                               {u"Allotment"_s, u"    0"_s.repeated(31)}});
    }
    RegistrationResult registerDbl(const Reservation& reservation)
    {
        // Three nights from the reservation's arrival, each at "110,00".
        addPrices(reservation.NPren, u"DBL"_s, reservation.DataFrom, 3, u"110,00"_s);
        RoomAssignments rooms;
        assign(rooms, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
        // The reservation is stored first, and the stored record is what gets registered.
        return RegisterReservation(m_context, *m_session, storeReservation(reservation), rooms);
    }
};

TEST_F(OverbookingTest, ARegistrationBelowZeroTellsTheStaffTypeAndDaysAfterTheCommitAndLogsIt)
{
    setFreeDbl(0, {11, 12}); // the stay is 10 to 13 March: nights 10, 11 and 12
    // The other nights were at 10 and one DBL room takes one from each night. Night 10 drops to 9,
    // while nights 11 and 12 drop from 0 to -1.
    const RegistrationResult result = registerDbl({});
    ASSERT_EQ(result.outcome, Outcome::Registered) << result.message.toStdString();
    // Only the nights that fall below zero are listed, after the type, in dd/MM/yyyy form.
    EXPECT_EQ(result.overbooking, u"DBL: 11/03/2026, 12/03/2026"_s);

    // "n. 42" is the number the registration gives the new card.
    const QStringList warnings = m_staff.textsShown(u"Sovraprenotazione"_s);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(u"n. 42"_s));
    EXPECT_TRUE(warnings[0].contains(u"DBL: 11/03/2026, 12/03/2026"_s));

    const auto logged = ReadActivity(*m_session, {{}, {}, activity::Overbooking, {}});
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].description.contains(u"DBL: 11/03/2026, 12/03/2026"_s));
    // Computed from the counts as they stand: back to zero, no longer overbooked.
    EXPECT_EQ(OverbookedDays(*m_session, 42).size(), 1);
    // With no days given, every slot is rewritten to 10, which overwrites the -1 left by the
    // registration.
    setFreeDbl(0, {});
    EXPECT_TRUE(OverbookedDays(*m_session, 42).isEmpty());
}

TEST_F(OverbookingTest, ARegistrationThatLeavesZeroOrMoreSaysNothing)
{
    // One free room on each night of the stay goes to exactly 0, and 0 does not count as
    // overbooked.
    setFreeDbl(1, {10, 11, 12});
    const RegistrationResult result = registerDbl({});
    ASSERT_EQ(result.outcome, Outcome::Registered) << result.message.toStdString();
    EXPECT_TRUE(result.overbooking.isEmpty());
    EXPECT_TRUE(m_staff.textsShown(u"Sovraprenotazione"_s).isEmpty());
    EXPECT_TRUE(ReadActivity(*m_session, {{}, {}, activity::Overbooking, {}}).isEmpty());
}

} // namespace
} // namespace kestrin::test
