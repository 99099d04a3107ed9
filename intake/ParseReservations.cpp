#include "intake/ParseReservations.h"

#include "activity/ActivityLog.h"
#include "availability/FreeRoomsChanges.h"
#include "base/AmountValue.h"
#include "base/BlankValue.h"
#include "base/BooksDate.h"
#include "base/FieldText.h"
#include "base/FormatAmount.h"
#include "books/CancellationTarget.h"
#include "books/ConfirmReservation.h"
#include "books/ReservationChanges.h"
#include "books/ReservationIndexes.h"
#include "books/WebReservation.h"
#include "intake/RatePlans.h"
#include "intake/ReservationValues.h"
#include "intake/RoomStays.h"
#include "intake/UnreadableValue.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "web/AllowedControls.h"
#include "web/AlpineBitsReservation.h"
#include "web/ReservationAnswerReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

namespace kestrin {

namespace {

const QString Blank = QStringLiteral(" ");
const QString Cancelled = QStringLiteral("Cancelled");
const QString Requested = QStringLiteral("Requested");

// The room types of the reservation's rooms as the answer gives them (whole, however long), and
// for each the RoomType element it came from: a room with a count of two or more lends its type
// (and its stay) to the rooms after it. Rooms 1 to 5 always; later ones while the answer has
// RoomType elements for them.
struct RoomSlots
{
    QStringList codes;
    QList<qsizetype> source;
};

constexpr int MaxRoomsNamed = 50;

RoomSlots roomSlots(const ReservationValues& reservation)
{
    auto code = [&](qsizetype k) {
        return reservation.valueAt(k, QStringLiteral("RoomType "), QStringLiteral("RoomTypeCode"));
    };
    RoomSlots slotTypes;
    QList<bool> repeated;
    auto ensure = [&](int rooms) {
        while (slotTypes.codes.size() < rooms) {
            slotTypes.codes.append(QString());
            slotTypes.source.append(0);
            repeated.append(false);
        }
    };
    ensure(5);
    slotTypes.codes[0] = code(1);
    slotTypes.source[0] = 1;
    for (int j = 0; j + 1 < slotTypes.codes.size() && j + 1 < MaxRoomsNamed; ++j) {
        if (!repeated[j]) {
            const double units = reservation.units(j + 1);
            for (int i = 1; i < units && j + i < MaxRoomsNamed; ++i) {
                ensure(j + i + 1);
                if (!repeated[j + i]) {
                    slotTypes.codes[j + i] = slotTypes.codes[j];
                    slotTypes.source[j + i] = slotTypes.source[j];
                    repeated[j + i] = true;
                }
            }
        }
        if (!repeated[j + 1]) {
            slotTypes.codes[j + 1] = code(j + 2);
            slotTypes.source[j + 1] = j + 2;
            // A room beyond the fifth counts only when the answer has a room type for it.
            if (j + 1 >= 5 && slotTypes.codes[j + 1] == Blank) {
                slotTypes.codes.resize(j + 1);
                slotTypes.source.resize(j + 1);
                break;
            }
            if (j + 2 == slotTypes.codes.size() && code(j + 3) != Blank)
                ensure(j + 3);
        }
    }
    return slotTypes;
}

// "6 TWN, 7 SGL": the rooms beyond the fifth, which the books cannot hold.
QString roomsBeyondFifth(const RoomSlots& slotTypes)
{
    QStringList rooms;
    for (qsizetype k = 5; k < slotTypes.codes.size(); ++k)
        rooms.append(QStringLiteral("%1 %2").arg(k + 1).arg(slotTypes.codes[k]));
    return rooms.join(QStringLiteral(", "));
}

// The names of room k's fields of a reservation ("Room1", "Room1_Q", ...), made once.
struct RoomFieldNames
{
    QString type, quantity, roomType, description, price, guests;
};

const RoomFieldNames& roomFields(int k)
{
    static const auto names = [] {
        std::array<RoomFieldNames, 10> made;
        for (int i = 0; i < 10; ++i) {
            const QString room = QStringLiteral("Room%1").arg(i + 1);
            made[i] = {room,
                       room + QStringLiteral("_Q"),
                       room + QStringLiteral("_S"),
                       room + QStringLiteral("_D"),
                       room + QStringLiteral("_P"),
                       room + QStringLiteral("_QP")};
        }
        return made;
    }();
    return names[k - 1];
}

bool isRequest(const ReservationValues& r)
{
    return r.status().trimmed() == Requested;
}

class ReservationWriter
{
public:
    ReservationWriter(Session& session, const QDate& today, AnswerDialect dialect)
        : m_session(session), m_today(today), m_dialect(dialect), m_roomTypes(session),
          m_ratePlans(session)
    {}

    enum class Outcome
    {
        Added,
        ReadAgain, // could not be read before, read now: offered as a new one
        SeenAgain,
        Withdrawn, // waited for review, and now arrived cancelled under its own identifier
        Modified,  // registered, and arrived with another stay
        CancelledAfterRegistration // registered, and now cancelled under its own identifier
    };

    // Stores reservation n; throws on failure. The caller holds the unit of work that undoes
    // whatever was written of it.
    struct Stored
    {
        Outcome outcome;
        QString handRooms;    // the rooms beyond the fifth ("6 TWN, 7 SGL"); empty when none
        bool request = false; // a quote request, stored for the staff to see
    };
    Stored store(const ReservationValues& reservation, const QString& identifier)
    {
        const RoomSlots slotTypes = roomSlots(reservation);
        const Outcome outcome = storeReservation(reservation, identifier, slotTypes);
        storeNightPrices(reservation, identifier, slotTypes, outcome);
        const bool request =
            isRequest(reservation) && (outcome == Outcome::Added || outcome == Outcome::ReadAgain);
        return {outcome, roomsBeyondFifth(slotTypes), request};
    }

    void forgetCaches() { m_ratePlans.forget(); }

private:
    Outcome storeReservation(const ReservationValues& r, const QString& identifier,
                             const RoomSlots& slotTypes)
    {
        const QString key = FieldText(identifier, 50);
        const QString created = r.created();
        const QString total = FormatAmount(
            AnswerAmount(r.value(QStringLiteral("Total"), QStringLiteral("AmountAfterTax"))), 2);

        Fields fields;
        fields.reserve(96);
        const Criteria byKey = Criteria().eq(fields::NPren, key);
        // Most reservations are new or not yet registered: the whole row, about a hundred
        // fields, is read only for one whose change must be compared.
        auto existing =
            m_session.findFirst(tables::Reservations, byKey, {fields::Registrata, fields::Status});
        std::optional<Record> registered;
        if (existing && existing->integer(fields::Registrata) == Registrata::Handled)
            registered = m_session.findFirst(tables::Reservations, byKey);
        // A reservation that could not be read before is read now as if it were new.
        const bool readAgain =
            existing && existing->integer(fields::Registrata) == Registrata::NotRead;
        RoomStayData stays;
        for (int k = 1; k <= 10; ++k)
            ParseRoomStays(r, k, k <= 5 ? slotTypes.codes[k - 1] : Blank, m_roomTypes, stays);
        // A reservation seen again keeps its Registrata: one the review has handled stays
        // handled, and one it has not handled yet (its question went unanswered, or its
        // registration failed) is still offered, instead of being lost.
        const QString status = FieldText(r.status(), 10);
        if (!existing || readAgain) {
            // A quote request is kept for the staff to see, never reviewed or registered.
            fields.set(fields::Registrata,
                       status.trimmed() == Requested ? Registrata::Requested : Registrata::Waiting);
            if (readAgain)
                fields.set(fields::Problem, Blank);
            for (int k = 1; k <= 5; ++k) {
                if (stays[k - 1].quantity > 0)
                    continue; // set below
                const RoomFieldNames& room = roomFields(k);
                fields.set(room.quantity, 0)
                    .set(room.roomType, Blank)
                    .set(room.description, Blank)
                    .set(room.price, 0)
                    .set(room.guests, 0);
            }
        }
        fields.set(fields::NumeroHotel, tables::HotelNumber)
            .set(fields::NPren, key)
            .set(fields::NPren1, FieldText(r.value(QStringLiteral("HotelReservationID"),
                                                   QStringLiteral("ResID_Value =")),
                                           50))
            .set(QStringLiteral("Language"), 1)
            .set(QStringLiteral("Opportunities"), 0)
            .set(QStringLiteral("Room_Opportunities"), 0)
            .set(fields::Amount, total)
            .set(QStringLiteral("Amount_Reason"), Blank)
            .set(QStringLiteral("RDate"), created.trimmed().isEmpty()
                                              ? m_today.toString(QStringLiteral("yyyyMMdd"))
                                              : booksDateOfAnswer(created))
            .set(fields::DataFrom,
                 booksDateOfAnswer(r.value(QStringLiteral("TimeSpan"), QStringLiteral("Start"))))
            .set(fields::DataTo,
                 booksDateOfAnswer(r.value(QStringLiteral("TimeSpan"), QStringLiteral("End"))))
            .set(QStringLiteral("EMail"), FieldText(r.guestValue(QStringLiteral("Email")), 100))
            .set(fields::FirstName, FieldText(r.guestValue(QStringLiteral("GivenName")), 50))
            .set(fields::LastName, FieldText(r.guestValue(QStringLiteral("Surname")), 50))
            .set(QStringLiteral("Street"),
                 FieldText(r.guestValue(QStringLiteral("AddressLine")), 100))
            .set(QStringLiteral("City"), FieldText(r.guestValue(QStringLiteral("CityName")), 100))
            .set(QStringLiteral("Country"), FieldText(r.country(), 100))
            .set(QStringLiteral("Phone"),
                 FieldText(r.guestValue(QStringLiteral("Telephone"), QStringLiteral("PhoneNumber")),
                           20))
            .set(QStringLiteral("Notes"), r.value(QStringLiteral("Comments")))
            .set(QStringLiteral("Agency"), r.agency())
            .set(QStringLiteral("HandRooms"), BlankIfEmpty(roomsBeyondFifth(slotTypes)));
        for (int k = 1; k <= 10; ++k)
            fields.set(roomFields(k).type, k <= 5 ? FieldText(slotTypes.codes[k - 1], 20) : Blank);

        for (int k = 1; k <= 5; ++k) {
            const RoomStayEntry& entry = stays[k - 1];
            if (entry.quantity <= 0)
                continue;
            const RoomFieldNames& room = roomFields(k);
            fields.set(room.quantity, entry.quantity)
                .set(room.roomType, FieldText(entry.roomType, 10))
                .set(room.description, FieldText(entry.description, 100))
                .set(room.price, QVariant::fromValue(entry.price))
                .set(room.guests, QVariant::fromValue(Money::fromDouble(entry.guests)));
        }
        // A quote request that comes back as a booking under its own identifier is one now.
        if (existing && existing->integer(fields::Registrata) == Registrata::Requested &&
            status.trimmed() != Requested && status.trimmed() != Cancelled)
            fields.set(fields::Registrata, Registrata::Waiting);
        fields.set(QStringLiteral("Orig_Amount"), total)
            .set(fields::Status, status)
            .set(QStringLiteral("Status_Reason"), Blank);

        if (existing)
            return overwrite(*existing, registered, readAgain, fields, key, r);
        m_session.insert(tables::Reservations, fields);
        return Outcome::Added;
    }

public:
    // A cancellation that names its booking and nothing more, as the AlpineBits standard sends
    // it: the stored booking is marked cancelled, its stay and guests kept. None when no
    // booking of that identifier is stored.
    std::optional<Outcome> cancelStored(const ReservationValues& r, const QString& identifier)
    {
        const QString key = FieldText(identifier, 50);
        const Criteria byKey = Criteria().eq(fields::NPren, key);
        const auto existing =
            m_session.findFirst(tables::Reservations, byKey, {fields::Registrata, fields::Status});
        if (!existing)
            return std::nullopt;
        std::optional<Record> registered;
        if (existing->integer(fields::Registrata) == Registrata::Handled)
            registered = m_session.findFirst(tables::Reservations, byKey);
        Fields fields{{fields::Status, Cancelled}};
        return overwrite(*existing, registered, false, fields, key, r);
    }

private:
    Outcome overwrite(const Record& existing, const std::optional<Record>& registered,
                      bool readAgain, Fields& fields, const QString& key,
                      const ReservationValues& r)
    {
        const bool withdrawn = cancelsItsWaitingSelf(existing, FieldText(r.status(), 10));
        if (withdrawn)
            fields.set(fields::Registrata, Registrata::Withdrawn)
                .set(fields::Problem, QStringLiteral("Cancellata prima della revisione"));
        // A booking that arrives after its own cancellation (kept as not read, for it named
        // nothing stored yet) is never offered: it stays cancelled.
        const bool cancelledBefore = readAgain &&
                                     existing.text(fields::Status).trimmed() == Cancelled &&
                                     FieldText(r.status(), 10).trimmed() != Cancelled;
        if (cancelledBefore) {
            fields.set(fields::Registrata, Registrata::Withdrawn)
                .set(fields::Status, Cancelled)
                .set(fields::Problem, QStringLiteral("Cancellata prima della revisione"));
            m_session.update(tables::Reservations, existing.rowKey(), fields);
            return Outcome::Withdrawn;
        }
        m_session.update(tables::Reservations, existing.rowKey(), fields);
        if (withdrawn) {
            recordWithdrawal(key, r);
            return Outcome::Withdrawn;
        }
        if (readAgain)
            return Outcome::ReadAgain;
        return registered ? afterRegistration(*registered) : Outcome::SeenAgain;
    }

    // The booking itself, not yet in the books (waiting for review, or not read), now cancelled
    // under its own identifier: no card of it can exist, so it is withdrawn and the cancellation
    // is carried at once. Overwritten in place it would be offered as a cancellation of nothing,
    // or registered by a desk that had it open.
    static bool cancelsItsWaitingSelf(const Record& before, const QString& status)
    {
        const qint64 registrata = before.integer(fields::Registrata);
        return (registrata == Registrata::Waiting || registrata == Registrata::NotRead) &&
               before.text(fields::Status).trimmed() != Cancelled && status.trimmed() == Cancelled;
    }

    // In the intake's unit of work: the engine's confirmation waits in the outbox (the next run
    // sends it), and the log says what became of the booking.
    void recordWithdrawal(const QString& key, const ReservationValues& r)
    {
        const QDateTime now = QDateTime::currentDateTime();
        // Under AlpineBits the intake acknowledges both the booking and its cancellation.
        if (m_dialect == AnswerDialect::Velmora)
            QueueConfirmationAt(m_session, key, now);
        const QString guest = (r.guestValue(QStringLiteral("Surname"), {}) + u' ' +
                               r.guestValue(QStringLiteral("GivenName"), {}))
                                  .trimmed();
        LogActivity(m_session, now, activity::Cancellation, key,
                    QStringLiteral("Ritirata prima della revisione la prenotazione web %1 a nome "
                                   "di %2, cancellata con il suo identificativo; conferma in coda")
                        .arg(key, guest));
    }

    // A registered reservation (one with a card in the books) that arrives again changed is
    // not carried silently: a cancellation goes back to the review, which carries it; another
    // stay is remembered, old against new, for the staff to decide, and its nights replace
    // those stored before, so that a rewrite writes the new stay's charge lines.
    Outcome afterRegistration(const Record& before)
    {
        if (before.integer(fields::Registrata) != Registrata::Handled || !hasCard(before))
            return Outcome::SeenAgain;
        const auto after = m_session.findFirst(
            tables::Reservations, Criteria().eq(fields::NPren, before.text(fields::NPren)));
        if (!after)
            return Outcome::SeenAgain;
        const bool wasCancelled = before.text(fields::Status) == Cancelled;
        if (after->text(fields::Status) == Cancelled) {
            if (wasCancelled)
                return Outcome::SeenAgain;
            m_session.update(tables::Reservations, after->rowKey(),
                             {{fields::Registrata, Registrata::Waiting}});
            return Outcome::CancelledAfterRegistration;
        }
        const QString changes = ReservationChanges(before, *after);
        if (changes.isEmpty())
            return Outcome::SeenAgain;
        m_session.update(
            tables::Reservations, after->rowKey(),
            {{fields::ChangeState, int(ChangeState::Waiting)}, {fields::Changes, changes}});
        m_session.removeWhere(tables::ReservationsPrice,
                              Criteria().eq(fields::NPren, before.text(fields::NPren)));
        return Outcome::Modified;
    }

    bool hasCard(const Record& reservation)
    {
        if (!m_session.tableExists(tables::SchedaPrenotazione))
            return false;
        return m_session
            .findFirst(tables::SchedaPrenotazione,
                       Criteria()
                           .eq(fields::NVoucher, reservation.text(fields::NPren).left(20))
                           .ne(fields::TipoPrenotazione, QStringLiteral("A")))
            .has_value();
    }

    // One price row per room and night of that room's own stay, with the price and the rate
    // plan of the night's room rate. Rows already stored are never changed.
    void storeNightPrices(const ReservationValues& r, const QString& identifier,
                          const RoomSlots& slotTypes, Outcome outcome)
    {
        const QString key = FieldText(identifier, 50);
        QSet<QString> stored;
        if (outcome == Outcome::SeenAgain || outcome == Outcome::ReadAgain) {
            const auto rows =
                m_session.findAll(tables::ReservationsPrice, Criteria().eq(fields::NPren, key));
            for (const Record& row : rows)
                stored.insert(nightKey(row.text(fields::Room), row.integer(fields::RoomSlot),
                                       row.text(fields::DayDate)));
        }
        QList<Fields> rows;
        for (int s = 1; s <= 5; ++s) {
            if (s > 1 && slotTypes.codes[s - 1].trimmed().isEmpty())
                continue;
            // Kept as wide as the room fields of the reservation it is read back with.
            const QString room = FieldText(slotTypes.codes[s - 1], 20);
            for (const NightPrice& night : r.lookups().RoomStayNights(slotTypes.source[s - 1])) {
                if (!stored.isEmpty() && stored.contains(nightKey(room, s, night.day)))
                    continue;
                const QString plan = planText(night.ratePlan);
                rows.append(Fields{{fields::NumeroHotel, tables::HotelNumber},
                                   {fields::NPren, key},
                                   {fields::Room, room},
                                   {fields::RoomSlot, s},
                                   {fields::DayDate, night.day},
                                   {fields::Price, priceText(night.price)},
                                   {fields::RatePlan, plan}});
                // A rate without a plan code has nothing for the staff to map.
                if (plan != Blank)
                    m_ratePlans.EnsureRatePlan(plan);
            }
        }
        m_session.insertRows(tables::ReservationsPrice, rows);
    }

    // A rate plan code as stored; the few codes of an answer repeat on every night.
    const QString& planText(const QString& code)
    {
        auto known = m_planTexts.constFind(code);
        if (known == m_planTexts.cend())
            known = m_planTexts.insert(code, FormatAmount(code, 0));
        return *known;
    }

    // A night's price as stored; an answer repeats its few prices on many nights. One that
    // cannot be read throws, each time it comes.
    const QString& priceText(const QString& price)
    {
        auto known = m_priceTexts.constFind(price);
        if (known == m_priceTexts.cend())
            known = m_priceTexts.insert(price, StoredPrice(price));
        return *known;
    }

    static QString nightKey(const QString& room, qint64 slot, const QString& day)
    {
        return room + u'\n' + QString::number(slot) + u'\n' + day;
    }

    Session& m_session;
    QDate m_today;
    AnswerDialect m_dialect;
    RoomTypeDirectory m_roomTypes;
    RatePlanRegister m_ratePlans;
    QHash<QString, QString> m_planTexts;
    QHash<QString, QString> m_priceTexts;
};

// Whether a value holds a character no identifier may hold: a control character (C0, DEL, C1),
// or the replacement of one the answer carried raw.
bool holdsControls(const QString& value)
{
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFFFD;
    });
}

// Why a reservation cannot be stored whole before anything of it is written; empty when it can.
QString readProblem(const ReservationValues& r)
{
    for (const char16_t* attr : {u"Start", u"End"}) {
        const QString date = r.value(QStringLiteral("TimeSpan"), QString::fromUtf16(attr));
        if (!fromBooksDate(booksDateOfAnswer(date)).isValid())
            return QCoreApplication::translate("ParseReservations", "data \"%1\" non leggibile")
                .arg(date.left(40));
    }
    const QList<qsizetype> stays = r.lookups().UnreadableRoomStays();
    if (!stays.isEmpty())
        return QCoreApplication::translate("ParseReservations",
                                           "tipo della camera %1 non leggibile")
            .arg(stays.first());
    return r.lookups().RefusalReason();
}

// A cancellation with no stay of its own: it names its booking by the identifier alone.
bool isBareCancellation(const ReservationValues& r)
{
    return r.status().trimmed() == Cancelled &&
           r.value(QStringLiteral("TimeSpan"), QStringLiteral("Start")) == Blank;
}

// Keeps a reservation that could not be read where the staff see it: a new row, or a waiting
// one, is marked not read with the reason; one the staff have handled (registered or refused)
// keeps its row and state. Returns whether its row now says it was not read.
bool keepNotRead(Session& session, const ReservationValues& r, const QString& identifier,
                 const QString& reason)
{
    const QString key = FieldText(identifier, 50);
    const auto existing = session.findFirst(tables::Reservations, Criteria().eq(fields::NPren, key),
                                            {fields::Registrata});
    if (existing) {
        const qint64 registrata = existing->integer(fields::Registrata);
        if (registrata != Registrata::Waiting && registrata != Registrata::NotRead)
            return false;
        session.update(tables::Reservations, existing->rowKey(),
                       {{fields::Registrata, Registrata::NotRead}, {fields::Problem, reason}});
        return true;
    }
    auto text = [&](const char* tag, const char* attr = "") {
        return r.value(QString::fromLatin1(tag), QString::fromLatin1(attr));
    };
    Fields fields{{fields::NumeroHotel, tables::HotelNumber},
                  {fields::NPren, key},
                  {fields::NPren1, FieldText(text("HotelReservationID", "ResID_Value ="), 50)},
                  {fields::Registrata, Registrata::NotRead},
                  {fields::Problem, reason},
                  {fields::Status, FieldText(r.status(), 10)},
                  {fields::DataFrom, FieldText(booksDateOfAnswer(text("TimeSpan", "Start")), 10)},
                  {fields::DataTo, FieldText(booksDateOfAnswer(text("TimeSpan", "End")), 10)},
                  {fields::FirstName, FieldText(r.guestValue(QStringLiteral("GivenName")), 50)},
                  {fields::LastName, FieldText(r.guestValue(QStringLiteral("Surname")), 50)}};
    session.insert(tables::Reservations, fields);
    return true;
}

// Under AlpineBits, what the server is told of a guest request the intake settles by itself: a
// quote request is taken once stored; a booking withdrawn by its cancellation is refused and
// the cancellation taken; a modification that changes nothing is taken. A request that waits
// for the staff is told when they decide.
void acknowledgeSettled(Session& session, const ReservationValues& r, const QString& key,
                        ReservationWriter::Outcome outcome)
{
    using Outcome = ReservationWriter::Outcome;
    const auto row = session.findFirst(tables::Reservations, Criteria().eq(fields::NPren, key),
                                       {fields::Registrata, fields::ChangeState});
    if (!row)
        return;
    const int type = r.lookups().OwnAttribute(QStringLiteral("UniqueID"), QStringLiteral("Type")) ==
                             QStringLiteral("15")
                         ? 15
                         : 14;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 registrata = row->integer(fields::Registrata);
    if (registrata == Registrata::Requested) {
        QueueAcknowledgementAt(session, key, type, now);
    } else if (outcome == Outcome::Withdrawn) {
        QueueAcknowledgementAt(session, key, 14, now,
                               QStringLiteral("cancellata prima della revisione"));
        QueueAcknowledgementAt(session, key, 15, now);
    } else if (outcome == Outcome::SeenAgain && registrata == Registrata::Handled &&
               row->integer(fields::ChangeState) != int(ChangeState::Waiting) &&
               r.status().trimmed() == QStringLiteral("Modify")) {
        QueueAcknowledgementAt(session, key, type, now);
    }
}

} // namespace

void EnsureIntakeIndexes(Session& session)
{
    EnsureWebReservationIndex(session);
    EnsureNightPriceIndex(session);
    session.ensureIndex(tables::Rooms, QStringLiteral("Rooms_Level"),
                        {fields::RoomsId, fields::RoomsLevel});
    session.ensureIndex(tables::Rates, QStringLiteral("Rates_Sigla"), {fields::Sigla});
}

IntakeSummary StoreReservations(Session& session, ReservationSource& source, const QDate& today,
                                AnswerDialect dialect, const KestrinIni* ini)
{
    // The nights a reservation now holds (or no longer holds) go to the free-rooms outbox.
    const auto queueFreeRooms = [&](const QString& identifier) {
        if (ini)
            QueueReservationFreeRooms(session, *ini, FieldText(identifier, 50),
                                      QDateTime::currentDateTime());
    };
    const bool alpineBits = dialect == AnswerDialect::AlpineBits;
    IntakeSummary summary;
    // One unit of work for the whole answer, the indexes a new store still lacks included;
    // each reservation in a step of its own, so that one that fails is undone alone and the
    // others are kept. Nothing of it stays when the answer turns out broken or an error report.
    std::optional<Transaction> whole;
    std::optional<ReservationWriter> writer;
    qsizetype position = 0;
    while (const ReservationLookups* lookups = source.next()) {
        ++position;
        ++summary.read;
        if (!whole) {
            whole.emplace(session);
            EnsureIntakeIndexes(session);
            writer.emplace(session, today, dialect);
        }
        const ReservationValues reservation(*lookups);
        const QString identifier =
            reservation.value(QStringLiteral("UniqueID"), QStringLiteral("ID ="));
        auto notRead = [&](const QString& why, bool withIdentifier) {
            writer->forgetCaches();
            NotReadReservation entry{
                withIdentifier ? identifier : QString(), position, why, false, {}};
            if (!withIdentifier)
                entry.fingerprint = lookups->Fingerprint();
            if (withIdentifier) {
                Transaction step(session);
                entry.rowMarked = keepNotRead(session, reservation, identifier, why);
                if (entry.rowMarked)
                    queueFreeRooms(identifier);
                // The server is told at once: no later copy of it will read otherwise.
                if (alpineBits && entry.rowMarked)
                    QueueAcknowledgementAt(session, FieldText(identifier, 50),
                                           reservation.lookups().OwnAttribute(
                                               QStringLiteral("UniqueID"),
                                               QStringLiteral("Type")) == QStringLiteral("15")
                                               ? 15
                                               : 14,
                                           QDateTime::currentDateTime(), why);
                step.commit();
                summary.problems.append(QCoreApplication::translate("ParseReservations",
                                                                    "Prenotazione %1 non letta: %2")
                                            .arg(identifier, why));
            } else {
                summary.problems.append(
                    QCoreApplication::translate("ParseReservations",
                                                "Prenotazione n. %1 della risposta non letta: %2")
                        .arg(position)
                        .arg(why));
            }
            summary.notRead.append(entry);
        };
        if (identifier.trimmed().isEmpty() || holdsControls(identifier)) {
            // Stored, it would overwrite every other reservation without an identifier.
            notRead(identifier.trimmed().isEmpty()
                        ? QCoreApplication::translate("ParseReservations", "senza identificativo")
                        : QCoreApplication::translate("ParseReservations",
                                                      "identificativo con caratteri di controllo"),
                    false);
            continue;
        }
        if (alpineBits && isBareCancellation(reservation)) {
            try {
                Transaction step(session);
                const auto outcome = writer->cancelStored(reservation, identifier);
                if (outcome) {
                    acknowledgeSettled(session, reservation, FieldText(identifier, 50), *outcome);
                    queueFreeRooms(identifier);
                }
                step.commit();
                if (!outcome) {
                    notRead(QCoreApplication::translate("ParseReservations",
                                                        "cancellazione di una prenotazione mai "
                                                        "ricevuta"),
                            true);
                    continue;
                }
                ++summary.seenAgain;
                summary.withdrawn += *outcome == ReservationWriter::Outcome::Withdrawn ? 1 : 0;
                summary.cancelledAfterRegistration +=
                    *outcome == ReservationWriter::Outcome::CancelledAfterRegistration ? 1 : 0;
            } catch (const StoreError& e) {
                writer->forgetCaches();
                ++summary.skipped;
                summary.problems.append(
                    QCoreApplication::translate("ParseReservations",
                                                "Prenotazione %1 non registrata: %2")
                        .arg(identifier, e.message()));
            }
            continue;
        }
        if (const QString problem = readProblem(reservation); !problem.isEmpty()) {
            notRead(problem, true);
            continue;
        }
        try {
            Transaction step(session);
            const auto stored = writer->store(reservation, identifier);
            if (alpineBits)
                acknowledgeSettled(session, reservation, FieldText(identifier, 50), stored.outcome);
            queueFreeRooms(identifier);
            step.commit();
            if (stored.request)
                ++summary.requests;
            else if (stored.outcome == ReservationWriter::Outcome::Added ||
                     stored.outcome == ReservationWriter::Outcome::ReadAgain)
                ++summary.added;
            else
                ++summary.seenAgain;
            if (stored.outcome == ReservationWriter::Outcome::Modified)
                ++summary.modified;
            if (stored.outcome == ReservationWriter::Outcome::CancelledAfterRegistration)
                ++summary.cancelledAfterRegistration;
            if (stored.outcome == ReservationWriter::Outcome::Withdrawn)
                ++summary.withdrawn;
            if (!stored.handRooms.isEmpty())
                summary.handRooms.append({identifier, stored.handRooms});
        } catch (const StoreError& e) {
            writer->forgetCaches();
            ++summary.skipped;
            summary.problems.append(QCoreApplication::translate(
                                        "ParseReservations", "Prenotazione %1 non registrata: %2")
                                        .arg(identifier, e.message()));
        } catch (const AmountConversionError& e) {
            notRead(QCoreApplication::translate("ParseReservations", "importo \"%1\" non leggibile")
                        .arg(e.value()),
                    true);
        } catch (const UnreadableValue& e) {
            notRead(e.message(), true);
        }
    }
    if (!source.engineError().isEmpty()) {
        IntakeSummary failed;
        failed.engineError = source.engineError();
        return failed;
    }
    if (!source.finish()) {
        // Nothing of an answer is stored unless the whole of it arrived: a cut answer would
        // store reservations without their rooms, nights or guests.
        IntakeSummary refused;
        refused.refused = source.problem();
        return refused;
    }
    if (whole)
        whole->commit();
    return summary;
}

template <typename Answer>
IntakeSummary parseAnswer(Session& session, const Answer& answer, const QDate& today,
                          AnswerDialect dialect, const KestrinIni* ini)
{
    if (dialect == AnswerDialect::AlpineBits) {
        AlpineBitsAnswerReader reader(WithAllowedControlsOnly(answer));
        return StoreReservations(session, reader, today, dialect, ini);
    }
    ReservationAnswerReader reader(WithAllowedControlsOnly(answer));
    return StoreReservations(session, reader, today, dialect, ini);
}

IntakeSummary ParseReservations(Session& session, const QByteArray& answer, const QDate& today,
                                AnswerDialect dialect, const KestrinIni* ini)
{
    return parseAnswer(session, answer, today, dialect, ini);
}

IntakeSummary ParseReservations(Session& session, const QString& answer, const QDate& today,
                                AnswerDialect dialect, const KestrinIni* ini)
{
    return parseAnswer(session, answer, today, dialect, ini);
}

} // namespace kestrin
