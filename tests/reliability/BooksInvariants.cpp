/*
 * Checks a store left by a review run against what registration promises, beyond the store's own
 * consistency rules. PromiseCheck reads the cards, room rows, starred charge lines, board rows and
 * outbox once in its constructor. run() then applies its checks in a fixed order and collects a
 * sentence for each thing it finds broken. DayCountBalanceOf folds the scenario's confirmed rooms
 * back into the free and confirmed day counts, so BrokenPromises can compare a balance taken
 * before the run with one taken afterwards. ReviewSnapshot gathers the rows a review writes, so
 * two runs can be compared table by table.
 */
#include "BooksInvariants.h"

#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "support/StoreRows.h"

#include <QHash>

namespace kestrin::test {

namespace {

// Form of every stored day. A text that does not match yields an invalid QDate rather than an
// error.
const QString DayForm = QStringLiteral("yyyyMMdd");
// Board and day-count fields pack one fixed-width slot per day of the month: day d (1-based)
// occupies characters (d-1)*5 to (d-1)*5+4, so day 3 is mid(10, 5).
constexpr int CountWidth = 5; // one day of a day count or of a board's reservation number

QDate booksDay(const QString& text)
{
    return QDate::fromString(text, DayForm);
}

// The cancelled original comes first and then the new bookings, so callers also see the card that
// the cancellation acts on.
QStringList idsOf(const Scenario& scenario)
{
    QStringList ids{scenario.original.id};
    for (const ScenarioBooking& booking : scenario.bookings)
        ids.append(booking.id);
    return ids;
}

// The months in which a scenario stay has a night, as yyyyMM.
QStringList monthsOf(const Scenario& scenario)
{
    // Months are kept in first-seen order without repeats. Only nights count, not the departure
    // day: a two-night stay arriving on the last day of a month adds that month and the next.
    QStringList months;
    // The bookings come first and the original is appended after them, so all stays are walked in
    // one loop.
    QList<ScenarioBooking> all = scenario.bookings;
    all.append(scenario.original);
    for (const ScenarioBooking& booking : all) {
        for (int n = 0; n < booking.nights; ++n) {
            const QString month = booking.arrival.addDays(n).toString(QStringLiteral("yyyyMM"));
            if (!months.contains(month))
                months.append(month);
        }
    }
    return months;
}

// One room row of a card, read into typed fields; number is the card's reservation number that
// links the two.
struct RoomStay
{
    qint64 number = 0;
    QString room;
    QString type;
    QDate arrival;
    QDate departure;
    QString booking; // TipoPrenotazione of the room row
    qint64 quantity = 0;
    double persons = 0;

    // Half-open: a stay arriving on the 10th and leaving on the 12th holds the nights of the 10th
    // and 11th, but not the 12th.
    bool holds(const QDate& night) const { return arrival <= night && night < departure; }
};

// The room number is trimmed because it is later joined into board keys (month + room) and
// compared with "*" + room in charge lines.
RoomStay roomStay(const Record& row)
{
    return {row.integer(QStringLiteral("NumeroPrenotazione")),
            row.text(QStringLiteral("NumeroCamera")).trimmed(),
            row.text(QStringLiteral("TipoCamera")),
            booksDay(row.text(QStringLiteral("DataArrivo"))),
            booksDay(row.text(QStringLiteral("DataPartenza"))),
            row.text(QStringLiteral("TipoPrenotazione")),
            row.integer(QStringLiteral("QuantitàCamere")),
            row.number(QStringLiteral("NumeroPersone"))};
}

// The rooms of the scenario's confirmed cards (type "C"), with their nights.
QList<RoomStay> confirmedScenarioRooms(Session& session, const Scenario& scenario)
{
    // Cards are matched on the first 20 characters of the id, as in cardsOf. Only type "C" cards
    // count, so a cancelled original adds no rooms.
    QList<RoomStay> stays;
    for (const QString& id : idsOf(scenario)) {
        for (const Record& card :
             session.findAll(tables::SchedaPrenotazione,
                             Criteria()
                                 .eq(QStringLiteral("NVoucher"), id.left(20))
                                 .eq(QStringLiteral("TipoPrenotazione"), QStringLiteral("C")))) {
            for (const Record& room :
                 session.findAll(tables::CamerePrenotazione,
                                 Criteria().eq(QStringLiteral("NumeroPrenotazione"),
                                               card.integer(QStringLiteral("NumeroPrenotazione")))))
                stays.append(roomStay(room));
        }
    }
    return stays;
}

// The checks over one state of the store, each adding what it finds broken.
class PromiseCheck
{
public:
    // Reads each table whole, once. Cards are grouped by number, so duplicates stay visible. Only
    // charge lines whose room starts with "*" are kept, grouped by CodiceCliente and looked up by
    // card number. Board rows are keyed by AMC, and a later row with the same key replaces an
    // earlier one. The scenario and the confirmed set are held by reference and must outlive the
    // check.
    PromiseCheck(Session& session, const Scenario& scenario, const QSet<QString>& confirmed,
                 RunState state)
        : m_session(session), m_scenario(scenario), m_confirmed(confirmed), m_state(state)
    {
        for (const Record& card : session.findAll(tables::SchedaPrenotazione))
            m_cards[card.integer(QStringLiteral("NumeroPrenotazione"))].append(card);
        for (const Record& room : session.findAll(tables::CamerePrenotazione))
            m_rooms.append(roomStay(room));
        for (const Record& line : session.findAll(
                 tables::Arrangiamento,
                 Criteria().startsWith(QStringLiteral("NumeroCamera"), QStringLiteral("*"))))
            m_lines[line.integer(QStringLiteral("CodiceCliente"))].append(line);
        for (const Record& row : session.findAll(tables::Monitor))
            m_board.insert(row.text(QStringLiteral("AMC")), row);
        for (const Record& row : session.findAll(tables::PendingConfirmations))
            m_outbox.insert(row.text(QStringLiteral("NPren")));
    }

    // The left-over check runs only for a finished run, because a killed run may legitimately
    // leave claims and outbox entries behind.
    QStringList run()
    {
        checkNumbers();
        checkNothingWithoutACard();
        for (const ScenarioBooking& booking : m_scenario.bookings)
            checkBooking(booking);
        checkCancellation();
        if (m_state == RunState::Finished)
            checkNothingLeftOver();
        return m_problems;
    }

private:
    void broken(const QString& problem) { m_problems.append(problem); }

    // Unique card numbers are the store check's; the counter must be past them all.
    void checkNumbers()
    {
        // With no cards, highest stays 0. A missing counter row reads as 0, which is reported as
        // soon as any card with a positive number exists.
        qint64 highest = 0;
        for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
            highest = std::max(highest, it.key());
        const auto counter = m_session.findFirst(
            tables::Contatori, Criteria().eq(QStringLiteral("NumeroHotel"), tables::HotelNumber));
        const qint64 drawn = counter ? counter->integer(QStringLiteral("PrenotazioniHotel")) : 0;
        if (drawn < highest)
            broken(QStringLiteral("the counter (%1) is below the highest card (%2)")
                       .arg(drawn)
                       .arg(highest));
    }

    // Each room row, each group of charge lines and each used board day must point to an existing
    // card.
    void checkNothingWithoutACard()
    {
        for (const RoomStay& room : std::as_const(m_rooms)) {
            if (!m_cards.contains(room.number))
                broken(QStringLiteral("room %1 of reservation %2 has no card")
                           .arg(room.room)
                           .arg(room.number));
        }
        for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it) {
            if (!m_cards.contains(it.key()))
                broken(QStringLiteral("%1 charge lines of reservation %2 have no card")
                           .arg(it.value().size())
                           .arg(it.key()));
        }
        for (auto it = m_board.cbegin(); it != m_board.cend(); ++it) {
            const QString use = it->text(QStringLiteral("Uso"));
            const QString numbers = it->text(QStringLiteral("Codice"));
            // Each character of Uso is one day of the month, and a space is a free day. For any
            // other day, the number in that day's slot is read: day index 2 reads mid(10, 5), so "
            // 123" gives 123. Text that is not a number reads as 0.
            for (int day = 0; day < use.size(); ++day) {
                if (use[day] == u' ')
                    continue;
                const qint64 number =
                    numbers.mid(day * CountWidth, CountWidth).trimmed().toLongLong();
                const auto card = m_cards.constFind(number);
                if (card == m_cards.cend())
                    broken(QStringLiteral("the board holds reservation %1 on day %2 of %3, which "
                                          "has no card")
                               .arg(number)
                               .arg(day + 1)
                               .arg(it.key()));
                else if (card->first().text(QStringLiteral("TipoPrenotazione")) == u"A")
                    broken(QStringLiteral("the board holds the cancelled reservation %1 on day %2 "
                                          "of %3")
                               .arg(number)
                               .arg(day + 1)
                               .arg(it.key()));
            }
        }
    }

    // Exactly one Reservations row is expected. After reporting a deviation, it returns -1 when
    // there is no row, or the first row's value when there are several, so the callers' own checks
    // still run.
    qint64 registrata(const QString& id)
    {
        const auto rows =
            m_session.findAll(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), id));
        if (rows.size() != 1) {
            broken(QStringLiteral("reservation %1 is stored %2 times").arg(id).arg(rows.size()));
            return rows.isEmpty() ? -1 : rows.first().integer(QStringLiteral("Registrata"));
        }
        return rows.first().integer(QStringLiteral("Registrata"));
    }

    void checkConfirmation(const QString& id)
    {
        // A handled reservation passes if it was sent since preparation or still waits in the
        // outbox.
        if (!m_confirmed.contains(id) && !m_outbox.contains(id))
            broken(QStringLiteral("reservation %1 is handled but neither confirmed nor in the "
                                  "outbox")
                       .arg(id));
    }

    QList<Record> cardsOf(const QString& id) const
    {
        QList<Record> found;
        // Walks every card, so cards come back in card-number order. The voucher is compared with
        // the id cut to 20 characters, so ids that differ only after that share their cards.
        for (const QList<Record>& cards : m_cards) {
            for (const Record& card : cards) {
                if (card.text(QStringLiteral("NVoucher")) == id.left(20))
                    found.append(card);
            }
        }
        return found;
    }

    void checkBooking(const ScenarioBooking& booking)
    {
        // With several cards, the count is reported and then every card is still checked.
        const QList<Record> cards = cardsOf(booking.id);
        const qint64 handled = registrata(booking.id);
        if (cards.size() > 1)
            broken(QStringLiteral("reservation %1 has %2 cards").arg(booking.id).arg(cards.size()));
        // Without a card, Registrata must be 0, including the -1 of a missing row. Only a finished
        // run must have registered it.
        if (cards.isEmpty()) {
            if (handled != 0)
                broken(QStringLiteral("reservation %1 is marked %2 without a card")
                           .arg(booking.id)
                           .arg(handled));
            if (m_state == RunState::Finished)
                broken(QStringLiteral("reservation %1 was not registered").arg(booking.id));
            return;
        }
        if (handled != 1)
            broken(QStringLiteral("reservation %1 has a card but is marked %2")
                       .arg(booking.id)
                       .arg(handled));
        checkConfirmation(booking.id);
        for (const Record& card : cards)
            checkCard(booking, card);
    }

    // The card holds the reservation whole: its rooms, a charge line per room and night, and
    // its nights on the board.
    void checkCard(const ScenarioBooking& booking, const Record& card)
    {
        const qint64 number = card.integer(QStringLiteral("NumeroPrenotazione"));
        if (card.text(QStringLiteral("TipoPrenotazione")) != u"C")
            broken(QStringLiteral("the card of %1 has the type %2")
                       .arg(booking.id, card.text(QStringLiteral("TipoPrenotazione"))));
        // The card's rooms are taken from the room rows by reservation number.
        QList<RoomStay> rooms;
        for (const RoomStay& room : std::as_const(m_rooms)) {
            if (room.number == number)
                rooms.append(room);
        }
        // Only the count is compared: one room row per entry of booking.types. The types
        // themselves are not matched here.
        if (rooms.size() != booking.types.size())
            broken(QStringLiteral("the card %1 of %2 has %3 rooms instead of %4")
                       .arg(number)
                       .arg(booking.id)
                       .arg(rooms.size())
                       .arg(booking.types.size()));
        const QList<Record> lines = m_lines.value(number);
        // One charge line per room and night: two types over two nights expect 4 lines.
        if (lines.size() != booking.types.size() * booking.nights)
            broken(QStringLiteral("the card %1 of %2 has %3 charge lines instead of %4")
                       .arg(number)
                       .arg(booking.id)
                       .arg(lines.size())
                       .arg(booking.types.size() * booking.nights));
        // The departure is the morning after the last night: arrival + nights.
        const QDate departure = booking.arrival.addDays(booking.nights);
        for (const RoomStay& room : std::as_const(rooms)) {
            if (room.booking != u"C" || room.arrival != booking.arrival ||
                room.departure != departure || room.room.isEmpty())
                broken(QStringLiteral("room %1 of the card %2 reads %3 from %4 to %5")
                           .arg(room.room)
                           .arg(number)
                           .arg(room.booking, room.arrival.toString(DayForm),
                                room.departure.toString(DayForm)));
            qsizetype roomLines = 0;
            for (const Record& line : lines)
                roomLines += line.text(QStringLiteral("NumeroCamera")) == u'*' + room.room ? 1 : 0;
            if (roomLines != booking.nights)
                broken(QStringLiteral("room %1 of the card %2 has %3 charge lines")
                           .arg(room.room)
                           .arg(number)
                           .arg(roomLines));
            checkOnBoard(room);
        }
    }

    void checkOnBoard(const RoomStay& room)
    {
        // Example: card 42 is expected as "   42" in the slot. For a night on the 3rd, Uso must
        // read "C" at index 2 and Codice must read "   42" at mid(10, 5). A missing board row for
        // the month and room counts as broken.
        const QString expected = QString::number(room.number).rightJustified(CountWidth, u' ');
        for (QDate night = room.arrival; night < room.departure; night = night.addDays(1)) {
            const auto row =
                m_board.constFind(night.toString(QStringLiteral("yyyyMM")) + room.room);
            const int day = night.day() - 1;
            if (row == m_board.cend() || row->text(QStringLiteral("Uso")).mid(day, 1) != u"C" ||
                row->text(QStringLiteral("Codice")).mid(day * CountWidth, CountWidth) != expected)
                broken(QStringLiteral("the board does not show reservation %1 in room %2 on %3")
                           .arg(room.number)
                           .arg(room.room)
                           .arg(night.toString(DayForm)));
        }
    }

    // The cancellation is carried exactly when its reservation is marked handled.
    void checkCancellation()
    {
        const QList<Record> cards = cardsOf(m_scenario.original.id);
        // The original must have exactly one card in any state. Otherwise nothing more about the
        // cancellation is checked.
        if (cards.size() != 1) {
            broken(QStringLiteral("the cancelled reservation %1 has %2 cards")
                       .arg(m_scenario.original.id)
                       .arg(cards.size()));
            return;
        }
        const qint64 number = cards.first().integer(QStringLiteral("NumeroPrenotazione"));
        const qint64 handled = registrata(m_scenario.cancellationId);
        // A handled cancellation expects type "A"; any other value, including -1 and odd marks,
        // expects the card still confirmed.
        const QString expected = handled == 1 ? QStringLiteral("A") : QStringLiteral("C");
        if (handled != 0 && handled != 1)
            broken(QStringLiteral("the cancellation %1 is marked %2")
                       .arg(m_scenario.cancellationId)
                       .arg(handled));
        if (m_state == RunState::Finished && handled != 1)
            broken(QStringLiteral("the cancellation %1 was not carried")
                       .arg(m_scenario.cancellationId));
        if (handled == 1)
            checkConfirmation(m_scenario.cancellationId);
        if (cards.first().text(QStringLiteral("TipoPrenotazione")) != expected)
            broken(QStringLiteral("the card %1 reads %2 while the cancellation is marked %3")
                       .arg(number)
                       .arg(cards.first().text(QStringLiteral("TipoPrenotazione")))
                       .arg(handled));
        // Every room row of the original's card must carry the same type as expected. The board is
        // checked only while the card is still confirmed; board days that still hold a cancelled
        // card are reported by checkNothingWithoutACard.
        for (const RoomStay& room : std::as_const(m_rooms)) {
            if (room.number != number)
                continue;
            if (room.booking != expected)
                broken(QStringLiteral("room %1 of the card %2 reads %3 while the cancellation is "
                                      "marked %4")
                           .arg(room.room)
                           .arg(number)
                           .arg(room.booking)
                           .arg(handled));
            if (expected == u"C")
                checkOnBoard(room);
        }
    }

    void checkNothingLeftOver()
    {
        // Only called for a finished run: no review claims and an empty outbox.
        const qint64 claims = m_session.count(tables::ReservationClaims);
        if (claims != 0)
            broken(QStringLiteral("%1 review claims are left behind").arg(claims));
        if (!m_outbox.isEmpty())
            broken(QStringLiteral("confirmations left in the outbox: %1")
                       .arg(QStringList(m_outbox.cbegin(), m_outbox.cend()).join(u',')));
    }

    Session& m_session;
    const Scenario& m_scenario;
    const QSet<QString>& m_confirmed;
    RunState m_state;
    // Ordered map, so checkNumbers and cardsOf walk cards by ascending number.
    QMap<qint64, QList<Record>> m_cards;
    QList<RoomStay> m_rooms;
    QHash<qint64, QList<Record>> m_lines;
    QHash<QString, Record> m_board;
    QSet<QString> m_outbox;
    QStringList m_problems;
};

} // namespace

// For each of the hotel's room types, each scenario month and each day of that month, this pairs
// the free count plus held rooms with the confirmed count minus held rooms. Example: the row reads
// 3 free and 5 confirmed while the scenario's cards hold 2, giving (5, 3). Registering one more
// card that holds 2 rooms makes it 1 free and 7 confirmed with 4 held, so the pair is again (5,
// 3).
DayCountBalance DayCountBalanceOf(Session& session, const Scenario& scenario)
{
    const QList<RoomStay> held = confirmedScenarioRooms(session, scenario);
    DayCountBalance balance;
    for (const Record& type :
         session.findAll(tables::TipiCamere,
                         Criteria().eq(QStringLiteral("NumeroHotel"), tables::HotelNumber))) {
        const QString code = type.text(QStringLiteral("Sigla"));
        for (const QString& month : monthsOf(scenario)) {
            const auto row =
                session.findFirst(tables::DisponibilitaTipi,
                                  Criteria()
                                      .eq(QStringLiteral("NumeroHotel"), tables::HotelNumber)
                                      .eq(QStringLiteral("AMT"), month + code));
            // Every day of the month is balanced, not only the nights of the stays.
            const QDate first = QDate::fromString(month + QStringLiteral("01"), DayForm);
            for (int day = 1; day <= first.daysInMonth(); ++day) {
                const QDate night = first.addDays(day - 1);
                qint64 rooms = 0;
                // Held rooms add each stay's quantity when its type matches and it holds that
                // night.
                for (const RoomStay& stay : held)
                    rooms += stay.type == code && stay.holds(night) ? stay.quantity : 0;
                // A month without a row counts every room of the type free, none confirmed.
                const auto slot = [&](const char* field, qint64 empty) {
                    // Reads the day's slot from the month's row, or falls back to the empty value:
                    // the type's Quantita for Libere and 0 for Confermate. A slot that is not a
                    // number reads as 0.
                    return row ? row->text(QString::fromLatin1(field))
                                     .mid((day - 1) * CountWidth, CountWidth)
                                     .trimmed()
                                     .toLongLong()
                               : empty;
                };
                // Keys read as month, type code and day, e.g. month + Sigla followed by " day 3".
                balance.insert(QStringLiteral("%1 day %2").arg(month + code).arg(day),
                               {slot("Libere", type.integer(QStringLiteral("Quantita"))) + rooms,
                                slot("Confermate", 0) - rooms});
            }
        }
    }
    return balance;
}

QStringList BrokenPromises(Session& session, const Scenario& scenario,
                           const DayCountBalance& before, const QSet<QString>& confirmed,
                           RunState state)
{
    // The promise checks come first; the balance comparison then adds its own problems.
    QStringList problems = PromiseCheck(session, scenario, confirmed, state).run();
    const DayCountBalance after = DayCountBalanceOf(session, scenario);
    // Only keys present before are compared. A key missing afterwards compares as the pair (0, 0),
    // and keys new afterwards are ignored.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const auto now = after.value(it.key());
        // Differences are reported as after minus before, for free and then confirmed.
        if (now != it.value())
            problems.append(QStringLiteral("the day counts of %1 are off by %2 free, %3 "
                                           "confirmed")
                                .arg(it.key())
                                .arg(now.first - it.value().first)
                                .arg(now.second - it.value().second));
    }
    return problems;
}

QMap<QString, QStringList> ReviewSnapshot(Session& session)
{
    // These entries are added to the books snapshot by table name and replace any entry of the
    // same name.
    QMap<QString, QStringList> snapshot = BooksSnapshot(session);
    snapshot.insert(tables::Reservations.table,
                    RowTexts(session, tables::Reservations,
                             {QStringLiteral("NPren"), QStringLiteral("Registrata")}));
    snapshot.insert(tables::PendingConfirmations.table,
                    RowTexts(session, tables::PendingConfirmations, {QStringLiteral("NPren")}));
    snapshot.insert(tables::ReservationClaims.table,
                    RowTexts(session, tables::ReservationClaims, {QStringLiteral("NPren")}));
    return snapshot;
}

} // namespace kestrin::test
