/*
 * Tests RegisterReservation against the books through the RegistrationTest fixture. A new
 * registration writes the card, its rooms and a charge line per night, takes the nights out of the
 * day counts, and marks the planning board. It also confirms to the booking engine and signals the
 * workstations, and registering it again rewrites everything in place. Other cases cover
 * index-only look-ups, waiting on a card locked by another session, day lines driven by price
 * flags, rate mapping and persons, cancellations matched on nine characters, and terminal signal
 * files. A parameterised suite breaks the schema or the input and checks that each failure leaves
 * books, counter, counts, confirmations and log as they were, with one error shown and no message
 * shown while locks are held.
 */
#include "books/RegisterReservation.h"

#include "activity/ActivityLog.h"
#include "books/ConfirmReservation.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "support/RegistrationFixture.h"

#include <QElapsedTimer>
#include <QFile>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

using Outcome = RegistrationResult::Outcome;

// A day line as the books must hold it.
struct Line
{
    QString room;
    QString day;
    QString end;
    QString arrangement;
    qint64 chargeCode;
    QString description;
    QString amount;
};

// Keeps the row order of the query, so comparing lists also checks the order of the lines.
QList<Line> linesOf(const QList<Record>& rows)
{
    QList<Line> lines;
    for (const Record& r : rows)
        lines.append({r.text(QStringLiteral("NumeroCamera")), r.text(QStringLiteral("DataInizio")),
                      r.text(QStringLiteral("DataFine")), r.text(QStringLiteral("Arrangiamento")),
                      r.integer(QStringLiteral("VoceAddebito")),
                      r.text(QStringLiteral("Descrizione")),
                      r.text(QStringLiteral("ImportoUnitario"))});
    return lines;
}

// Compares field by field, so EXPECT_EQ can compare whole lists of lines.
bool operator==(const Line& a, const Line& b)
{
    return a.room == b.room && a.day == b.day && a.end == b.end && a.arrangement == b.arrangement &&
           a.chargeCode == b.chargeCode && a.description == b.description && a.amount == b.amount;
}

// GoogleTest finds this through argument lookup and uses it to print lines in failure messages.
void PrintTo(const Line& l, std::ostream* out)
{
    *out << l.room.toStdString() << " " << l.day.toStdString() << "-" << l.end.toStdString() << " "
         << l.arrangement.toStdString() << " " << l.chargeCode << " " << l.description.toStdString()
         << " " << l.amount.toStdString();
}

class RegisterReservationTest : public RegistrationTest
{
protected:
    // Room 101 is a DBL for 2 persons at "110,00" and room 201 is an SGL for 1 person at "80,00".
    RoomAssignments twoRooms()
    {
        RoomAssignments rooms;
        assign(rooms, 1, QStringLiteral("DBL"), QStringLiteral("101"), QStringLiteral("DBL"),
               QStringLiteral("2"), QStringLiteral("110,00"));
        assign(rooms, 2, QStringLiteral("SGL"), QStringLiteral("201"), QStringLiteral("SGL"),
               QStringLiteral("1"), QStringLiteral("80,00"));
        return rooms;
    }
    // The reservation of the fixture with 3 nights of prices for each of the two rooms' types.
    Record storeWithPricesOfBothRooms()
    {
        const Record reservation = storeReservation({});
        addPrices(QStringLiteral("4711001234"), QStringLiteral("DBL"), QStringLiteral("20260310"),
                  3, QStringLiteral("110,00"));
        // The SGL prices use rate plan "NR", which has no mapping. Its lines therefore take the
        // defaults BB, charge code 7 and "Pernottamento", while the mapped DBL lines get HB, 3 and
        // "Mezza pensione".
        addPrices(QStringLiteral("4711001234"), QStringLiteral("SGL"), QStringLiteral("20260310"),
                  3, QStringLiteral("80,50"), QStringLiteral("NR"));
        return reservation;
    }
};

TEST_F(RegisterReservationTest, ANewReservationIsWrittenCountedConfirmedAndRewrittenInPlace)
{
    const Record reservation = storeWithPricesOfBothRooms();
    // Taken before registering, to show later that the day counts really changed.
    const auto before = booksSnapshot();

    const RegistrationResult first =
        RegisterReservation(m_context, *m_session, reservation, twoRooms());

    ASSERT_EQ(first.outcome, Outcome::Registered) << first.message.toStdString();
    // 42 is the number the counter hands out, and the counter row keeps it afterwards.
    EXPECT_EQ(first.reservationNumber, 42);
    EXPECT_TRUE(first.confirmed);
    EXPECT_EQ(rows(tables::Contatori).value(0).integer(QStringLiteral("PrenotazioniHotel")), 42);

    const QList<Record> cards = rows(tables::SchedaPrenotazione);
    ASSERT_EQ(cards.size(), 1);
    // Every field of the card, compared as text. Empty fields read as a single space.
    // OraRegistrazione "0905" and DataRegistrazione come from the 09:05 clock of 1 March.
    const QList<std::pair<QString, QString>> card{
        {u"NumeroHotel"_s, u"1"_s},
        {u"IdUser"_s, u"WEB"_s},
        {u"NumeroPrenotazione"_s, u"42"_s},
        {u"DataRegistrazione"_s, u"20260301"_s},
        {u"DataModifica"_s, u"20260301"_s},
        {u"OraRegistrazione"_s, u"0905"_s},
        {u"Operatore"_s, u" "_s},
        {u"NomeCliente"_s, u"Rossi Mario"_s},
        {u"CodiceCliente"_s, u"0"_s},
        {u"Ditta"_s, u" "_s},
        {u"Agenzia"_s, u"Agenzia Sole"_s},
        {u"Indirizzo"_s, u"Via Roma 1"_s},
        {u"CAP"_s, u" "_s},
        {u"Località"_s, u"Firenze"_s},
        {u"Provincia"_s, u" "_s},
        {u"Telefono"_s, u"+39 055 123456"_s},
        {u"EMail"_s, u"mario.rossi@example.com"_s},
        {u"CartaCredito"_s, u" "_s},
        {u"Trattamento"_s, u" "_s},
        {u"Prezzo"_s, u"1234.5"_s},
        {u"NumeroPersone"_s, u"3"_s},
        {u"OraArrivo"_s, u"20"_s},
        {u"TimeLimit"_s, u"0"_s},
        {u"TipoPrenotazione"_s, u"C"_s},
        {u"DataScadenza"_s, u" "_s},
        {u"CodiceAllotment"_s, u"0"_s},
        {u"Commento"_s, u"*WEB* Arrivo dopo le 22"_s},
        {u"NVoucher"_s, u"4711001234"_s},
        {u"Preventivo"_s, u"0"_s},
        {u"Stato"_s, u"Italia"_s},
        {u"Nazione"_s, u"Italia"_s},
        {u"TipoCliente"_s, u"WEB"_s},
        {u"Pagamento"_s, u"S"_s},
        {u"TipoDoc3"_s, u" "_s},
        {u"NumeDoc2"_s, u"0"_s},
        {u"ImpoDoc1"_s, u"0"_s},
        {u"Referente"_s, u" "_s},
        {u"CodScaCap"_s, u" "_s},
        {u"ContoExtra"_s, u"1"_s},
    };
    // Each field is checked on its own, so a failure names the field.
    for (const auto& [field, value] : card)
        EXPECT_EQ(cards[0].text(field), value) << field.toStdString();

    const QList<Record> rooms = rows(tables::CamerePrenotazione);
    ASSERT_EQ(rooms.size(), 2);
    // Each entry holds a field name, its value for room 101 and its value for room 201. Prezzo
    // "80.5" comes from the SGL price "80,50" and not from the "80,00" of the room assignment.
    const QList<QStringList> roomFields{
        {u"NumeroPrenotazione"_s, u"42"_s, u"42"_s},
        {u"TipoPrenotazione"_s, u"C"_s, u"C"_s},
        {u"DataArrivo"_s, u"20260310"_s, u"20260310"_s},
        {u"DataPartenza"_s, u"20260313"_s, u"20260313"_s},
        {u"TipoCamera"_s, u"DBL"_s, u"SGL"_s},
        {u"NumeroCamera"_s, u"101"_s, u"201"_s},
        {u"QuantitàCamere"_s, u"1"_s, u"1"_s},
        {u"Trattamento"_s, u"HB"_s, u"BB"_s},
        {u"NumeroPersone"_s, u"2"_s, u"1"_s},
        {u"GiorniTariffa"_s, u"1"_s, u"1"_s},
        {u"Prezzo"_s, u"110"_s, u"80.5"_s},
        {u"Totale"_s, u"110"_s, u"80.5"_s},
        {u"OraRegistrazione"_s, u"0905"_s, u"0905"_s},
        {u"Food"_s, u"1"_s, u"1"_s},
    };
    for (const QStringList& f : roomFields) {
        EXPECT_EQ(rooms[0].text(f[0]), f[1]) << f[0].toStdString();
        EXPECT_EQ(rooms[1].text(f[0]), f[2]) << f[0].toStdString();
    }

    // One line per room per night, each ending the next day. Arrival 10 March and departure 13
    // March give lines for 10, 11 and 12. The room number in each line carries a leading "*".
    const QList<Line> expectedLines{
        {u"*101"_s, u"20260310"_s, u"20260311"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"110"_s},
        {u"*101"_s, u"20260311"_s, u"20260312"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"110"_s},
        {u"*101"_s, u"20260312"_s, u"20260313"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"110"_s},
        {u"*201"_s, u"20260310"_s, u"20260311"_s, u"BB"_s, 7, u"Pernottamento"_s, u"80.5"_s},
        {u"*201"_s, u"20260311"_s, u"20260312"_s, u"BB"_s, 7, u"Pernottamento"_s, u"80.5"_s},
        {u"*201"_s, u"20260312"_s, u"20260313"_s, u"BB"_s, 7, u"Pernottamento"_s, u"80.5"_s},
    };
    EXPECT_EQ(linesOf(rows(tables::Arrangiamento)), expectedLines);
    // Every line carries the reservation number 42 in CodiceCliente, which ties it to the card.
    for (const Record& line : rows(tables::Arrangiamento))
        EXPECT_EQ(line.integer(QStringLiteral("CodiceCliente")), 42);

    // Counted once: three nights of one room of each type, and marked on the board.
    EXPECT_EQ(countSlots(u"202603DBL"_s, u"Libere"_s, 9, 5), u"   10    9    9    9   10"_s);
    EXPECT_EQ(countSlots(u"202603DBL"_s, u"Confermate"_s, 9, 5), u"    0    1    1    1    0"_s);
    // SGL starts at 5 free on every day, so the three nights read 4.
    EXPECT_EQ(countSlots(u"202603SGL"_s, u"Libere"_s, 10, 3), u"    4    4    4"_s);
    const auto board =
        m_session->findFirst(tables::Monitor, Criteria().eq(QStringLiteral("AMC"), u"202603101"_s));
    ASSERT_TRUE(board.has_value());
    // Only the length of the trimmed mark on room 101's board row is checked, not its text.
    EXPECT_EQ(board->text(QStringLiteral("Uso")).mid(8, 5).trimmed().size(), 3);
    const auto counts = booksSnapshot().value(QStringLiteral("DisponibilitàTipi"));
    const auto boardRows = booksSnapshot().value(QStringLiteral("Monitor"));
    // The counts and board rows are kept to show that the second registration leaves them alone.
    EXPECT_NE(counts, before.value(QStringLiteral("DisponibilitàTipi")));

    // Told to the booking engine byte for byte, answer kept, staff told, workstations signalled.
    ASSERT_EQ(confirmations().size(), 1);
    // The request must match expectedConfirmation for this identifier exactly.
    EXPECT_EQ(QString::fromUtf8(confirmations()[0].req), expectedConfirmation(u"4711001234"_s));
    const QString answer = m_context.LastResponse;
    EXPECT_TRUE(answer.contains(u"OTA_RailConfirmBookingRS")) << answer.toStdString();
    // The engine's answer is kept in Prenotazioni.xml, followed by CR LF.
    EXPECT_EQ(readFile(QStringLiteral("Prenotazioni.xml")), answer.toUtf8() + "\r\n");
    ASSERT_EQ(m_staff.shown().size(), 1);
    EXPECT_EQ(m_staff.shown()[0].text, QStringLiteral("Numero assegnato alla prenotazione : 42"));
    EXPECT_EQ(m_staff.shown()[0].title, QStringLiteral("Velmora"));
    // The signal file for terminal 0 holds a space and CR LF.
    EXPECT_EQ(readFile(QStringLiteral("T0")), " \r\n"_ba);

    // The same reservation again, a day later and not interactive: same number, same counts,
    // lines rebuilt and not doubled, card written again today.
    m_context.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(18, 40)); };
    // Not interactive, so the staff are not told the number again and the shown list stays at one.
    m_context.settings.InteractiveMode = QStringLiteral("0");
    const RegistrationResult second =
        RegisterReservation(m_context, *m_session, current(reservation), twoRooms());
    ASSERT_EQ(second.outcome, Outcome::Registered) << second.message.toStdString();
    EXPECT_EQ(second.reservationNumber, 42);
    EXPECT_EQ(rows(tables::Contatori).value(0).integer(QStringLiteral("PrenotazioniHotel")), 42);
    EXPECT_EQ(rows(tables::SchedaPrenotazione).size(), 1);
    EXPECT_EQ(rows(tables::SchedaPrenotazione)[0].text(QStringLiteral("DataRegistrazione")),
              QStringLiteral("20260302"));
    EXPECT_EQ(rows(tables::CamerePrenotazione).size(), 2);
    EXPECT_EQ(linesOf(rows(tables::Arrangiamento)), expectedLines);
    // The counts and the board match the first run, so nights already counted are not counted
    // twice.
    EXPECT_EQ(booksSnapshot().value(QStringLiteral("DisponibilitàTipi")), counts);
    EXPECT_EQ(booksSnapshot().value(QStringLiteral("Monitor")), boardRows);
    // The engine is still told again, so confirmations reach two.
    EXPECT_EQ(confirmations().size(), 2);
    EXPECT_EQ(m_staff.shown().size(), 1);
}

// Every look-up of a registration goes through an index: none reads a whole table of the books,
// whose day counts and planning board grow by a row per month and room.
TEST_F(RegisterReservationTest, ItsLookUpsReadThroughIndexesNotWholeTables)
{
    const Record reservation = storeWithPricesOfBothRooms();
    ASSERT_EQ(RegisterReservation(m_context, *m_session, reservation, twoRooms()).outcome,
              Outcome::Registered);
    if (usesPostgres())
        return; // the server picks a plan by the size of the tables, tiny here

    // Every criterion starts with the hotel number, as the registration's own look-ups do.
    const auto hotel = [] { return Criteria().eq(u"NumeroHotel"_s, 1); };
    // Only query plans are asked for, so the plan depends on the columns compared and the key
    // values need not match stored rows.
    const QList<std::pair<TableRef, Criteria>> lookUps{
        {tables::DisponibilitaTipi, hotel().in(u"AMT"_s, {u"2026-03DBL"_s, u"2026-04DBL"_s})},
        {tables::DisponibilitaTipi, hotel().eq(u"AMT"_s, u"2026-03SGL"_s)},
        {tables::Monitor, hotel().in(u"AMC"_s, {u"2026-03101"_s})},
        {tables::Reservations, hotel().eq(u"NPren"_s, u"4711001234"_s)},
        {tables::ReservationsPrice,
         hotel().eq(u"NPren"_s, u"4711001234"_s).eq(u"Room"_s, u"DBL"_s)},
        {tables::SchedaPrenotazione, hotel().eq(u"NumeroPrenotazione"_s, 42)},
        {tables::CamerePrenotazione, hotel().eq(u"NumeroPrenotazione"_s, 42)},
        {tables::Arrangiamento, hotel().eq(u"CodiceCliente"_s, 42)},
        {tables::PendingConfirmations, hotel().eq(u"NPren"_s, u"4711001234"_s)},
        {tables::ReservationClaims, hotel().eq(u"NPren"_s, u"4711001234"_s)},
    };
    for (const auto& [table, criteria] : lookUps) {
        const QStringList plan = m_session->queryPlan(table, criteria);
        EXPECT_FALSE(plan.isEmpty());
        // A plan step that starts with "SCAN" counts as a read of the whole table and fails the
        // test.
        for (const QString& step : plan)
            EXPECT_FALSE(step.startsWith(u"SCAN"_s))
                << table.table.toStdString() << ": " << step.toStdString();
    }
}

TEST_F(RegisterReservationTest, ACardHeldByAnotherWorkstationMakesTheRegistrationWaitThenFail)
{
    const Record reservation = storeReservation({});
    addPrices(QStringLiteral("4711001234"), QStringLiteral("DBL"), QStringLiteral("20260310"), 3,
              QStringLiteral("110,00"));
    ASSERT_EQ(RegisterReservation(m_context, *m_session, reservation, twoRooms()).outcome,
              Outcome::Registered);
    const auto before = booksSnapshot();
    const qsizetype confirmedBefore = confirmations().size();
    const qsizetype shownBefore = m_staff.shown().size();

    // Another workstation is in the middle of changing this very card.
    Session other(storeConfig());
    // The open transaction holds card 42 through findFirstForUpdate until the rollback further
    // down.
    Transaction editing(other);
    ASSERT_TRUE(other.findFirstForUpdate(tables::SchedaPrenotazione,
                                         Criteria().eq(QStringLiteral("NumeroPrenotazione"), 42)));

    QElapsedTimer waited;
    waited.start();
    const RegistrationResult again =
        RegisterReservation(m_context, *m_session, current(reservation), twoRooms());
    EXPECT_GE(waited.elapsed(), 1500); // the lock wait of the store, not an at-once refusal
    // The failure message says the data are locked by another workstation.
    EXPECT_EQ(again.outcome, Outcome::Failed);
    EXPECT_TRUE(
        again.message.contains(QStringLiteral("i dati sono bloccati da un'altra postazione")))
        << again.message.toStdString();
    editing.rollback();

    // Once the lock is released, nothing of the failed attempt remains. No confirmation was sent
    // and only one warning was added.
    EXPECT_EQ(booksSnapshot(), before);
    EXPECT_EQ(confirmations().size(), confirmedBefore);
    ASSERT_EQ(m_staff.shown().size(), shownBefore + 1);
    EXPECT_EQ(m_staff.shown().last().kind, QStringLiteral("warn"));
}

TEST_F(RegisterReservationTest, DayLinesFollowThePriceFormTheRateMappingAndThePersons)
{
    struct Case
    {
        // The name of the case, traced on every failure.
        QString name;
        QString from, to;
        // Five price form flags. Rooms 1 to 5 take them in order and room 6 takes the fifth. Flag
        // 0 reads the price as a whole stay to be split over the nights, and flag 1 reads it as
        // the price of one day.
        QList<double> flags;
        std::function<void(RoomAssignments&)> rooms;
        std::function<void(RegistrationTest&)> prices;
        qint16 chargeCode;
        QList<Line> lines;
        QString cardPersons;
        QStringList roomPersons;
    };
    const QString id = QStringLiteral("4711001234");
    const QList<Case> cases{
        {u"two rooms of the same type get the same day lines, each under its own room"_s,
         u"20260310"_s,
         u"20260312"_s,
         {1, 1, 1, 1, 1},
         [](RoomAssignments& r) {
             // Two DBL rooms of 2 persons each, so the card shows 4 persons.
             assign(r, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s);
             assign(r, 2, u"DBL"_s, u"102"_s, u"DBL"_s, u"2"_s);
         },
         [&](RegistrationTest& t) {
             // Two price sets for the same nights, at 100 and then 120. The lines show 120, the
             // one added last.
             t.addPrices(id, u"DBL"_s, u"20260310"_s, 2, u"100,00"_s);
             t.addPrices(id, u"DBL"_s, u"20260310"_s, 2, u"120,00"_s);
         },
         7,
         {{u"*101"_s, u"20260310"_s, u"20260311"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"120"_s},
          {u"*101"_s, u"20260311"_s, u"20260312"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"120"_s},
          {u"*102"_s, u"20260310"_s, u"20260311"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"120"_s},
          {u"*102"_s, u"20260311"_s, u"20260312"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"120"_s}},
         u"4"_s,
         {u"2"_s, u"2"_s}},
        {u"flag 0: a stay price of 400 over 4 nights"_s,
         u"20260330"_s,
         u"20260403"_s,
         {0, 1, 1, 1, 1},
         [](RoomAssignments& r) { assign(r, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s); },
         [&](RegistrationTest& t) { t.addPrices(id, u"DBL"_s, u"20260330"_s, 4, u"400,00"_s); },
         7,
         {{u"*101"_s, u"20260330"_s, u"20260331"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"100"_s},
          {u"*101"_s, u"20260331"_s, u"20260401"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"100"_s},
          {u"*101"_s, u"20260401"_s, u"20260402"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"100"_s},
          {u"*101"_s, u"20260402"_s, u"20260403"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"100"_s}},
         u"2"_s,
         {u"2"_s}},
        {u"flag 1: the price is the day's"_s,
         u"20260310"_s,
         u"20260312"_s,
         {1, 1, 1, 1, 1},
         [](RoomAssignments& r) { assign(r, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s); },
         [&](RegistrationTest& t) { t.addPrices(id, u"DBL"_s, u"20260310"_s, 2, u"400,00"_s); },
         7,
         {{u"*101"_s, u"20260310"_s, u"20260311"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"400"_s},
          {u"*101"_s, u"20260311"_s, u"20260312"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"400"_s}},
         u"2"_s,
         {u"2"_s}},
        {u"same-day stay counts one night; room 6 takes the fifth flag"_s,
         u"20261231"_s,
         u"20261231"_s,
         {1, 1, 1, 1, 0},
         [](RoomAssignments& r) { assign(r, 6, u"DBL"_s, u"106"_s, u"DBL"_s, u"1"_s); },
         [&](RegistrationTest& t) { t.addPrice(id, u"DBL"_s, u"20261231"_s, u"300,00"_s); },
         7,
         {{u"*106"_s, u"20261231"_s, u"20270101"_s, u"HB"_s, 3, u"Mezza pensione"_s, u"300"_s}},
         u"1"_s,
         {u"1"_s}},
        {u"a rate plan without mapping takes the defaults"_s,
         u"20260310"_s,
         u"20260311"_s,
         {1, 1, 1, 1, 1},
         [](RoomAssignments& r) { assign(r, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s); },
         [&](RegistrationTest& t) { t.addPrice(id, u"DBL"_s, u"20260310"_s, u"90,00"_s, u"NR"_s); },
         7,
         {{u"*101"_s, u"20260310"_s, u"20260311"_s, u"BB"_s, 7, u"Pernottamento"_s, u"90"_s}},
         u"2"_s,
         {u"2"_s}},
        {u"and a missing charge item gives SOGGIORNO"_s,
         u"20260310"_s,
         u"20260311"_s,
         {1, 1, 1, 1, 1},
         [](RoomAssignments& r) { assign(r, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s); },
         [&](RegistrationTest& t) { t.addPrice(id, u"DBL"_s, u"20260310"_s, u"90,00"_s, u"NR"_s); },
         9,
         {{u"*101"_s, u"20260310"_s, u"20260311"_s, u"BB"_s, 9, u"SOGGIORNO"_s, u"90"_s}},
         u"2"_s,
         {u"2"_s}},
        {u"persons \"0\" and blank are written as 2 and counted as 0 on the card"_s,
         u"20260310"_s,
         u"20260311"_s,
         {1, 1, 1, 1, 1},
         [](RoomAssignments& r) {
             // Persons "0" and blank are written as 2 on their rooms but add 0 to the card, and "3
             // adulti" adds 3, so the card shows 3. No prices are set, so no day lines are
             // written.
             assign(r, 1, u"SGL"_s, u"201"_s, u"SGL"_s, u"0"_s);
             assign(r, 2, u"SGL"_s, u"202"_s, u"SGL"_s, u" "_s);
             assign(r, 3, u"SGL"_s, u"203"_s, u"SGL"_s, u"3 adulti"_s);
         },
         [](RegistrationTest&) {},
         7,
         {},
         u"3"_s,
         {u"2"_s, u"2"_s, u"3"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Clears the tables a case writes, so each case sees only its own rows.
        for (const TableRef& table :
             {tables::SchedaPrenotazione, tables::CamerePrenotazione, tables::Arrangiamento,
              tables::ReservationsPrice, tables::DisponibilitaTipi, tables::Monitor})
            m_session->removeWhere(table, {});
        Reservation r;
        r.DataFrom = c.from;
        r.DataTo = c.to;
        r.flags = c.flags;
        const Record reservation = storeReservation(r);
        c.prices(*this);
        RoomAssignments rooms;
        c.rooms(rooms);
        // The default charge code applies only to rate plans without a mapping. This is why the
        // mapped DBL lines keep 3 while the "NR" cases follow 7 or 9.
        m_context.settings.DefaultChargeCode = c.chargeCode;

        const auto result = RegisterReservation(m_context, *m_session, reservation, rooms);

        ASSERT_EQ(result.outcome, Outcome::Registered) << result.message.toStdString();
        EXPECT_EQ(linesOf(rows(tables::Arrangiamento)), c.lines);
        EXPECT_EQ(rows(tables::SchedaPrenotazione).value(0).text(QStringLiteral("NumeroPersone")),
                  c.cardPersons);
        QStringList persons;
        for (const Record& room : rows(tables::CamerePrenotazione))
            persons.append(room.text(QStringLiteral("NumeroPersone")));
        EXPECT_EQ(persons, c.roomPersons);
    }
}

TEST_F(RegisterReservationTest, CancellationsMatchByNineCharactersOrTellTheStaff)
{
    const Record booked = storeReservation({});
    addPrices(QStringLiteral("4711001234"), QStringLiteral("DBL"), QStringLiteral("20260310"), 3,
              QStringLiteral("110,00"));
    const auto empty = booksSnapshot();
    ASSERT_EQ(RegisterReservation(m_context, *m_session, booked, twoRooms()).outcome,
              Outcome::Registered);
    const auto registered = booksSnapshot();
    // Resets the recorded staff messages, so the checks below count from zero.
    m_staff = ScriptedQuestions();

    // No card shares u"471199999"_s: the staff are told, nothing is written.
    Reservation stray;
    // Its first nine characters, "471199999", differ from card 42's "471100123".
    stray.NPren = QStringLiteral("4711999990");
    stray.Status = QStringLiteral("Cancelled");
    stray.LastName = QStringLiteral("Verdi");
    stray.FirstName = QStringLiteral("Anna");
    const auto noCard =
        RegisterReservation(m_context, *m_session, storeReservation(stray), RoomAssignments());
    EXPECT_EQ(noCard.outcome, Outcome::CancellationWithoutCard);
    EXPECT_EQ(booksSnapshot(), registered);
    ASSERT_EQ(m_staff.shown().size(), 1);
    EXPECT_EQ(m_staff.shown()[0].title, QStringLiteral("Cancellazione"));
    // The message names the identifier and the guest, last name first.
    EXPECT_TRUE(m_staff.shown()[0].text.contains(u"4711999990") &&
                m_staff.shown()[0].text.contains(u"Verdi Anna"))
        << m_staff.shown()[0].text.toStdString();

    // A new identifier sharing the first nine characters cancels card 42 and its rooms.
    Reservation cancel;
    // Different from card 42's identifier "4711001234", but the same in its first nine characters.
    cancel.NPren = QStringLiteral("4711001239");
    cancel.Status = QStringLiteral("Cancelled");
    m_context.now = [] { return QDateTime(QDate(2026, 3, 5), QTime(8, 0)); };
    m_context.settings.InteractiveMode = QStringLiteral("0");
    // T0 is removed, so finding it again later shows the workstations were signalled.
    QFile::remove(path(QStringLiteral("T0")));
    const auto cancelled =
        RegisterReservation(m_context, *m_session, storeReservation(cancel), RoomAssignments());

    ASSERT_EQ(cancelled.outcome, Outcome::Cancelled) << cancelled.message.toStdString();
    EXPECT_EQ(cancelled.reservationNumber, 42);
    const Record card = rows(tables::SchedaPrenotazione).value(0);
    // The card and all its rooms are set to "A", and DataScadenza takes the cancellation day, 5
    // March.
    EXPECT_EQ(card.text(QStringLiteral("TipoPrenotazione")), QStringLiteral("A"));
    EXPECT_EQ(card.text(QStringLiteral("DataScadenza")), QStringLiteral("20260305"));
    for (const Record& room : rows(tables::CamerePrenotazione))
        EXPECT_EQ(room.text(QStringLiteral("TipoPrenotazione")), QStringLiteral("A"));
    const auto after = booksSnapshot();
    // The charge lines and the counter stay as the registration left them.
    EXPECT_EQ(after.value(QStringLiteral("Arrangiamento")),
              registered.value(QStringLiteral("Arrangiamento")));
    EXPECT_EQ(after.value(QStringLiteral("Contatori")),
              registered.value(QStringLiteral("Contatori")));
    // Taken out of the counts: every day slot is back where it was before the registration.
    EXPECT_EQ(countSlots(u"202603DBL"_s, u"Libere"_s, 1, 31), QStringLiteral("   10").repeated(31));
    EXPECT_EQ(countSlots(u"202603DBL"_s, u"Confermate"_s, 1, 31),
              QStringLiteral("    0").repeated(31));
    EXPECT_EQ(countSlots(u"202603SGL"_s, u"Libere"_s, 1, 31), QStringLiteral("    5").repeated(31));
    const auto board =
        m_session->findFirst(tables::Monitor, Criteria().eq(QStringLiteral("AMC"), u"202603101"_s));
    // The board row for room 101 remains, but its Uso is blank.
    EXPECT_TRUE(board && board->text(QStringLiteral("Uso")).trimmed().isEmpty());

    ASSERT_EQ(m_staff.shown().size(), 2);
    EXPECT_EQ(m_staff.shown()[1].text,
              QStringLiteral("Cancellata Prenotazione n. 42 a nome di Rossi Mario"));
    EXPECT_EQ(m_staff.shown()[1].title, QStringLiteral("Cancellazione"));
    EXPECT_EQ(m_staff.shown()[1].kind, QStringLiteral("warn"));
    const auto sent = confirmations();
    // Three confirmations went out: the first registration, the stray cancellation (confirmed even
    // though nothing was written) and this cancellation.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(QString::fromUtf8(sent[1].req),
              expectedConfirmation(u"4711999990"_s).replace(u"09:05:30"_s, u"09:05:30"_s));
    // The third confirmation carries the cancellation's own identifier, not the card's.
    EXPECT_TRUE(QString::fromUtf8(sent[2].req).contains(u"ReservationId =\"4711001239\""));
    EXPECT_EQ(readFile(QStringLiteral("T0")), " \r\n"_ba);

    // The same cancellation again changes no count a second time.
    const auto once = booksSnapshot();
    const auto again =
        RegisterReservation(m_context, *m_session, storeReservation(cancel), RoomAssignments());
    EXPECT_EQ(again.outcome, Outcome::Cancelled);
    // The snapshot is unchanged, so the counts are not given back a second time.
    EXPECT_EQ(booksSnapshot(), once);
    Q_UNUSED(empty);
}

TEST_F(RegisterReservationTest, SignalFilesGoToEveryTerminalUpToNterm)
{
    struct Case
    {
        QString name;
        std::optional<QByteArray> nterm;
        QStringList written;
    };
    // NTERM=3 writes T0 through T3, counting 0 up to NTERM inclusive. When NTERM is unset or not a
    // number, only T0 is written.
    const QList<Case> cases{
        {u"unset"_s, std::nullopt, {u"T0"_s}},
        {u"3"_s, "3"_ba, {u"T0"_s, u"T1"_s, u"T2"_s, u"T3"_s}},
        {u"not a number"_s, "x"_ba, {u"T0"_s}},
    };
    // The environment is saved here and put back at the end, so later tests see NTERM as before.
    const QByteArray saved = qgetenv("NTERM");
    const bool wasSet = qEnvironmentVariableIsSet("NTERM");
    const Record reservation = storeReservation({});
    RoomAssignments rooms;
    assign(rooms, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Clears T0 to T5 before each case, so only files from that run are counted.
        for (int k = 0; k <= 5; ++k)
            QFile::remove(path(QStringLiteral("T%1").arg(k)));
        if (c.nterm)
            qputenv("NTERM", *c.nterm);
        else
            qunsetenv("NTERM");
        ASSERT_EQ(RegisterReservation(m_context, *m_session, current(reservation), rooms).outcome,
                  Outcome::Registered);
        QStringList written;
        for (int k = 0; k <= 5; ++k) {
            const QString name = QStringLiteral("T%1").arg(k);
            if (QFile::exists(path(name))) {
                written.append(name);
                EXPECT_EQ(readFile(name), " \r\n"_ba);
            }
        }
        EXPECT_EQ(written, c.written);
    }
    if (wasSet)
        qputenv("NTERM", saved);
    else
        qunsetenv("NTERM");
}

} // namespace
} // namespace kestrin::test

namespace kestrin::test {
namespace {

struct Failure
{
    const char* name;
    QByteArray schemaFrom; // a line of the books' schema file, changed …
    QByteArray schemaTo;   // … into this
    // Runs before the snapshot is taken. It may change the reservation, the rooms or the books
    // themselves.
    std::function<void(RegistrationTest&, RegistrationTest::Reservation&, RoomAssignments&)> setup;
};

void PrintTo(const Failure& failure, std::ostream* out)
{
    *out << failure.name;
}

// Staff who, whenever they are shown something, check that another workstation can write the
// books meanwhile: no message may wait while the registration keeps them locked.
class LockProbingStaff : public StaffQuestions
{
public:
    LockProbingStaff(StaffQuestions& staff, StoreConfig config) : m_staff(staff), m_config(config)
    {
        // A one-second lock timeout makes a probe against locked books fail quickly with a
        // StoreError.
        m_config.lockTimeoutSeconds = 1;
    }
    std::optional<QString> askText(const QString& p, const QString& t, const QString& d) override
    {
        probe();
        return m_staff.askText(p, t, d);
    }
    std::optional<bool> askYesNo(const QString& q, const QString& t) override
    {
        probe();
        return m_staff.askYesNo(q, t);
    }
    void tell(const QString& m, const QString& t) override
    {
        probe();
        m_staff.tell(m, t);
    }
    void warn(const QString& m, const QString& t) override
    {
        probe();
        m_staff.warn(m, t);
    }
    bool lockedWhileShown = false;

private:
    // Opens a separate session and transaction and writes to the counter and the card table. The
    // write sets NumeroHotel to 1, which rows of this hotel already hold, and is then rolled back.
    // A StoreError means the registration still held locks while the message was shown.
    void probe()
    {
        try {
            Session other(m_config);
            Transaction unit(other);
            other.updateWhere(tables::Contatori, {}, {{u"NumeroHotel"_s, 1}});
            other.updateWhere(tables::SchedaPrenotazione, {}, {{u"NumeroHotel"_s, 1}});
            unit.rollback();
        } catch (const StoreError&) {
            lockedWhileShown = true;
        }
    }
    StaffQuestions& m_staff;
    StoreConfig m_config;
};

class RegistrationFailureTest : public RegistrationTest,
                                public ::testing::WithParamInterface<Failure>
{
protected:
    // The fixture passes the books' schema text through this method. With an empty schemaFrom the
    // schema is left as is. Otherwise the expected line must be present, so the edit cannot
    // silently do nothing, and an empty schemaTo deletes the line.
    QByteArray booksSchema(QByteArray schema) const override
    {
        if (GetParam().schemaFrom.isEmpty())
            return schema;
        EXPECT_TRUE(schema.contains(GetParam().schemaFrom));
        return schema.replace(GetParam().schemaFrom, GetParam().schemaTo);
    }
};

TEST_P(RegistrationFailureTest, LeavesBooksCounterAndCountsAsTheyWereAndConfirmsNothing)
{
    Reservation reservation;
    RoomAssignments rooms;
    assign(rooms, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
    assign(rooms, 2, u"SGL"_s, u"201"_s, u"SGL"_s, u"1"_s);
    addPrices(reservation.NPren, u"DBL"_s, reservation.DataFrom, 3, u"110,00"_s);
    addPrices(reservation.NPren, u"SGL"_s, reservation.DataFrom, 3, u"80,00"_s);
    // Runs after the default rooms and prices are set, so a case can override them.
    GetParam().setup(*this, reservation, rooms);
    const auto before = booksSnapshot();
    const qsizetype sentBefore = confirmations().size();
    // The logged kinds are recorded before the run and compared with those after it.
    QStringList logged;
    for (const ActivityEntry& entry : ReadActivity(*m_session))
        logged.append(entry.kind);
    QFile::remove(path(u"T0"_s));
    m_staff = ScriptedQuestions();
    // Wraps the scripted staff, so every message is both probed and still recorded in m_staff.
    LockProbingStaff staff(m_staff, storeConfig());
    m_context.questions = &staff;

    const auto result =
        RegisterReservation(m_context, *m_session, storeReservation(reservation), rooms);
    EXPECT_FALSE(staff.lockedWhileShown);

    EXPECT_EQ(result.outcome, Outcome::Failed);
    // No transaction may be left open after the failure.
    EXPECT_FALSE(m_session->inTransaction());
    EXPECT_EQ(booksSnapshot(), before);
    EXPECT_EQ(confirmations().size(), sentBefore);
    // No confirmation may be left waiting to be sent.
    EXPECT_TRUE(ListPendingConfirmations(*m_session).isEmpty());
    EXPECT_FALSE(QFile::exists(path(u"T0"_s)));
    ASSERT_EQ(m_staff.shown().size(), 1) << result.message.toStdString();
    EXPECT_EQ(m_staff.shown()[0].title, u"Errore"_s);
    EXPECT_EQ(m_staff.shown()[0].kind, u"warn"_s);
    EXPECT_FALSE(result.message.isEmpty());
    // The registration's own entry went with it; only the error is logged.
    QStringList loggedAfter;
    for (const ActivityEntry& entry : ReadActivity(*m_session))
        loggedAfter.append(entry.kind);
    // Only one Error entry is added to the log.
    EXPECT_EQ(loggedAfter, logged + QStringList{activity::Error});
}

// The setup used by the schema cases, which changes nothing else.
void nothing(RegistrationTest&, RegistrationTest::Reservation&, RoomAssignments&)
{}

INSTANTIATE_TEST_SUITE_P(
    Failures, RegistrationFailureTest,
    ::testing::Values(
        Failure{"charge lines lack a field", "Arrangiamento,TipoArran,10,1,\r\n", "", nothing},
        Failure{"rooms lack a field", "Camere_Prenotazione,Beverage,3,0,\r\n", "", nothing},
        Failure{"the card's arrival hour is one character wide",
                "Scheda_Prenotazione,OraArrivo,10,5,", "Scheda_Prenotazione,OraArrivo,10,1,",
                nothing},
        Failure{"a room price that is no amount", "", "",
                [](RegistrationTest&, RegistrationTest::Reservation&, RoomAssignments& rooms) {
                    // Room 2's price is text that cannot be read as an amount.
                    rooms.setCell(2, RoomAssignments::Price, u"ottanta"_s);
                }},
        Failure{"departure before arrival", "", "",
                [](RegistrationTest&, RegistrationTest::Reservation& r, RoomAssignments&) {
                    // Departure on 9 March, one day before the arrival of 10 March.
                    r.DataTo = u"20260309"_s;
                }},
        Failure{"a day count that would not fit its slot", "", "",
                [](RegistrationTest& books, RegistrationTest::Reservation&, RoomAssignments&) {
                    // The slot for day 11 (offset 50) is set to -9999. Taking one room would give
                    // -10000, which is six characters and too wide for a five-character slot.
                    QString free = u"   10"_s.repeated(31);
                    free.replace(50, 5, u"-9999"_s);
                    books.m_session->insert(tables::DisponibilitaTipi,
                                            {{u"NumeroHotel"_s, 1},
                                             {u"AMT"_s, u"202603DBL"_s},
                                             {u"Libere"_s, free},
                                             {u"Occupate"_s, u"    0"_s.repeated(31)},
                                             {u"Confermate"_s, u"    0"_s.repeated(31)},
                                             {u"Opzionate"_s, u"    0"_s.repeated(31)},
                                             {u"Allotment"_s, u"    0"_s.repeated(31)}});
                }},
        Failure{
            "a card rewritten in place", "", "",
            [](RegistrationTest& books, RegistrationTest::Reservation& r, RoomAssignments& rooms) {
                // The first registration succeeds, so the snapshot holds its card. The rewrite
                // then fails on the amount "12 euro" and must leave that card as it was.
                const auto first = RegisterReservation(books.m_context, *books.m_session,
                                                       books.storeReservation(r), rooms);
                ASSERT_EQ(first.outcome, Outcome::Registered);
                r.Amount = u"12 euro"_s;
            }}),
    [](const ::testing::TestParamInfo<Failure>& param) {
        // Tests are named case0, case1 and so on, by their position in the list.
        return "case" + std::to_string(param.index);
    });

} // namespace
} // namespace kestrin::test
