/*
 * Turns a figure of free rooms per engine room type into runs of nights and posts them to the
 * engine as an AlpineBits free-rooms message. It keeps what the engine took in FreeRoomsSent, so
 * the next push can send only the nights that differ. PushFreeRooms reads the kept figures with
 * ReadSentFreeRooms, builds periods with FreeRoomsPeriods, posts them and reads the answer; only
 * on success does it call keepSent. A failure leaves the kept figures as they were. Complete sets
 * are stamped in FreeRoomsCompleteSets, which LastCompleteSet reads back.
 */
#include "availability/FreeRoomsPush.h"

#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"
#include "web/AlpineBitsForm.h"
#include "web/AlpineBitsResponse.h"
#include "web/ExchangeObserver.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

const QString RoomType = QStringLiteral("RoomType");
const QString DayDate = QStringLiteral("DayDate");
const QString FreeRooms = QStringLiteral("FreeRooms");
const QString SentAt = QStringLiteral("SentAt");
const QString NumeroHotel = QStringLiteral("NumeroHotel");
constexpr int Hotel = 1;

// Nights are kept as yyyyMMdd text, the form ReadSentFreeRooms parses back; being fixed width, its
// text order follows date order.
QString booksDay(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// Keeps what the engine took: a complete set replaces everything, a delta the nights it names.
void keepSent(Session& session, const FreeRoomsFigure& figure,
              const QList<alpinebits::FreeRoomsPeriod>& periods, bool completeSet,
              const QDateTime& now)
{
    // Removals and inserts below share one unit of work, committed only at the end.
    Transaction unit(session);
    const Criteria hotel = Criteria().eq(NumeroHotel, Hotel);
    if (completeSet) {
        // A complete set replaces every kept night of the hotel and the stamp of the previous set,
        // so only the new set's nights remain.
        session.removeWhere(tables::FreeRoomsSent, hotel);
        session.removeWhere(tables::FreeRoomsCompleteSets, hotel);
        session.insert(
            tables::FreeRoomsCompleteSets,
            {{NumeroHotel, Hotel}, {SentAt, now.toString(QStringLiteral("yyyyMMddHHmmss"))}});
    } else {
        // Nights gone by are of no use any more.
        session.removeWhere(tables::FreeRoomsSent,
                            Criteria(hotel).lt(DayDate, booksDay(figure.first)));
    }
    QList<Fields> rows;
    for (const alpinebits::FreeRoomsPeriod& period : periods) {
        // Periods without a room type are not kept.
        if (period.roomType.isEmpty())
            continue;
        // A delta first clears that type's kept nights in the period's range, so each night holds
        // only its newest count.
        if (!completeSet)
            session.removeWhere(tables::FreeRoomsSent, Criteria(hotel)
                                                           .eq(RoomType, period.roomType)
                                                           .ge(DayDate, booksDay(period.first))
                                                           .le(DayDate, booksDay(period.last)));
        // One row per night: a period of 3 nights with count 2 gives 3 rows, each holding 2.
        for (QDate night = period.first; night <= period.last; night = night.addDays(1))
            rows.append({{NumeroHotel, Hotel},
                         {RoomType, period.roomType},
                         {DayDate, booksDay(night)},
                         {FreeRooms, period.count}});
    }
    session.insertRows(tables::FreeRoomsSent, rows);
    unit.commit();
}

// Prefers the transport failure, then the engine's own problem, then the answer's error text.
QString answerProblem(const Exchange& exchange, const alpinebits::Response& answer)
{
    if (exchange.failed)
        return exchange.text;
    if (!answer.problem.isEmpty())
        return answer.problem;
    return answer.errorText();
}

} // namespace

QList<alpinebits::FreeRoomsPeriod> FreeRoomsPeriods(const FreeRoomsFigure& figure,
                                                    const SentFreeRooms* lastSent)
{
    QList<alpinebits::FreeRoomsPeriod> periods;
    for (auto it = figure.free.begin(); it != figure.free.end(); ++it) {
        const QMap<QDate, int> sent = lastSent ? lastSent->value(it.key()) : QMap<QDate, int>();
        std::optional<alpinebits::FreeRoomsPeriod> run;
        // Runs one step past the last night so the open run is flushed; at that step wanted is
        // false, and the short circuit keeps at(i) from reading past the end.
        for (int i = 0; i <= it->size(); ++i) {
            const QDate night = figure.first.addDays(i);
            const bool inFigure = i < it->size();
            // Without lastSent every night is wanted; with it, only nights never sent or sent with
            // another count.
            const bool wanted =
                inFigure && (!lastSent || !sent.contains(night) || sent.value(night) != it->at(i));
            // A run closes on an unwanted night or a change of count. For example, counts 2,2,3
            // with nothing sent give the runs (first..first+1, 2) and (first+2, 3). If first+1 was
            // already sent as 2, they become (first, 2) and (first+2, 3).
            if (run && (!wanted || run->count != it->at(i))) {
                periods.append(*run);
                run.reset();
            }
            if (wanted && !run)
                run = alpinebits::FreeRoomsPeriod{it.key(), night, night, it->at(i)};
            else if (wanted)
                run->last = night;
        }
    }
    return periods;
}

SentFreeRooms ReadSentFreeRooms(Session& session, const QDate& first)
{
    SentFreeRooms sent;
    // Only rows from `first` on, keyed by room type and then night; a duplicate night of one type
    // keeps the last row read.
    for (const Record& row : session.findAll(
             tables::FreeRoomsSent, Criteria().eq(NumeroHotel, Hotel).ge(DayDate, booksDay(first))))
        sent[row.text(RoomType)][QDate::fromString(row.text(DayDate), QStringLiteral("yyyyMMdd"))] =
            int(row.integer(FreeRooms));
    return sent;
}

QDateTime LastCompleteSet(Session& session)
{
    const auto row =
        session.findFirst(tables::FreeRoomsCompleteSets, Criteria().eq(NumeroHotel, Hotel));
    // With no stamp row, the result is an invalid QDateTime.
    return row ? QDateTime::fromString(row->text(SentAt), QStringLiteral("yyyyMMddHHmmss"))
               : QDateTime();
}

FreeRoomsPushResult PushFreeRooms(Session& session, const alpinebits::Account& account,
                                  const ExchangeOptions& options, const FreeRoomsFigure& figure,
                                  bool completeSet, bool completeSetsAccepted, const QDateTime& now,
                                  ExchangeObserver* observer)
{
    FreeRoomsPushResult result;
    result.completeSet = completeSet;
    const SentFreeRooms lastSent = ReadSentFreeRooms(session, figure.first);
    const QList<alpinebits::FreeRoomsPeriod> periods =
        FreeRoomsPeriods(figure, completeSet ? nullptr : &lastSent);
    if (periods.isEmpty() && !completeSet)
        return result; // the engine knows every figure already
    const QByteArray request =
        alpinebits::FreeRoomsRequest(account.hotelCode, completeSet, periods);
    // The password travels in a header only: the document can be shown as it is.
    if (observer)
        observer->requestSent(QString::fromUtf8(request));
    const Exchange exchange =
        PostAlpineBitsForm(account.url,
                           {alpinebits::FreeRoomsAction, request, account.user, account.password,
                            account.version, account.clientId},
                           options, observer);
    const alpinebits::Response answer =
        exchange.failed
            ? alpinebits::Response()
            : alpinebits::ReadResponse(exchange.bytes, QStringLiteral("OTA_HotelInvCountNotifRS"));
    // The repeated call has completeSet true, so it cannot recurse again.
    if (!exchange.failed && answer.asksForFreeRooms() && !completeSet && completeSetsAccepted)
        return PushFreeRooms(session, account, options, figure, true, true, now, observer);
    // Set only when the engine's request was not answered at once with a complete set.
    result.completeSetAsked = !exchange.failed && answer.asksForFreeRooms() && !completeSet;
    // Warnings are kept even when the push failed.
    for (const alpinebits::Notice& warning : answer.warnings)
        result.warnings.append(warning.text);
    if (exchange.failed || !answer.problem.isEmpty() || !answer.success) {
        result.problem = answerProblem(exchange, answer);
        return result;
    }
    // Kept only after a successful answer; otherwise the same nights still differ at the next
    // push.
    keepSent(session, figure, periods, completeSet, now);
    result.sent = true;
    result.periods = int(periods.size());
    return result;
}

} // namespace kestrin
