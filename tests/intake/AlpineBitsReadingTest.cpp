/*
 * Feeds AlpineBits answers, built here from XML templates, through ParseReservations and checks
 * what the store holds afterwards. answer wraps HotelReservation elements in an OTA_ResRetrieveRS;
 * guestRequest builds one reservation with a status, a UniqueID type and its room stays; stay and
 * rooms build the RoomStays. Each read opens its own Session on the fixture's store, so later
 * reads see what earlier ones stored, which the modification test depends on. nightPrices reads
 * back the per-night price rows of one booking.
 */
#include "IntakeFixture.h"
#include "base/Money.h"
#include "intake/ParseReservations.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"

using namespace kestrin;
using namespace kestrin::test;
using namespace Qt::StringLiterals;

namespace {

// An OTA_ResRetrieveRS holding the given HotelReservation elements.
QByteArray answer(const QString& reservations)
{
    return (uR"(<?xml version="1.0" encoding="UTF-8"?>)"
            uR"(<OTA_ResRetrieveRS xmlns="http://www.opentravel.org/OTA/2003/05" Version="7.000">)"
            uR"(<Success/><ReservationsList>)"_s +
            reservations + u"</ReservationsList></OTA_ResRetrieveRS>"_s)
        .toUtf8();
}

// Type 14 by default; cancellations pass 15. The order of arg calls fills %1 with the status and
// %2 with the type, then %3 with the ID and %4 with the stays together.
QString guestRequest(const QString& id, const QString& status, const QString& stays, int type = 14)
{
    return uR"(<HotelReservation CreateDateTime="2026-12-12T09:00:00+01:00" ResStatus="%1">)"
           uR"(<UniqueID Type="%2" ID="%3"/>%4)"
           uR"(<ResGuests><ResGuest><Profiles><ProfileInfo><Profile><Customer><PersonName>)"
           uR"(<GivenName>Anna</GivenName><Surname>Gruber</Surname></PersonName></Customer>)"
           uR"(</Profile></ProfileInfo></Profiles></ResGuest></ResGuests>)"
           uR"(<ResGlobalInfo><BasicPropertyInfo HotelCode="H1"/></ResGlobalInfo>)"
           uR"(</HotelReservation>)"_s.arg(status)
               .arg(type)
               .arg(id, stays);
}

// A null total leaves out the Total element, as in the "no total" case. %5 holds the guest counts,
// two guests by default.
QString stay(const QString& code, const QString& start, const QString& end, const QString& total,
             const QString& counts = uR"(<GuestCount Count="2"/>)"_s)
{
    return uR"(<RoomStay><RoomTypes><RoomType RoomTypeCode="%1"/></RoomTypes>)"
           uR"(<RatePlans><RatePlan RatePlanCode="HB"/></RatePlans>)"
           uR"(<GuestCounts>%5</GuestCounts><TimeSpan Start="%2" End="%3"/>%4</RoomStay>)"_s.arg(
               code, start, end,
               total.isNull() ? QString()
                              : uR"(<Total AmountAfterTax="%1" CurrencyCode="EUR"/>)"_s.arg(total),
               counts);
}

QString rooms(const QString& stays)
{
    return u"<RoomStays>"_s + stays + u"</RoomStays>"_s;
}

class AlpineBitsReadingTest : public IntakeTest
{
protected:
    IntakeSummary read(const QString& reservations)
    {
        Session session(storeConfig());
        // Today is the fixture's date, given as the reading day.
        return ParseReservations(session, answer(reservations), Today, AnswerDialect::AlpineBits);
    }
    QStringList nightPrices(const QString& npren)
    {
        Session session(storeConfig());
        QStringList texts;
        // Each night becomes its date, a space and the stored price text.
        for (const Record& night : prices(session, npren))
            texts.append(night.text(u"DayDate"_s) + u' ' + night.text(u"Price"_s));
        return texts;
    }
};

// Each room's total spread over its nights in whole cents, what is left on the last one.
TEST_F(AlpineBitsReadingTest, EachRoomsTotalIsSpreadOverItsNights)
{
    const struct
    {
        const char* name;
        QString total;
        QString end;
        QStringList nights;
    } cases[] = {
        {"even",
         u"300.00"_s,
         u"2027-01-13"_s,
         {u"20270110 100"_s, u"20270111 100"_s, u"20270112 100"_s}},
        {"a cent left over",
         u"100"_s,
         u"2027-01-13"_s,
         {u"20270110 33,33"_s, u"20270111 33,33"_s, u"20270112 33,34"_s}},
        {"less than a cent a night",
         u"0.02"_s,
         u"2027-01-13"_s,
         {u"20270110 0"_s, u"20270111 0"_s, u"20270112 0,02"_s}},
        {"one night", u"89.90"_s, u"2027-01-11"_s, {u"20270110 89,9"_s}},
        {"no total", QString(), u"2027-01-12"_s, {u"20270110 0"_s, u"20270111 0"_s}},
    };
    // Each case gets its own booking ID, R1 to R5, so the nights of earlier cases are not mixed
    // in.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = u"R%1"_s.arg(++n);
        // Every case arrives on 2027-01-10; the end date sets the number of nights.
        const IntakeSummary summary = read(guestRequest(
            id, u"Reserved"_s, rooms(stay(u"DBL"_s, u"2027-01-10"_s, c.end, c.total))));
        EXPECT_EQ(summary.added, 1) << summary.problems.join(u'\n').toStdString();
        // Worked example: 100 over three nights is 10000 cents. The first two nights get 3333
        // each, and the last gets 10000 - 6666 = 3334, shown as 33,34. A total of 0.02 gives 0 on
        // the first two nights and 2 cents on the last. Prices are shown with a comma and without
        // trailing zeros.
        EXPECT_EQ(nightPrices(id), c.nights);
    }
}

TEST_F(AlpineBitsReadingTest, EachRoomStayIsOneRoomWithItsOwnGuestsAndStay)
{
    // Two room stays in one reservation: a double for two guests plus a child aged 6, and a single
    // starting a day later.
    const IntakeSummary summary = read(
        guestRequest(u"R1"_s, u"Reserved"_s,
                     rooms(stay(u"DBL"_s, u"2027-01-10"_s, u"2027-01-12"_s, u"200.00"_s,
                                uR"(<GuestCount Count="2"/><GuestCount Count="1" Age="6"/>)"_s) +
                           stay(u"SGL"_s, u"2027-01-11"_s, u"2027-01-12"_s, u"55.50"_s,
                                uR"(<GuestCount Count="1"/>)"_s))));
    ASSERT_EQ(summary.added, 1) << summary.problems.join(u'\n').toStdString();
    Session session(storeConfig());
    const Record row = *reservation(session, u"R1"_s);
    EXPECT_EQ(row.text(u"Room1"_s).trimmed(), u"DBL"_s);
    EXPECT_EQ(row.text(u"Room2"_s).trimmed(), u"SGL"_s);
    // The child counts as a person: 2 + 1 gives 3.
    EXPECT_EQ(row.money(u"Room1_QP"_s), Money::fromWhole(3));
    EXPECT_EQ(row.money(u"Room2_QP"_s), Money::fromWhole(1));
    // The amount is the sum of both totals: 200.00 + 55.50.
    EXPECT_EQ(row.text(fields::Amount).trimmed(), u"255,50"_s);
    // The reservation starts with its earliest stay.
    EXPECT_EQ(row.text(fields::DataFrom), u"20270110"_s);
    // The double's 200 is two nights of 100. The single has one night on the 11th, so that date
    // appears twice.
    EXPECT_EQ(nightPrices(u"R1"_s),
              (QStringList{u"20270110 100"_s, u"20270111 100"_s, u"20270111 55,5"_s}));
}

// What a booking becomes when it comes again, by the standard's states.
TEST_F(AlpineBitsReadingTest, RequestsModificationsAndBareCancellations)
{
    const QString booked = stay(u"DBL"_s, u"2027-01-10"_s, u"2027-01-12"_s, u"200.00"_s);
    // A request has no fixed stay, only a three-night duration inside a window of dates, and no
    // room type.
    const QString window =
        uR"(<RoomStay><GuestCounts><GuestCount Count="2"/></GuestCounts>)"
        uR"(<TimeSpan Duration="P3N"><StartDateWindow EarliestDate="2027-02-01" )"
        uR"(LatestDate="2027-02-20"/></TimeSpan></RoomStay>)"_s;
    IntakeSummary first = read(guestRequest(u"Q1"_s, u"Requested"_s, rooms(window)) +
                               guestRequest(u"W1"_s, u"Reserved"_s, rooms(booked)));
    EXPECT_EQ(first.requests, 1);
    EXPECT_EQ(first.added, 1);
    {
        Session session(storeConfig());
        const Record request = *reservation(session, u"Q1"_s);
        EXPECT_EQ(request.integer(fields::Registrata), Registrata::Requested);
        EXPECT_EQ(request.text(fields::DataFrom), u"20270201"_s);
        // Arrival is the window's earliest date and departure three nights later: 2027-02-01 plus
        // 3 gives 2027-02-04.
        EXPECT_EQ(request.text(fields::DataTo), u"20270204"_s);
        // Stored and acknowledged at once: the quote request waits for no one.
        const QList<Record> outbox = session.findAll(tables::PendingConfirmations);
        ASSERT_EQ(outbox.size(), 1);
        EXPECT_EQ(outbox.first().text(fields::NPren), u"Q1"_s);
        EXPECT_EQ(outbox.first().integer(fields::Refused), 0);
        // Emptied so that the outbox below holds only what the second read adds.
        session.removeWhere(tables::PendingConfirmations, {});
    }

    // The request becomes a booking; the waiting booking is cancelled by its ID alone.
    const IntakeSummary second = read(guestRequest(u"Q1"_s, u"Reserved"_s, rooms(booked)) +
                                      guestRequest(u"W1"_s, u"Cancelled"_s, QString(), 15));
    EXPECT_EQ(second.withdrawn, 1);
    EXPECT_TRUE(second.notRead.isEmpty()) << second.problems.join(u'\n').toStdString();
    Session session(storeConfig());
    // The request that comes back as Reserved is now a booking waiting for the staff.
    EXPECT_EQ(reservation(session, u"Q1"_s)->integer(fields::Registrata), Registrata::Waiting);
    const Record withdrawn = *reservation(session, u"W1"_s);
    EXPECT_EQ(withdrawn.integer(fields::Registrata), Registrata::Withdrawn);
    EXPECT_EQ(withdrawn.text(fields::DataFrom), u"20270110"_s) << "the stay was kept";
    // The booking refused, its cancellation taken.
    QStringList outbox;
    // Ordered by UniqueType, so 14 comes before 15.
    for (const Record& row :
         session.findAll(tables::PendingConfirmations, {}, {fields::UniqueType}))
        outbox.append(u"%1 %2 %3"_s.arg(row.text(fields::NPren))
                          .arg(row.integer(fields::UniqueType))
                          .arg(row.integer(fields::Refused)));
    // W1's booking is acknowledged as refused, and its cancellation as taken.
    EXPECT_EQ(outbox, (QStringList{u"W1 14 1"_s, u"W1 15 0"_s}));

    // A cancellation of a booking never received is kept as not read, and refused.
    const IntakeSummary third = read(guestRequest(u"X9"_s, u"Cancelled"_s, QString(), 15));
    ASSERT_EQ(third.notRead.size(), 1);
    EXPECT_TRUE(third.notRead.first().reason.contains(u"mai ricevuta"_s));
    EXPECT_EQ(session.count(tables::PendingConfirmations,
                            Criteria().eq(fields::NPren, u"X9"_s).eq(fields::Refused, 1)),
              1);
    // Its booking coming after it is never offered: it stays cancelled.
    const IntakeSummary fourth = read(guestRequest(u"X9"_s, u"Reserved"_s, rooms(booked)));
    // Nothing is added: the stored cancellation wins over the later booking.
    EXPECT_EQ(fourth.added, 0);
    const Record late = *reservation(session, u"X9"_s);
    EXPECT_EQ(late.integer(fields::Registrata), Registrata::Withdrawn);
    EXPECT_EQ(late.text(fields::Status).trimmed(), u"Cancelled"_s);
}

} // namespace
