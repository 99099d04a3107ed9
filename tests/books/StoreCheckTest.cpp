/*
 * Checks that CheckStore reports an empty list for a store holding one registered web reservation,
 * and names the specific fault when one rule is broken. The StoreCheckTest fixture registers
 * reservation 4711001234 as card 42 in room 101 for three DBL nights. Each Damage entry then
 * mutates that store through the Session and supplies a piece of the text the check must produce.
 * The last test bypasses the Session: it corrupts the SQLite file itself and expects the backend's
 * integrity check to be reported first.
 */
#include "books/StoreCheck.h"

#include "books/RegisterReservation.h"
#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "support/RegistrationFixture.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <functional>

using namespace Qt::StringLiterals;

namespace kestrin::test {
namespace {

// The web reservation number that SetUp registers and that several expected fault texts quote.
const QString NPren = u"4711001234"_s;

// One rule broken on a store that holds a registered web reservation (card 42, room 101 of
// type DBL, the nights of 10, 11 and 12 March 2026), and the fault the check must name.
struct Damage
{
    // Shown by PrintTo and used as the instantiated test's name, so it must be a valid identifier
    // and unique among the Damages entries.
    const char* name;
    // Runs on the fixture's session after SetUp has registered the reservation, so it starts from
    // a sound store.
    std::function<void(Session&)> apply;
    // UTF-8 text that must appear somewhere in the joined fault list, not necessarily as a whole
    // fault.
    const char* fault;
};

// Lets googletest print a failing parameter by its name instead of by its raw bytes.
void PrintTo(const Damage& damage, std::ostream* os)
{
    *os << damage.name;
}

// Selects the rows of card 42, the number SetUp asserts registration gave the reservation.
Criteria card42()
{
    return Criteria().eq(u"NumeroPrenotazione"_s, 42);
}

// Builds one right-justified field of width 5 for each of the 31 days; for "0" this gives "    0"
// 31 times, 155 characters in all.
QString daySlots(const QString& value)
{
    QString all;
    for (int day = 0; day < 31; ++day)
        all += value.rightJustified(5, u' ');
    return all;
}

const Damage Damages[] = {
    {"CardGone", [](Session& s) { s.removeWhere(tables::SchedaPrenotazione, card42()); },
     "La prenotazione web registrata 4711001234 non ha una scheda di prenotazione"},
    {"RoomsGone", [](Session& s) { s.removeWhere(tables::CamerePrenotazione, card42()); },
     "La scheda 42 della prenotazione web 4711001234 non ha camere"},
    {"ChargeOutsideTheStay",
     [](Session& s) {
         // Moves the charge for the night of 12 March to 20 March; the stay runs from arrival 10
         // March to departure 13 March, so 20 March lies outside it.
         s.updateWhere(tables::Arrangiamento, Criteria().eq(u"DataInizio"_s, u"20260312"_s),
                       {{u"DataInizio"_s, u"20260320"_s}});
     },
     "ha un addebito per la notte del 20260320, fuori dal soggiorno (dal 20260310 al 20260313)"},
    {"RoomOnTwoBookings",
     [](Session& s) {
         // A second booking, number 7, takes the same room 101 from 12 to 15 March, so it overlaps
         // card 42 only on the night of 12 March.
         s.insert(tables::CamerePrenotazione, {{u"NumeroHotel"_s, 1},
                                               {u"NumeroPrenotazione"_s, 7},
                                               {u"TipoPrenotazione"_s, u"C"_s},
                                               {u"DataArrivo"_s, u"20260312"_s},
                                               {u"DataPartenza"_s, u"20260315"_s},
                                               {u"TipoCamera"_s, u"DBL"_s},
                                               {u"NumeroCamera"_s, u"101"_s},
                                               {u"QuantitàCamere"_s, 1},
                                               {u"NumeroPersone"_s, 2}});
     },
     "La camera 101 è sulle prenotazioni 42 e 7 la notte del 20260312"},
    {"OffTheBoard",
     [](Session& s) {
         // Unlike the day counts, Uso gets one character per day: 31 blanks clear every March day
         // of the matching rows.
         s.updateWhere(tables::Monitor, Criteria().startsWith(u"AMC"_s, u"202603"_s),
                       {{u"Uso"_s, QString(31, u' ')}});
     },
     "Il planning camere non mostra la scheda 42 della prenotazione web 4711001234 nella "
     "camera 101 la notte del 20260311"},
    {"NotInTheDayCounts",
     [](Session& s) {
         // Sets the confirmed count to 0 on all 31 days of the March rows, so the first night, 10
         // March, is the first that disagrees with the booking.
         s.updateWhere(tables::DisponibilitaTipi, Criteria().startsWith(u"AMT"_s, u"202603"_s),
                       {{u"Confermate"_s, daySlots(u"0"_s)}});
     },
     "Le disponibilità del tipo di camera DBL la notte del 20260310 confermano 0 camere"},
    {"CardNumberTwice",
     [](Session& s) {
         // A second card reuses number 42 under another voucher, so card numbers are no longer
         // unique.
         s.insert(tables::SchedaPrenotazione, {{u"NumeroHotel"_s, 1},
                                               {u"NumeroPrenotazione"_s, 42},
                                               {u"TipoPrenotazione"_s, u"C"_s},
                                               {u"NVoucher"_s, u"PHONE-1"_s}});
     },
     "2 schede di prenotazione hanno lo stesso numero 42"},
    {"WebReservationTwice",
     [](Session& s) {
         // A second Reservations row carries the same NPren, left unregistered.
         s.insert(tables::Reservations,
                  {{u"NumeroHotel"_s, 1}, {u"NPren"_s, NPren}, {u"Registrata"_s, 0}});
     },
     "La prenotazione web 4711001234 è salvata 2 volte"},
    {"OutboxForAWaitingReservation",
     [](Session& s) {
         // An unregistered reservation with a queued confirmation: only a registered reservation
         // may have one waiting.
         s.insert(tables::Reservations,
                  {{u"NumeroHotel"_s, 1}, {u"NPren"_s, u"4711009999"_s}, {u"Registrata"_s, 0}});
         s.insert(tables::PendingConfirmations,
                  {{u"NumeroHotel"_s, 1}, {u"NPren"_s, u"4711009999"_s}, {u"Attempts"_s, 1}});
     },
     "Una conferma attende nella coda d'uscita per 4711009999, che non è registrata"},
    {"ClaimOfAGoneProcess",
     [](Session& s) {
         // The owner has the form "host/number"; the expected fault stops before the owner because
         // the owner changes with the machine and the number.
         const QString owner =
             QSysInfo::machineHostName() + u'/' + QString::number(EndedProcessNumber());
         s.insert(tables::ReservationClaims, {{u"NumeroHotel"_s, 1},
                                              {u"NPren"_s, u"4711005555"_s},
                                              {u"Owner"_s, owner},
                                              {u"ClaimedAt"_s, u"20260301090000"_s}});
     },
     "La presa in carico di 4711005555 è tenuta da "},
};

// Registers the reservation once per test; every Damage and the sound-store test start from this
// state.
class StoreCheckTest : public RegistrationTest
{
protected:
    void SetUp() override
    {
        RegistrationTest::SetUp();
        // When the base fixture has skipped or failed, the registration is not attempted.
        if (IsSkipped() || HasFatalFailure())
            return;
        const Record reservation = storeReservation({});
        // Prices for three DBL nights starting 10 March at 110,00 each, matching the stay the
        // fault texts quote.
        addPrices(NPren, u"DBL"_s, u"20260310"_s, 3, u"110,00"_s);
        RoomAssignments rooms;
        assign(rooms, 1, u"DBL"_s, u"101"_s, u"DBL"_s, u"2"_s, u"110,00"_s);
        const RegistrationResult result =
            RegisterReservation(m_context, *m_session, reservation, rooms);
        // An assert here makes every Damage case stop with the registration's message instead of
        // reporting misleading faults.
        ASSERT_EQ(result.outcome, RegistrationResult::Outcome::Registered)
            << result.message.toStdString();
        // card42() and several fault texts depend on this number.
        ASSERT_EQ(result.reservationNumber, 42);
    }
};

class DamagedStoreTest : public StoreCheckTest, public ::testing::WithParamInterface<Damage>
{
};

TEST_F(StoreCheckTest, ASoundStoreHoldsEveryRule)
{
    EXPECT_EQ(CheckStore(*m_session), QStringList());
}

// Other faults may be reported as well; the test only requires that the named one is among them.
TEST_P(DamagedStoreTest, TheBrokenRuleIsNamed)
{
    GetParam().apply(*m_session);
    const QStringList faults = CheckStore(*m_session);
    ASSERT_FALSE(faults.isEmpty());
    EXPECT_TRUE(faults.join(u'\n').contains(QString::fromUtf8(GetParam().fault)))
        << faults.join(u'\n').toStdString();
}

// Names each instance after Damage.name, e.g. OneRuleAtATime/DamagedStoreTest.CardGone.
INSTANTIATE_TEST_SUITE_P(OneRuleAtATime, DamagedStoreTest, ::testing::ValuesIn(Damages),
                         [](const auto& param) { return std::string(param.param.name); });

// An index that no longer matches its table is what SQLite's own check finds; the rules are not
// read on a damaged file.
TEST_F(StoreCheckTest, ADamagedFileIsNamedByTheBackendsCheck)
{
    // The damage is done to an SQLite file, so there is nothing to damage on a PostgreSQL store.
    if (usesPostgres())
        GTEST_SKIP() << "a damaged SQLite file";
    // Drops the fixture's session so that only the raw connection below works on the file.
    m_session.reset();
    const QString name = u"damage"_s;
    {
        // A connection of its own name, so it cannot clash with Qt's default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path(u"Kestrin.sqlite"_s));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // The index says it holds another column than the one it was built from.
        ASSERT_TRUE(query.exec(u"CREATE INDEX damaged ON \"Camere_Prenotazione\" "
                               u"(\"NumeroCamera\")"_s));
        // Without writable_schema, SQLite refuses to update sqlite_master.
        ASSERT_TRUE(query.exec(u"PRAGMA writable_schema = ON"_s));
        // The stored definition now names TipoCamera while the index entries were built from
        // NumeroCamera, so the index no longer matches its table.
        ASSERT_TRUE(query.exec(u"UPDATE sqlite_master SET sql = 'CREATE INDEX damaged ON "
                               u"\"Camere_Prenotazione\" (\"TipoCamera\")' WHERE name = "
                               u"'damaged'"_s))
            << query.lastError().text().toStdString();
    }
    // Called only after the block has closed, so no QSqlDatabase handle for "damage" is still
    // alive.
    QSqlDatabase::removeDatabase(name);
    Session session(storeConfig());
    const QStringList faults = CheckStore(session);
    ASSERT_FALSE(faults.isEmpty());
    // The backend's own finding must come first, since the rules are not checked on a damaged
    // file.
    EXPECT_TRUE(faults.first().startsWith(u"Il file dell'archivio è danneggiato: "))
        << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace kestrin::test
