/*
 * Checks the store's web reservations and hotel books for inconsistencies and returns one
 * translated line per problem found. CheckStore first asks the session for integrity problems and
 * returns only those when there are any. Otherwise it reads inside a snapshot that is rolled back
 * on every way out. Rules checks the web reservation tables first: duplicate numbers, the outgoing
 * confirmations, and claims for which ClaimOfAGoneProcess holds. Only when both booking tables
 * exist does it load every card and reserved room of the hotel once, then check them against each
 * other, the charges, the room planning and the per-type availability, caching each month row it
 * reads.
 */
#include "books/StoreCheck.h"

#include "activity/ActivityLog.h"
#include "books/CancellationTarget.h"
#include "books/ReservationClaim.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>

namespace kestrin {

namespace {

struct Texts
{
    // Gives the translations the StoreCheck context.
    Q_DECLARE_TR_FUNCTIONS(StoreCheck)
};

const QString DayForm = QStringLiteral("yyyyMMdd");
constexpr int SlotWidth = 5; // one day of a day count or of a board's reservation number

QDate booksDay(const QString& text)
{
    // Text that is not a YYYYMMDD day gives an invalid QDate.
    return QDate::fromString(text.trimmed(), DayForm);
}

Criteria ofHotel()
{
    return Criteria().eq(fields::NumeroHotel, tables::HotelNumber);
}

struct RoomRow
{
    qint64 number = 0;
    QString room;
    QString type;
    QString booking; // TipoPrenotazione
    QDate arrival;
    QDate departure;
    qint64 quantity = 0;
    double persons = 0;
};

RoomRow roomRow(const Record& row)
{
    // The values follow the order of RoomRow's members, since this is aggregate initialisation.
    return {
        row.integer(fields::NumeroPrenotazione),       row.text(fields::NumeroCamera).trimmed(),
        row.text(fields::TipoCamera).trimmed(),        row.text(fields::TipoPrenotazione).trimmed(),
        booksDay(row.text(fields::DataArrivo)),        booksDay(row.text(fields::DataPartenza)),
        row.integer(QStringLiteral("QuantitàCamere")), row.number(fields::NumeroPersone)};
}

// The rules, each adding a line for what it finds wrong.
class Rules
{
public:
    explicit Rules(Session& session) : m_session(session) {}

    QStringList run()
    {
        checkReservationNumbers();
        checkOutbox();
        checkClaims();
        // Without both booking tables, only the lines of the three checks above are returned.
        if (!m_session.tableExists(tables::SchedaPrenotazione) ||
            !m_session.tableExists(tables::CamerePrenotazione))
            return m_problems;
        readBooks();
        checkCardNumbers();
        checkNoRoomTwice();
        checkRegisteredReservations();
        return m_problems;
    }

private:
    void wrong(const QString& problem) { m_problems.append(problem); }

    void checkReservationNumbers()
    {
        QHash<QString, int> seen;
        // Numbers are trimmed and case-folded first, so " ab1" and "AB1" count as the same
        // reservation.
        for (const Record& row :
             m_session.findAll(tables::Reservations, {}, {}, -1, {fields::NPren}))
            ++seen[row.text(fields::NPren).trimmed().toCaseFolded()];
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (it.value() > 1)
                wrong(Texts::tr("La prenotazione web %1 è salvata %2 volte")
                          .arg(it.key())
                          .arg(it.value()));
        }
    }

    // Registered: the activity log says so, and Registrata is 1.
    QSet<QString> registered()
    {
        QSet<QString> logged;
        // Every reservation with a registration, rewrite or cancellation entry in the activity
        // log, keyed trimmed and case-folded.
        for (const Record& entry : m_session.findAll(
                 tables::ActivityLog,
                 Criteria().in(fields::Kind,
                               {activity::Registration, activity::Rewrite, activity::Cancellation}),
                 {}, -1, {fields::NPren}))
            logged.insert(entry.text(fields::NPren).trimmed().toCaseFolded());
        return logged;
    }

    void checkOutbox()
    {
        QHash<QString, qint64> handled;
        for (const Record& row : m_session.findAll(tables::Reservations, {}, {}, -1,
                                                   {fields::NPren, fields::Registrata}))
            handled.insert(row.text(fields::NPren).trimmed().toCaseFolded(),
                           row.integer(fields::Registrata));
        for (const Record& row : m_session.findAll(tables::PendingConfirmations)) {
            const QString npren = row.text(fields::NPren).trimmed();
            // A withdrawn booking's own cancellation is carried too: the engine is told. An
            // AlpineBits server also hears of a quote request stored, and of what was refused.
            const qint64 registrata = handled.value(npren.toCaseFolded(), 0);
            const bool refusal = row.integer(fields::Refused) != 0;
            // A refusal is wrong only while its reservation still waits; any other confirmation
            // needs the reservation handled, withdrawn or requested.
            if (refusal
                    ? registrata == Registrata::Waiting
                    : registrata != Registrata::Handled && registrata != Registrata::Withdrawn &&
                          registrata != Registrata::Requested)
                wrong(Texts::tr("Una conferma attende nella coda d'uscita per %1, che non è "
                                "registrata")
                          .arg(npren));
        }
    }

    void checkClaims()
    {
        for (const Record& claim : m_session.findAll(tables::ReservationClaims)) {
            // Each claim for which ClaimOfAGoneProcess holds gets a line with its reservation and
            // owner.
            if (ClaimOfAGoneProcess(claim))
                wrong(Texts::tr("La presa in carico di %1 è tenuta da %2, un processo di questo "
                                "computer che non c'è più")
                          .arg(claim.text(fields::NPren).trimmed(),
                               claim.text(fields::Owner).trimmed()));
        }
    }

    void readBooks()
    {
        // Cards are grouped by number, so a duplicate number shows as a list of more than one
        // card.
        for (const Record& card : m_session.findAll(tables::SchedaPrenotazione, ofHotel()))
            m_cards[card.integer(fields::NumeroPrenotazione)].append(card);
        for (const Record& row : m_session.findAll(tables::CamerePrenotazione, ofHotel()))
            m_rooms.append(roomRow(row));
    }

    void checkCardNumbers()
    {
        for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
            if (it.value().size() > 1)
                wrong(Texts::tr("%1 schede di prenotazione hanno lo stesso numero %2")
                          .arg(it.value().size())
                          .arg(it.key()));
        }
    }

    // Only rooms that hold someone count, as in the free-room search; cancelled ones do not.
    static bool occupies(const RoomRow& room)
    {
        static const QStringList holding{QStringLiteral("C"), QStringLiteral("D"),
                                         QStringLiteral("O"), QStringLiteral("R")};
        // Rooms with no number, no persons, another booking type or an unreadable date are left
        // out.
        return !room.room.isEmpty() && room.persons > 0 && holding.contains(room.booking) &&
               room.arrival.isValid() && room.departure.isValid();
    }

    void checkNoRoomTwice()
    {
        QHash<QString, QList<RoomRow>> byRoom;
        for (const RoomRow& room : std::as_const(m_rooms)) {
            if (occupies(room))
                byRoom[room.room].append(room);
        }
        for (auto it = byRoom.begin(); it != byRoom.end(); ++it) {
            QList<RoomRow>& stays = it.value();
            // The stays are sorted by arrival, then swept while keeping the stay with the latest
            // departure so far. With stays A (days 1 to 5), B (3 to 4) and C (4 to 6), both B and
            // C are reported against A, because B's earlier departure never replaces A. Each
            // overlap is reported against that latest-departing stay, not pair by pair.
            std::sort(stays.begin(), stays.end(),
                      [](const RoomRow& a, const RoomRow& b) { return a.arrival < b.arrival; });
            // Sorted by arrival: a stay overlaps an earlier one when it arrives before the latest
            // departure so far.
            const RoomRow* latest = nullptr;
            for (const RoomRow& stay : std::as_const(stays)) {
                // Rows of the same reservation overlapping the latest stay give no line, and the
                // night named is the later stay's arrival.
                if (latest && stay.arrival < latest->departure && stay.number != latest->number)
                    wrong(Texts::tr("La camera %1 è sulle prenotazioni %2 e %3 la notte del %4")
                              .arg(it.key())
                              .arg(latest->number)
                              .arg(stay.number)
                              .arg(stay.arrival.toString(DayForm)));
                if (!latest || stay.departure > latest->departure)
                    latest = &stay;
            }
        }
    }

    void checkRegisteredReservations()
    {
        const QSet<QString> logged = registered();
        QHash<QString, qint64> byVoucher;
        // Maps each voucher to its card number; with equal vouchers, the card read last wins.
        for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
            for (const Record& card : it.value())
                byVoucher.insert(card.text(fields::NVoucher).trimmed().toCaseFolded(), it.key());
        }
        for (const Record& reservation : m_session.findAll(
                 tables::Reservations, Criteria().eq(fields::Registrata, Registrata::Handled), {},
                 -1, {fields::NPren, fields::Status})) {
            const QString npren = reservation.text(fields::NPren).trimmed();
            // Only reservations that are Registrata Handled, logged, and not Cancelled are
            // checked.
            if (!logged.contains(npren.toCaseFolded()) ||
                reservation.text(fields::Status).trimmed() == u"Cancelled")
                continue;
            // Vouchers are compared with the first 20 characters of NPren, so a longer NPren is
            // found by its prefix.
            const auto card = byVoucher.constFind(npren.left(20).toCaseFolded());
            if (card == byVoucher.cend()) {
                wrong(
                    Texts::tr("La prenotazione web registrata %1 non ha una scheda di prenotazione")
                        .arg(npren));
                continue;
            }
            checkCard(npren, *card);
        }
    }

    void checkCard(const QString& npren, qint64 number)
    {
        // The number comes from m_cards, so the list is not empty; with duplicate numbers, the
        // first card read is used.
        const Record card = m_cards.value(number).first();
        QList<RoomRow> rooms;
        for (const RoomRow& room : std::as_const(m_rooms)) {
            if (room.number == number)
                rooms.append(room);
        }
        if (rooms.isEmpty()) {
            wrong(Texts::tr("La scheda %1 della prenotazione web %2 non ha camere")
                      .arg(number)
                      .arg(npren));
            return;
        }
        // Charges are checked before the cancellation test, so a cancelled card (type A) still has
        // its charges checked.
        checkCharges(npren, number, rooms);
        if (card.text(fields::TipoPrenotazione).trimmed() == u"A")
            return; // cancelled: off the board and out of the counts
        for (const RoomRow& room : std::as_const(rooms)) {
            if (occupies(room)) {
                checkBoard(npren, room);
                checkDayCounts(npren, room);
            }
        }
    }

    void checkCharges(const QString& npren, qint64 number, const QList<RoomRow>& rooms)
    {
        QDate first;
        QDate last;
        for (const RoomRow& room : rooms) {
            // The stay spans from the earliest arrival to the latest departure of all the card's
            // rooms.
            first = first.isValid() ? std::min(first, room.arrival) : room.arrival;
            last = last.isValid() ? std::max(last, room.departure) : room.departure;
        }
        // The card's charges are the lines whose CodiceCliente is the card number and whose room
        // number starts with "*".
        for (const Record& line :
             m_session.findAll(tables::Arrangiamento,
                               ofHotel()
                                   .eq(fields::CodiceCliente, number)
                                   .startsWith(fields::NumeroCamera, QStringLiteral("*")))) {
            const QDate day = booksDay(line.text(fields::DataInizio));
            // A charge must fall on a night of the stay: the departure day is outside, and so is
            // an unreadable day.
            if (!day.isValid() || day < first || day >= last)
                wrong(Texts::tr("La scheda %1 della prenotazione web %2 ha un addebito per la "
                                "notte del %3, fuori dal soggiorno (dal %4 al %5)")
                          .arg(number)
                          .arg(npren, line.text(fields::DataInizio).trimmed(),
                               first.toString(DayForm), last.toString(DayForm)));
        }
    }

    const std::optional<Record>& monthRow(const TableRef& table, const QString& keyField,
                                          const QString& key)
    {
        // The table name joins the key, so two tables never share an entry; a missing row is
        // cached as empty, so it too is read only once.
        const QString cacheKey = table.table + u'\n' + key;
        auto it = m_monthRows.find(cacheKey);
        if (it == m_monthRows.end())
            it = m_monthRows.insert(cacheKey,
                                    m_session.findFirst(table, ofHotel().eq(keyField, key)));
        return *it;
    }

    void checkBoard(const QString& npren, const RoomRow& room)
    {
        if (!m_session.tableExists(tables::Monitor))
            return;
        // The number is right-justified in a 5-character slot: card 42 is expected as three blanks
        // followed by "42".
        const QString expected = QString::number(room.number).rightJustified(SlotWidth, u' ');
        for (QDate night = room.arrival; night < room.departure; night = night.addDays(1)) {
            // There is one row per month and room, keyed by yyyyMM followed by the room number.
            const auto& row = monthRow(tables::Monitor, fields::AMC,
                                       night.toString(QStringLiteral("yyyyMM")) + room.room);
            // Zero-based day of the month: the 3rd reads Uso character 2 and Codice characters 10
            // to 14.
            const int day = night.day() - 1;
            // Reported when the month row is missing, the day's Uso mark is blank, or the slot
            // holds another number.
            if (!row || row->text(fields::Uso).mid(day, 1).trimmed().isEmpty() ||
                row->text(fields::Codice).mid(day * SlotWidth, SlotWidth) != expected)
                wrong(Texts::tr(
                          "Il planning camere non mostra la scheda %1 della prenotazione web %2 "
                          "nella camera %3 la notte del %4")
                          .arg(room.number)
                          .arg(npren, room.room, night.toString(DayForm)));
        }
    }

    // The confirmed count of the room's type takes at least the registered web rooms of that
    // night.
    void checkDayCounts(const QString& npren, const RoomRow& room)
    {
        // Only confirmed rooms (type C) are counted, and only when the availability table exists.
        if (!m_session.tableExists(tables::DisponibilitaTipi) || room.booking != u"C")
            return;
        for (QDate night = room.arrival; night < room.departure; night = night.addDays(1)) {
            const QString key = night.toString(QStringLiteral("yyyyMM")) + room.type;
            const auto& row = monthRow(tables::DisponibilitaTipi, fields::AMT, key);
            const int day = night.day() - 1;
            const QString dayKey = key + u'\n' + QString::number(day);
            // The count needed builds up over every card checked for that type and night, each row
            // adding its quantity or at least 1. Two cards of one room each need a confirmed count
            // of at least 2, so the second is reported if the slot shows 1.
            m_countedRooms[dayKey] += std::max<qint64>(room.quantity, 1);
            // A missing month row counts as 0 confirmed.
            const qint64 confirmed = row ? row->text(fields::Confermate)
                                               .mid(day * SlotWidth, SlotWidth)
                                               .trimmed()
                                               .toLongLong()
                                         : 0;
            if (confirmed < m_countedRooms[dayKey])
                wrong(Texts::tr("Le disponibilità del tipo di camera %1 la notte del %2 "
                                "confermano %3 camere, meno delle prenotazioni web registrate per "
                                "esso (tra cui la scheda %4 di %5)")
                          .arg(room.type, night.toString(DayForm))
                          .arg(confirmed)
                          .arg(room.number)
                          .arg(npren));
        }
    }

    Session& m_session;
    QStringList m_problems;
    // Cards by number, ordered by number.
    QMap<qint64, QList<Record>> m_cards;
    QList<RoomRow> m_rooms;
    // Month rows by table and key; a row is empty when the store has none.
    QHash<QString, std::optional<Record>> m_monthRows;
    // Rooms counted so far per type, month and day index.
    QHash<QString, qint64> m_countedRooms;
};

} // namespace

QStringList CheckStore(Session& session)
{
    QStringList problems = session.integrityProblems();
    if (!problems.isEmpty())
        return problems; // the rules would only read damaged pages
    // A snapshot lets every rule read the same state; the guard rolls it back on any exit,
    // including exceptions from the rules.
    session.beginSnapshot();
    const auto end = qScopeGuard([&session] {
        try {
            session.rollback();
        } catch (const StoreError&) {
            // It only read; the connection drops it.
        }
    });
    // problems is empty here, so only the rules' lines are returned.
    problems += Rules(session).run();
    return problems;
}

} // namespace kestrin
