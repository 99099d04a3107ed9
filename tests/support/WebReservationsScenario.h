#pragma once

#include "intake/DownloadReservations.h"
#include "support/DemoHotelTest.h"
#include "support/ScriptedQuestions.h"

#include <QDate>
#include <QStringList>
#include <memory>

namespace kestrin::test {

// The demo hotel after real downloads that left one web reservation in every state. Each
// reservation stays in a week of its own from arrival(), so that dates tell them apart.
class WebReservationsScenario : public DemoHotelTest
{
protected:
    inline static const QString Registered = QStringLiteral("4711001001");
    inline static const QString Declined = QStringLiteral("4711002001");
    inline static const QString Refused = QStringLiteral("4711003001"); // leaves before it arrives
    inline static const QString Cancelled = QStringLiteral("4711004001"); // and its cancellation:
    inline static const QString Cancellation = QStringLiteral("4711004009");
    inline static const QString Changed = QStringLiteral("4711005001"); // change left by the staff
    inline static const QString Unconfirmed = QStringLiteral("4711006001"); // engine unreachable
    inline static const QString Waiting = QStringLiteral("4711007001");     // question unanswered

    // The first day of the stay of the reservation in `week` (0 for Registered, 1 for Declined…).
    static QDate weekArrival(int week) { return arrival().addDays(7 * week); }

    // The demo hotel, then every reservation above made through downloads with the staff's
    // answers.
    void SetUp() override;
    void prepareEveryState();

    // One download with these answers; `confirmationUrl` replaces the booking engine's address
    // for confirmations (an address nobody answers leaves them pending).
    DownloadSummary download(const QStringList& answers, const QString& confirmationUrl = {});
    // A reservation of one DBL room, two nights (three for a changed one), in its week.
    static fixtures::FixtureReservation weekBooking(const QString& id, int week, int nights = 2);
    // A DBL room free in the week given.
    QString freeDbl(int week) const;
    // The books' room type of a registered reservation's room.
    QString stayType(const QString& NPren) const;
    // Sets the books' free count of a room type on the first night of week 0, as the books
    // would hold it after rooms were given elsewhere (or taken back).
    void setFreeOnFirstNight(const QString& roomType, int free) const;

    std::unique_ptr<ScriptedQuestions> questions;
};

} // namespace kestrin::test
