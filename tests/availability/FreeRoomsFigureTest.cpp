#include "availability/FreeRoomsFigure.h"

#include "BooksFixture.h"
#include "availability/AvailabilityCall.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"
#include "support/ScriptedQuestions.h"
#include "support/TempWorkDir.h"

using namespace kestrin;
using namespace kestrin::test;
using namespace Qt::StringLiterals;

namespace {

class FreeRoomsFigureTest : public TempWorkDirTest
{
protected:
    void mapRoomType(Session& session, const QString& engineType, int level,
                     const QString& tamsaType)
    {
        session.insert(tables::Rooms, {{u"NumeroHotel"_s, 1},
                                       {u"RoomsId"_s, engineType},
                                       {u"DesRooms"_s, engineType},
                                       {u"RoomsLevel"_s, level},
                                       {u"TamsaRooms"_s, tamsaType}});
    }

    void storeWebReservation(Session& session, const QString& id, int registrata,
                             const QString& status, const QString& from, const QString& to,
                             const QList<QPair<QString, int>>& rooms)
    {
        Fields fields{{u"NumeroHotel"_s, 1}, {u"NPren"_s, id},
                      {u"NPren1"_s, id},     {u"Registrata"_s, registrata},
                      {u"Status"_s, status}, {u"DataFrom"_s, from},
                      {u"DataTo"_s, to}};
        for (int i = 0; i < rooms.size(); ++i) {
            fields.set(u"Room%1"_s.arg(i + 1), rooms[i].first);
            fields.set(u"Room%1_Q"_s.arg(i + 1), rooms[i].second);
        }
        session.insert(tables::Reservations, fields);
    }
};

} // namespace

// One small hotel holds every kind of thing that lowers what the engine may sell: rooms taken in
// the books (through the availability update the registration runs), rooms out of order, web
// reservations still waiting or not read, rooms kept back; and a mapping that could sell the
// same rooms twice.
TEST_F(FreeRoomsFigureTest, TheBooksTheWaitingReservationsAndTheReserveAllCount)
{
    BooksFixture books(storeConfigIn(path(u"books"_s)));
    Session& session = books.session();
    UpgradeSchema(session, installSchema(u"KESTRIN.DBT"_s));
    books.addRoomType(u"DBL"_s, 10);
    books.addRoomType(u"SGL"_s, 5);
    for (const auto& [room, type] : {std::pair{u"101"_s, u"DBL"_s}, std::pair{u"201"_s, u"SGL"_s}})
        session.insert(tables::NumeriCamere,
                       {{u"NumeroHotel"_s, 1}, {u"NumeroCamera"_s, room}, {u"TipoCamera"_s, type}});

    // Level 1 only; FAM's DBL is DBL's already; SUI is not mapped yet.
    mapRoomType(session, u"DBL"_s, 1, u"DBL"_s);
    mapRoomType(session, u"FAM"_s, 1, u"DBL"_s);
    mapRoomType(session, u"SGL"_s, 1, u"SGL"_s);
    mapRoomType(session, u"SGL"_s, 2, u"DBL"_s);
    mapRoomType(session, u"SUI"_s, 1, u" "_s);

    // A confirmed booking of two DBL rooms for the nights of 10 and 11 March, and one for the
    // night of 31 March, written into the day counts as a registration writes them.
    books.addCard({4711});
    books.addRoom(BooksFixture::room(4711, u"102"_s, u"20260310"_s, u"20260312"_s));
    books.addRoom(BooksFixture::room(4711, u"103"_s, u"20260310"_s, u"20260312"_s));
    books.addRoom(BooksFixture::room(4711, u"104"_s, u"20260331"_s, u"20260401"_s));
    ScriptedQuestions staff;
    ASSERT_EQ(books.update(staff, 4711, AvailabilityDirection::Add), AvailabilityResult::Updated);

    // Room 101 out of order on the nights of 11 and 12, once more (overlapping) on the 12th;
    // room 201 on the 13th.
    for (const auto& [room, from, to] : {std::tuple{u"101"_s, u"20260311"_s, u"20260312"_s},
                                         std::tuple{u"101"_s, u"20260312"_s, u"20260312"_s},
                                         std::tuple{u"201"_s, u"20260313"_s, u"20260313"_s}})
        session.insert(tables::CamereInagibili, {{u"NumeroHotel"_s, 1},
                                                 {u"NumeroCamera"_s, room},
                                                 {u"DataInizio"_s, from},
                                                 {u"DataFine"_s, to}});

    // Waiting: two DBL rooms, nights of 11 and 12; not read: one SGL, night of 11. Decided or
    // cancelled ones are in the books already, or never will be.
    storeWebReservation(session, u"W1"_s, Registrata::Waiting, u"Book"_s, u"20260311"_s,
                        u"20260313"_s, {{u"DBL"_s, 1}, {u"DBL"_s, 1}});
    storeWebReservation(session, u"W2"_s, Registrata::NotRead, u"Book"_s, u"20260311"_s,
                        u"20260312"_s, {{u"SGL"_s, 1}});
    storeWebReservation(session, u"W3"_s, Registrata::Handled, u"Book"_s, u"20260311"_s,
                        u"20260313"_s, {{u"DBL"_s, 1}});
    storeWebReservation(session, u"W4"_s, Registrata::Waiting, u"Cancelled"_s, u"20260311"_s,
                        u"20260313"_s, {{u"DBL"_s, 1}});
    storeWebReservation(session, u"W5"_s, Registrata::Withdrawn, u"Book"_s, u"20260311"_s,
                        u"20260313"_s, {{u"DBL"_s, 1}});

    const FreeRoomsFigure figure =
        ComputeFreeRooms(session, QDate(2026, 3, 9), 25, {{u"SGL"_s, 1}, {u"DBL"_s, 0}});

    const struct
    {
        const char16_t* type;
        QDate night;
        int free;
    } expected[] = {
        {u"DBL", {2026, 3, 9}, 10},  {u"DBL", {2026, 3, 10}, 8}, // the booking
        {u"DBL", {2026, 3, 11}, 5},                              // booking, 101, W1
        {u"DBL", {2026, 3, 12}, 7},                              // 101 (once), W1
        {u"DBL", {2026, 3, 13}, 10}, {u"DBL", {2026, 3, 31}, 9}, // the last night of the month
        {u"DBL", {2026, 4, 1}, 10},                              // no April row: all rooms
        {u"DBL", {2026, 4, 2}, 10},  {u"SGL", {2026, 3, 9}, 4},  // 5 less the one kept back
        {u"SGL", {2026, 3, 11}, 3},  {u"SGL", {2026, 3, 13}, 3}, // W2; room 201
        {u"FAM", {2026, 3, 11}, 0},  {u"SUI", {2026, 3, 11}, 0},
    };
    for (const auto& e : expected)
        EXPECT_EQ(figure.freeOn(QString::fromUtf16(e.type), e.night), e.free)
            << QString::fromUtf16(e.type).toStdString() << " "
            << e.night.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(figure.free.keys(), (QStringList{u"DBL"_s, u"FAM"_s, u"SGL"_s, u"SUI"_s}));
    EXPECT_EQ(figure.free.value(u"DBL"_s).size(), 25);
    ASSERT_EQ(figure.warnings.size(), 1);
    EXPECT_TRUE(figure.warnings.first().contains(u"DBL") &&
                figure.warnings.first().contains(u"FAM"))
        << figure.warnings.first().toStdString();

    // An overbooked night (fewer than no rooms free) is offered as none.
    books.addCard({4712});
    for (int i = 0; i < 12; ++i)
        books.addRoom(BooksFixture::room(4712, u"1%1"_s.arg(10 + i), u"20260320"_s, u"20260321"_s));
    ASSERT_EQ(books.update(staff, 4712, AvailabilityDirection::Add), AvailabilityResult::Updated);
    const FreeRoomsFigure overbooked = ComputeFreeRooms(session, QDate(2026, 3, 20), 1, {});
    EXPECT_EQ(overbooked.freeOn(u"DBL"_s, QDate(2026, 3, 20)), 0);
}
