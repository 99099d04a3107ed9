/*
 * Works out, for each row of Kestrin's Reservations table, the state the staff see and the words
 * that go with it. It joins the row with the books' card and rooms, the outbox of pending
 * confirmations and the overbooking check. A StateReader is built once per read: it loads the
 * pending set and, through BooksSide, either preloads every web card and its rooms (whole list) or
 * queries the books per reservation. read fills the plain fields, then classify chooses the state
 * in a fixed order (the Registrata value, then cancellation, card presence, a cancelled card, the
 * change state); the pending and overbooking marks are appended afterwards.
 */
#include "books/WebReservation.h"

#include "availability/Overbooking.h"
#include "base/BooksDate.h"
#include "books/CancellationTarget.h"
#include "books/ConfirmReservation.h"
#include "books/ReservationChanges.h"
#include "context/StaffText.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QSet>

namespace kestrin {

namespace {

// Status value that, once trimmed, makes classify treat the row as a cancellation.
const QString Cancelled = QStringLiteral("Cancelled");
const QString CancelledCard = QStringLiteral("A");
// Separator placed before every mark that append adds to the state texts.
const QString Dash = QStringLiteral(" — ");

// A card counts as cancelled when its trimmed TipoPrenotazione equals CancelledCard; preferLive
// and classify both rely on this one test.
bool isCancelledCard(const Record& card)
{
    return card.text(fields::TipoPrenotazione).trimmed() == CancelledCard;
}

// Reads the books' side of the reservations: cards and rooms, if the books are there at all.
// For the whole list every web card and its rooms are read at once; for one reservation, only
// its own.
class BooksSide
{
public:
    // Only the whole-list reader reads ahead; when the books table is absent nothing is read, so
    // whole-list lookups find empty maps and cardsWhere returns nothing.
    BooksSide(Session& session, bool wholeList)
        : m_session(session), m_hasBooks(session.tableExists(tables::SchedaPrenotazione)),
          m_wholeList(wholeList)
    {
        if (m_hasBooks && m_wholeList)
            readEveryWebCard();
    }

    // The card written for the reservation; a live one before a cancelled one.
    std::optional<Record> card(const QString& npren)
    {
        // Only the first 20 characters of NPren, trimmed, are compared with the voucher, so an
        // identifier longer than 20 matches a card holding just its start. In whole-list mode the
        // key is case-folded to match how m_cards was keyed; otherwise the comparison is left to
        // the store's criteria.
        const QString voucher = npren.left(20).trimmed();
        if (m_wholeList)
            return preferLive(m_cards.value(voucher.toCaseFolded()));
        return cardsWhere(Criteria().eq(fields::NVoucher, voucher));
    }

    // The card of a reservation number.
    std::optional<Record> cardNumbered(qint64 N)
    {
        // In whole-list mode only cards whose NVoucher differs from a single space were loaded,
        // and a later card with the same number replaced an earlier one in m_cardsByNumber.
        if (m_wholeList) {
            const auto found = m_cardsByNumber.constFind(N);
            return found == m_cardsByNumber.cend() ? std::nullopt : std::optional<Record>(*found);
        }
        return cardsWhere(Criteria().eq(fields::NumeroPrenotazione, N));
    }

    // In whole-list mode a number with no rooms, or one not among the preloaded cards, gives an
    // empty list.
    QList<Record> rooms(qint64 N)
    {
        if (m_wholeList)
            return m_rooms.value(N);
        return m_session.findAll(tables::CamerePrenotazione,
                                 Criteria()
                                     .eq(fields::NumeroHotel, tables::HotelNumber)
                                     .eq(fields::NumeroPrenotazione, N));
    }

private:
    // Returns the first live card in the order given, else the first cancelled one; nothing only
    // for an empty list. For example, cards [12 cancelled, 15 live] give 15, and [12 cancelled, 14
    // cancelled] give 12.
    static std::optional<Record> preferLive(const QList<Record>& cards)
    {
        for (const Record& card : cards) {
            if (!isCancelledCard(card))
                return card;
        }
        return cards.isEmpty() ? std::nullopt : std::optional<Record>(cards.first());
    }

    // The criteria arrive by value, so the hotel condition is added to this call's copy only.
    std::optional<Record> cardsWhere(Criteria criteria)
    {
        if (!m_hasBooks)
            return std::nullopt;
        criteria.eq(fields::NumeroHotel, tables::HotelNumber);
        return preferLive(m_session.findAll(tables::SchedaPrenotazione, criteria));
    }

    // Cards that came from the web have a voucher; the others are no web reservation's.
    void readEveryWebCard()
    {
        QVariantList numbers;
        for (const Record& card : m_session.findAll(
                 tables::SchedaPrenotazione, Criteria()
                                                 .eq(fields::NumeroHotel, tables::HotelNumber)
                                                 .ne(fields::NVoucher, QStringLiteral(" ")))) {
            // Cards whose vouchers match after trimming and case-folding are gathered under one
            // key, so preferLive can choose a live one among them.
            m_cards[card.text(fields::NVoucher).trimmed().toCaseFolded()].append(card);
            m_cardsByNumber.insert(card.integer(fields::NumeroPrenotazione), card);
            numbers.append(card.integer(fields::NumeroPrenotazione));
        }
        // Rooms are fetched with IN-lists of at most 500 numbers; 1,203 cards take three queries
        // of 500, 500 and 203.
        constexpr int Batch = 500; // bound parameters per statement stay well within limits
        for (qsizetype first = 0; first < numbers.size(); first += Batch) {
            for (const Record& room :
                 m_session.findAll(tables::CamerePrenotazione,
                                   Criteria()
                                       .eq(fields::NumeroHotel, tables::HotelNumber)
                                       .in(fields::NumeroPrenotazione, numbers.mid(first, Batch))))
                m_rooms[room.integer(fields::NumeroPrenotazione)].append(room);
        }
    }

    Session& m_session;
    bool m_hasBooks;
    bool m_wholeList;
    QHash<QString, QList<Record>> m_cards; // by voucher, folded as criteria compare
    QHash<qint64, QList<Record>> m_rooms;  // by reservation number
    QHash<qint64, Record> m_cardsByNumber;
};

// One name per room, in the rooms' order; a room without a number shows its type in parentheses
// instead.
QStringList roomNames(const QList<Record>& rooms)
{
    QStringList names;
    for (const Record& room : rooms) {
        const QString number = room.text(fields::NumeroCamera).trimmed();
        names.append(
            number.isEmpty()
                ? QStringLiteral("(%1 senza numero)").arg(room.text(fields::TipoCamera).trimmed())
                : number);
    }
    return names;
}

QString blankless(const Record& row, const QString& field)
{
    return row.text(field).trimmed();
}

// One reader serves one call of ReadWebReservations or ReadWebReservation; the pending set is read
// once here, so every row read through it sees the outbox as it stood at construction.
class StateReader
{
public:
    StateReader(Session& session, bool wholeList)
        : m_books(session, wholeList), m_overbooking(session)
    {
        // Keyed by NPren exactly as stored, untrimmed, matching r.NPren in read.
        for (const PendingConfirmation& pending : ListPendingConfirmations(session))
            m_pending.insert(pending.NPren);
    }

    WebReservation read(const Record& row)
    {
        WebReservation r;
        // NPren is kept untrimmed: it is the key into the pending set, and BooksSide::card trims
        // it itself.
        r.NPren = row.text(fields::NPren);
        r.NPren1 = blankless(row, fields::NPren1);
        r.arrival = fromBooksDate(row.text(fields::DataFrom));
        r.departure = fromBooksDate(row.text(fields::DataTo));
        // Last name, then first name; when either is blank the outer trim removes the leftover
        // space.
        r.guest =
            (blankless(row, fields::LastName) + u' ' + blankless(row, fields::FirstName)).trimmed();
        r.total = blankless(row, fields::Amount);
        r.problem = blankless(row, fields::Problem);
        r.changes = blankless(row, fields::Changes);
        r.confirmationPending = m_pending.contains(r.NPren);
        // classify sets the base texts; the marks are appended afterwards, so they follow
        // whichever text it chose, e.g. "Registrata n. 42, camere 101 — conferma in sospeso".
        classify(row, r);
        if (r.confirmationPending)
            append(r, StaffText::of("WebReservation",
                                    QT_TRANSLATE_NOOP("WebReservation", "conferma in sospeso")));
        // r.overbooking is set only in classify's branch for a live card, so no other state ever
        // carries this mark.
        if (r.overbooked())
            append(r, StaffText::of("WebReservation",
                                    QT_TRANSLATE_NOOP("WebReservation", "SOVRAPRENOTATA (%1)"),
                                    r.overbooking));
        return r;
    }

private:
    // set replaces both texts and append extends them, so set must run before any append.
    static void set(WebReservation& r, const StaffText& text)
    {
        r.stateText = text.shown;
        r.keptStateText = text.kept;
    }
    static void append(WebReservation& r, const StaffText& mark)
    {
        r.stateText += Dash + mark.shown;
        r.keptStateText += Dash + mark.kept;
    }

    // The five Registrata values tested first return before any card lookup, so those states never
    // touch the books' cards, rooms or the overbooking check.
    void classify(const Record& row, WebReservation& r)
    {
        const qint64 registrata = row.integer(fields::Registrata);
        const bool cancellation = row.text(fields::Status).trimmed() == Cancelled;
        if (registrata == Registrata::NotRead) {
            r.state = WebReservationState::NotRead;
            set(r, StaffText::of("WebReservation",
                                 QT_TRANSLATE_NOOP("WebReservation", "Non letta: %1"), r.problem));
            return;
        }
        if (registrata == Registrata::Refused) {
            r.state = WebReservationState::Refused;
            set(r, StaffText::of("WebReservation",
                                 QT_TRANSLATE_NOOP("WebReservation", "Respinta: %1"), r.problem));
            return;
        }
        if (registrata == Registrata::Requested) {
            r.state = WebReservationState::Requested;
            set(r, StaffText::of("WebReservation",
                                 QT_TRANSLATE_NOOP("WebReservation",
                                                   "Richiesta di preventivo: non si registra")));
            return;
        }
        if (registrata == Registrata::Withdrawn) {
            r.state = WebReservationState::Cancelled;
            set(r, StaffText::of(
                       "WebReservation",
                       QT_TRANSLATE_NOOP("WebReservation", "Cancellata prima della revisione")));
            return;
        }
        if (registrata == Registrata::Waiting) {
            r.state = WebReservationState::Waiting;
            // A waiting row with a recorded problem gets the "last attempt failed" wording; Status
            // decides between the cancellation and the review wording.
            if (!r.problem.isEmpty())
                set(r,
                    cancellation
                        ? StaffText::of(
                              "WebReservation",
                              QT_TRANSLATE_NOOP(
                                  "WebReservation",
                                  "Cancellazione da eseguire (l'ultimo tentativo non è riuscito)"))
                        : StaffText::of(
                              "WebReservation",
                              QT_TRANSLATE_NOOP(
                                  "WebReservation",
                                  "In attesa di revisione (l'ultimo tentativo non è riuscito)")));
            else
                set(r, cancellation ? StaffText::of("WebReservation",
                                                    QT_TRANSLATE_NOOP("WebReservation",
                                                                      "Cancellazione da eseguire"))
                                    : StaffText::of("WebReservation",
                                                    QT_TRANSLATE_NOOP("WebReservation",
                                                                      "In attesa di revisione")));
            return;
        }
        // The card is looked up by voucher before the cancellation test, because a cancellation
        // without a CancelledCard number falls back to this card.
        auto card = m_books.card(r.NPren);
        if (cancellation) {
            // The card it cancelled, when it cancelled one; a store without the field (an older
            // schema file) knows only a card under its own identifier.
            const qint64 cancelled = row.integer(fields::CancelledCard);
            // A positive CancelledCard number selects that exact card; with zero or less, the
            // voucher's card counts only if it is itself cancelled, so a cancellation whose card
            // is still live is shown as having no card to cancel.
            if (cancelled > 0)
                card = m_books.cardNumbered(cancelled);
            else if (card && !isCancelledCard(*card))
                card.reset();
            r.state = WebReservationState::Cancelled;
            // cardNumber stays 0 when no card was found.
            r.cardNumber = card ? card->integer(fields::NumeroPrenotazione) : 0;
            set(r, card ? StaffText::of(
                              "WebReservation",
                              QT_TRANSLATE_NOOP("WebReservation", "Cancellazione eseguita (n. %1)"),
                              r.cardNumber)
                        : StaffText::of(
                              "WebReservation",
                              QT_TRANSLATE_NOOP("WebReservation",
                                                "Cancellazione senza prenotazione da cancellare")));
            return;
        }
        // A non-cancellation without any card is Declined, one of the two states canBeOfferedAgain
        // accepts.
        if (!card) {
            r.state = WebReservationState::Declined;
            set(r, StaffText::of("WebReservation",
                                 QT_TRANSLATE_NOOP("WebReservation",
                                                   "Nessuna camera assegnata: non registrata")));
            return;
        }
        r.cardNumber = card->integer(fields::NumeroPrenotazione);
        // Rooms are read before the cancelled-card test, so a cancelled card still shows its room
        // names.
        const QList<Record> rooms = m_books.rooms(r.cardNumber);
        r.rooms = roomNames(rooms);
        if (isCancelledCard(*card)) {
            r.state = WebReservationState::Cancelled;
            set(r, StaffText::of("WebReservation",
                                 QT_TRANSLATE_NOOP("WebReservation", "Cancellata (n. %1)"),
                                 r.cardNumber));
            return;
        }
        // Overbooking is computed only for a live card, from its rooms' overbooked days; an empty
        // result adds no mark.
        r.overbooking = OverbookingText(m_overbooking.overbookedDays(rooms));
        registered(row, r);
    }

    void registered(const Record& row, WebReservation& r)
    {
        // The stored integer is cast straight to ChangeState; Waiting and Left give Changed, every
        // other value gives Registered, with Carried getting its own wording.
        const auto change = ChangeState(row.integer(fields::ChangeState));
        const QString number = QString::number(r.cardNumber);
        const QString rooms = r.rooms.join(QStringLiteral(", "));
        if (change == ChangeState::Waiting || change == ChangeState::Left) {
            r.state = WebReservationState::Changed;
            set(r, change == ChangeState::Waiting
                       ? StaffText::of("WebReservation",
                                       QT_TRANSLATE_NOOP("WebReservation",
                                                         "Modificata dopo la registrazione (n. %1, "
                                                         "camere %2): in attesa di decisione"),
                                       number, rooms)
                       : StaffText::of("WebReservation",
                                       QT_TRANSLATE_NOOP("WebReservation",
                                                         "Modificata dopo la registrazione (n. %1, "
                                                         "camere %2): scheda non aggiornata"),
                                       number, rooms));
            return;
        }
        r.state = WebReservationState::Registered;
        if (change == ChangeState::Carried)
            set(r,
                StaffText::of("WebReservation",
                              QT_TRANSLATE_NOOP("WebReservation",
                                                "Registrata n. %1, camere %2 (modifica riportata)"),
                              number, rooms));
        else
            set(r, StaffText::of("WebReservation",
                                 QT_TRANSLATE_NOOP("WebReservation", "Registrata n. %1, camere %2"),
                                 number, rooms));
    }

    BooksSide m_books;
    OverbookingCheck m_overbooking;
    QSet<QString> m_pending;
};

} // namespace

// Returns an empty string for a value outside the enumerators.
QString WebReservationStateLabel(WebReservationState state)
{
    switch (state) {
    case WebReservationState::Waiting:
        return QCoreApplication::translate("WebReservation", "In attesa");
    case WebReservationState::Registered:
        return QCoreApplication::translate("WebReservation", "Registrata");
    case WebReservationState::Declined:
        return QCoreApplication::translate("WebReservation", "Nessuna camera");
    case WebReservationState::Cancelled:
        return QCoreApplication::translate("WebReservation", "Cancellata");
    case WebReservationState::Changed:
        return QCoreApplication::translate("WebReservation", "Modificata");
    case WebReservationState::Refused:
        return QCoreApplication::translate("WebReservation", "Respinta");
    case WebReservationState::NotRead:
        return QCoreApplication::translate("WebReservation", "Non letta");
    case WebReservationState::Requested:
        return QCoreApplication::translate("WebReservation", "Richiesta di preventivo");
    }
    return QString();
}

// The whole-list reader loads every voucher card and its rooms once before the loop, instead of
// querying the books for each row.
QList<WebReservation> ReadWebReservations(Session& session)
{
    StateReader reader(session, true);
    QList<WebReservation> list;
    for (const Record& row : session.findAll(
             tables::Reservations, Criteria().eq(fields::NumeroHotel, tables::HotelNumber)))
        list.append(reader.read(row));
    return list;
}

// A fresh per-row reader queries only this row's card and rooms, but still reads the whole pending
// list.
WebReservation ReadWebReservation(Session& session, const Record& row)
{
    return StateReader(session, false).read(row);
}

} // namespace kestrin
