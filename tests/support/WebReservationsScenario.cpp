/*
 * Builds the scenario by offering fixture reservations and running real downloads with scripted
 * staff answers, one state after another. download() assembles a KestrinContext from the working
 * folder's settings, with a fixed clock. Each store look-up opens its own Session on
 * storeConfig(). prepareEveryState() needs the demo hotel already set up, which SetUp() ensures.
 * Its steps depend on their order, since each download sees what the earlier ones stored.
 */
#include "support/WebReservationsScenario.h"

#include "base/BooksDate.h"
#include "books/FreeRoomNumbers.h"
#include "books/FreeRoomSearch.h"
#include "books/RoomAssignments.h"
#include "context/KestrinContext.h"
#include "context/SettingsFile.h"
#include "store/BooksTables.h"
#include "store/Session.h"

#include <gtest/gtest.h>

namespace kestrin::test {

namespace {
const QString No = QStringLiteral("n");
const QString Decline = QStringLiteral("-");
} // namespace

void WebReservationsScenario::SetUp()
{
    DemoHotelTest::SetUp();
    // A skipped run, or a failed demo hotel, leaves nothing to prepare.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(prepareEveryState());
}

DownloadSummary WebReservationsScenario::download(const QStringList& answers,
                                                  const QString& confirmationUrl)
{
    // Kept in the member because the context gets only a raw pointer; each download replaces the
    // previous script.
    questions = std::make_unique<ScriptedQuestions>(answers);
    KestrinContext context;
    context.workDir = workDir();
    context.ini = KestrinIni::read(workDir());
    if (!confirmationUrl.isEmpty())
        context.ini.OtaBaseUrl = confirmationUrl;
    SettingsFile(workDir()).load(context.settings);
    context.questions = questions.get();
    // The clock is fixed at 10:10 today, after the 9:00 creation time that weekBooking gives.
    context.now = [] { return QDateTime(today(), QTime(10, 10)); };
    return DownloadReservations(context);
}

fixtures::FixtureReservation WebReservationsScenario::weekBooking(const QString& id, int week,
                                                                  int nights)
{
    fixtures::FixtureReservation r =
        fixtures::SampleReservation(id, weekArrival(week), nights, {QStringLiteral("DBL")});
    r.created = QDateTime(today(), QTime(9, 0));
    r.surname = QStringLiteral("Ospite%1").arg(week);
    return r;
}

QString WebReservationsScenario::freeDbl(int week) const
{
    Session session(storeConfig());
    RoomAssignments none;
    FreeRoomNumbers numbers;
    const auto staffDate = [](const QDate& d) {
        return toStaffDate(d.toString(QStringLiteral("yyyyMMdd")));
    };
    // Asks for DBL rooms free for three nights from the week's arrival, with no assignments. The
    // first number of the comma list is returned, or an empty string when none is free.
    ListFreeRooms(session, QStringLiteral("DBL"), staffDate(weekArrival(week)),
                  staffDate(weekArrival(week).addDays(3)), none, numbers);
    return numbers.text().split(u',', Qt::SkipEmptyParts).value(0);
}

QString WebReservationsScenario::stayType(const QString& NPren) const
{
    Session session(storeConfig());
    // The card is found by its voucher, then its room by the card's reservation number; if either
    // is missing the result is an empty string.
    const auto card = session.findFirst(tables::SchedaPrenotazione,
                                        Criteria().eq(QStringLiteral("NVoucher"), NPren));
    if (!card)
        return QString();
    const auto room =
        session.findFirst(tables::CamerePrenotazione,
                          Criteria().eq(QStringLiteral("NumeroPrenotazione"),
                                        card->integer(QStringLiteral("NumeroPrenotazione"))));
    return room ? room->text(QStringLiteral("TipoCamera")).trimmed() : QString();
}

void WebReservationsScenario::setFreeOnFirstNight(const QString& roomType, int free) const
{
    Session session(storeConfig());
    const QDate night = weekArrival(0);
    const Criteria month =
        Criteria().eq(QStringLiteral("AMT"), night.toString(QStringLiteral("yyyyMM")) + roomType);
    const auto row = session.findFirst(tables::DisponibilitaTipi, month);
    ASSERT_TRUE(row.has_value()) << roomType.toStdString();
    QString counts = row->text(QStringLiteral("Libere"));
    // Each day has a five-character slot. On day 3, characters 10 to 14 become the count
    // right-aligned, so 2 becomes four blanks and "2".
    counts.replace(5 * (night.day() - 1), 5, QString::number(free).rightJustified(5));
    session.updateWhere(tables::DisponibilitaTipi, month, {{QStringLiteral("Libere"), counts}});
}

void WebReservationsScenario::prepareEveryState()
{
    offer(weekBooking(Registered, 0));
    // Registered gets a free room, then "n" for the second question.
    ASSERT_EQ(download({freeDbl(0), No}).review.registered, 1);

    offer(weekBooking(Declined, 1));
    ASSERT_EQ(download({Decline, No}).review.reviewed, 1);

    fixtures::FixtureReservation backwards = weekBooking(Refused, 2);
    // With a departure two days before arrival, the reservation is refused and no question is
    // asked.
    backwards.departure = backwards.arrival.addDays(-2);
    offer(backwards);
    ASSERT_EQ(download({}).review.refused, 1);

    offer(weekBooking(Cancelled, 3));
    ASSERT_EQ(download({freeDbl(3), No}).review.registered, 1);
    // The cancellation arrives under its own id, after Cancelled has been registered.
    fixtures::FixtureReservation cancellation = weekBooking(Cancellation, 3);
    cancellation.status = QStringLiteral("Cancelled");
    offer(cancellation);
    ASSERT_EQ(download({}).review.cancellations, 1);

    offer(weekBooking(Changed, 4));
    ASSERT_EQ(download({freeDbl(4), No}).review.registered, 1);
    // The same id comes again, one night longer; the single "n" answer leaves the change counted
    // in changesLeft.
    offer(weekBooking(Changed, 4, 3));
    ASSERT_EQ(download({No}).review.changesLeft, 1);

    // Nobody listens there: the confirmation stays in the outbox. The last question gets no
    // answer, so that reservation keeps waiting.
    offer(weekBooking(Unconfirmed, 5));
    offer(weekBooking(Waiting, 6));
    // Both reservations go into one download. Unconfirmed takes the room and the "n", and the
    // script then has no answer for Waiting, so the download must report itself interrupted.
    const DownloadSummary last = download({freeDbl(5), No}, QStringLiteral("http://127.0.0.1:9"));
    ASSERT_EQ(last.review.registered, 1);
    ASSERT_TRUE(last.review.interrupted);
}

} // namespace kestrin::test
