/*
 * Builds the world for each registration test. It makes a fresh store from the program's schema
 * and the books' schema, inserts a few fixed rows, starts the simulator and fills a context with a
 * fixed account, hotel code and clock. Tests then write reservations and their per-night prices
 * through the same Session and fill RoomAssignments rows with assign(). They read back rows,
 * day-count slots, snapshots of the books and the confirmation requests the simulator received.
 * The pinned clock is the TimeStamp that expectedConfirmation() writes, so the two must change
 * together.
 */
#include "support/RegistrationFixture.h"

#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"
#include "support/StoreRows.h"

#include <QFile>
#include <QProcess>

namespace kestrin::test {

void RegistrationTest::SetUp()
{
    TempWorkDirTest::SetUp();
    if (IsSkipped())
        return;
    writeStoreSettings();
    // The session outlives SetUp, and every helper below reads and writes through m_session.
    m_session = std::make_unique<Session>(storeConfig());
    fillStore(*m_session);
    ASSERT_EQ(m_simulator.start(), QString());

    m_context.workDir = workDir();
    // For PostgreSQL runs, the program under test must reach the same database the fixture filled.
    // Otherwise the ini keeps its default backend.
    if (usesPostgres()) {
        m_context.ini.DatabaseBackend = QStringLiteral("postgresql");
        m_context.ini.DatabaseConnection = storeConfig().connection;
    }
    m_context.ini.OtaBaseUrl = m_simulator.httpUrl(QString());
    m_context.ini.TimeoutSeconds = 10;
    m_context.settings.AccountName = QStringLiteral("hotel1");
    // The password and the hotel code contain & and ", so any request carrying them must escape
    // them, as the &amp; and &quot; in expectedConfirmation() show.
    m_context.settings.AccountPassword = QStringLiteral("s&cret");
    m_context.settings.HotelCode = QStringLiteral("H\"1");
    m_context.settings.DefaultArrangement = QStringLiteral("BB");
    m_context.settings.DefaultChargeCode = 7;
    m_context.settings.InteractiveMode = QStringLiteral("1");
    m_context.questions = &m_staff;
    m_context.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(9, 5, 30)); };
}

Record RegistrationTest::current(const Record& reservation)
{
    // The result is dereferenced unchecked, so the reservation must still be in the store under
    // its NPren.
    return *m_session->findFirst(
        tables::Reservations,
        Criteria().eq(QStringLiteral("NPren"), reservation.text(QStringLiteral("NPren"))));
}

Record RegistrationTest::storeReservation(const Reservation& r)
{
    // Removing any earlier row first keeps NPren unique, so the findFirst below returns this row.
    m_session->removeWhere(tables::Reservations, Criteria().eq(QStringLiteral("NPren"), r.NPren));
    Fields fields{{QStringLiteral("NumeroHotel"), 1},
                  {QStringLiteral("NPren"), r.NPren},
                  {QStringLiteral("NPren1"), r.NPren1},
                  {QStringLiteral("Registrata"), 0},
                  {QStringLiteral("Status"), r.Status},
                  {QStringLiteral("DataFrom"), r.DataFrom},
                  {QStringLiteral("DataTo"), r.DataTo},
                  {QStringLiteral("FirstName"), r.FirstName},
                  {QStringLiteral("LastName"), r.LastName},
                  {QStringLiteral("EMail"), QStringLiteral("mario.rossi@example.com")},
                  {QStringLiteral("Street"), QStringLiteral("Via Roma 1")},
                  {QStringLiteral("City"), QStringLiteral("Firenze")},
                  {QStringLiteral("Country"), QStringLiteral("Italia")},
                  {QStringLiteral("Phone"), QStringLiteral("+39 055 123456")},
                  {QStringLiteral("Notes"), QStringLiteral("Arrivo dopo le 22")},
                  {QStringLiteral("Agency"), QStringLiteral("Agenzia Sole")},
                  {QStringLiteral("Amount"), r.Amount}};
    // flags[0] goes to Room1_Q, flags[1] to Room2_Q, and so on. A shorter list leaves the later
    // Room%1_Q columns unset.
    for (int k = 0; k < r.flags.size(); ++k)
        fields.set(QStringLiteral("Room%1_Q").arg(k + 1), r.flags[k]);
    m_session->insert(tables::Reservations, fields);
    return *m_session->findFirst(tables::Reservations,
                                 Criteria().eq(QStringLiteral("NPren"), r.NPren));
}

void RegistrationTest::addPrice(const QString& NPren, const QString& room, const QString& day,
                                const QString& price, const QString& ratePlan)
{
    m_session->insert(tables::ReservationsPrice, {{QStringLiteral("NumeroHotel"), 1},
                                                  {QStringLiteral("NPren"), NPren},
                                                  {QStringLiteral("Room"), room},
                                                  {QStringLiteral("DayDate"), day},
                                                  {QStringLiteral("Price"), price},
                                                  {QStringLiteral("RatePlan"), ratePlan}});
}

void RegistrationTest::addPrices(const QString& NPren, const QString& room, const QString& from,
                                 int nights, const QString& price, const QString& ratePlan)
{
    // `from` must be yyyyMMdd text. For example, 20260310 with 3 nights gives rows for 20260310,
    // 20260311 and 20260312, all with the same price.
    const QDate first = QDate::fromString(from, QStringLiteral("yyyyMMdd"));
    for (int n = 0; n < nights; ++n)
        addPrice(NPren, room, first.addDays(n).toString(QStringLiteral("yyyyMMdd")), price,
                 ratePlan);
}

void RegistrationTest::assign(RoomAssignments& rooms, int row, const QString& bookingType,
                              const QString& roomNumber, const QString& type,
                              const QString& persons, const QString& price)
{
    rooms.setCell(row, RoomAssignments::BookingRoomType, bookingType);
    rooms.setCell(row, RoomAssignments::RoomNumber, roomNumber);
    rooms.setCell(row, RoomAssignments::TamsaRoomType, type);
    rooms.setCell(row, RoomAssignments::Arrangement, QStringLiteral("BB"));
    rooms.setCell(row, RoomAssignments::Persons, persons);
    rooms.setCell(row, RoomAssignments::Price, price);
}

void RegistrationTest::fillStore(Session& s)
{
    // The books' schema file is passed through booksSchema() and written back between installing
    // and applying it, so a case's changes reach the tables that UpgradeSchema makes.
    UpgradeSchema(s, installSchema(QStringLiteral("KESTRIN.DBT")));
    const QString books = installSchema(QStringLiteral("BOOKS.DBT"));
    writeFile(QStringLiteral("BOOKS.DBT"), booksSchema(readFile(QStringLiteral("BOOKS.DBT"))));
    UpgradeSchema(s, books);

    for (const auto& [type, rooms] :
         {std::pair{QStringLiteral("DBL"), 10}, std::pair{QStringLiteral("SGL"), 5}})
        s.insert(tables::TipiCamere, {{QStringLiteral("NumeroHotel"), 1},
                                      {QStringLiteral("Sigla"), type},
                                      {QStringLiteral("Quantita"), rooms}});
    s.insert(tables::Contatori,
             {{QStringLiteral("NumeroHotel"), 1}, {QStringLiteral("PrenotazioniHotel"), 41}});
    s.insert(tables::VociFattura,
             {{QStringLiteral("NumeroHotel"), 1},
              {QStringLiteral("Codice"), 7},
              {QStringLiteral("Descrizione"), QStringLiteral("Pernottamento")}});
    s.insert(tables::RatesSet, {{QStringLiteral("NumeroHotel"), 1},
                                {QStringLiteral("Rooms"), QStringLiteral("DBL")},
                                {QStringLiteral("Sigla"), QStringLiteral("BAR")},
                                {QStringLiteral("ArranTamsa"), QStringLiteral("HB")},
                                {QStringLiteral("CodeTamsa"), 3},
                                {QStringLiteral("Description"), QStringLiteral("Mezza pensione")}});
}

QList<Record> RegistrationTest::rows(const TableRef& table)
{
    return m_session->findAll(table);
}

QMap<QString, QStringList> RegistrationTest::booksSnapshot()
{
    return BooksSnapshot(*m_session);
}

QMap<QString, QStringList> RegistrationTest::booksSnapshot(Session& session)
{
    return BooksSnapshot(session);
}

QString RegistrationTest::countSlots(const QString& amt, const QString& field, int firstDay,
                                     int days)
{
    const auto row =
        m_session->findFirst(tables::DisponibilitaTipi, Criteria().eq(QStringLiteral("AMT"), amt));
    // Each day takes 5 characters of the field, day 1 first. firstDay 3 with days 2 reads the
    // characters from index 10 to index 19. A missing AMT row yields the text "no row".
    return row ? row->text(field).mid(5 * (firstDay - 1), 5 * days) : QStringLiteral("no row");
}

QList<RecordedRequest> RegistrationTest::confirmations() const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : m_simulator.requests()) {
        // Only confirmation calls are kept, in the order the simulator recorded them.
        if (request.path == u"/otaserver/confirmReservation.php")
            found.append(request);
    }
    return found;
}

QString RegistrationTest::expectedConfirmation(const QString& reservationId) const
{
    // A test compares this text with the request exactly, whitespace included. TimeStamp is the
    // clock pinned in SetUp, and the credentials appear escaped.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><OTA_RailConfirmBookingRQ "
                          "TimeStamp=\"2026-03-01T09:05:30\" Version=\"2.001\" "
                          "Target=\"Production\">  <TPA_Extensions>    <provider Name=\"hotel1\" "
                          "Pwd=\"s&amp;cret\"/>    <Filter HotelCode=\"H&quot;1\" "
                          "ReservationId =\"") +
           reservationId + QStringLiteral("\" />  </TPA_Extensions></OTA_RailConfirmBookingRQ>");
}

qint64 EndedProcessNumber()
{
    QProcess process;
    // Runs the system's `true` command, which exits at once.
    process.start(QStringLiteral("true"), QStringList{});
    process.waitForStarted();
    const qint64 pid = process.processId(); // told only while it has not been seen to end
    // After the wait the process has ended, so the number returned names no running child of this
    // test.
    process.waitForFinished();
    return pid;
}

} // namespace kestrin::test
