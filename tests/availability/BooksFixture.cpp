/*
 * Sets up a throwaway hotel store for availability tests and reads back what the availability
 * update writes. The constructor makes the work folder, copies the schema from resources, opens a
 * session and upgrades the schema. It must finish before any add method runs. Each add method
 * inserts one row, and every table except Colori gets hotel number 1, so all rows belong to one
 * hotel. update runs the availability update over those rows, and countRows and boardRows read
 * whole tables back as key-to-slot-texts maps for tests to compare before and after.
 */
#include "BooksFixture.h"

#include "store/BooksTables.h"
#include "store/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kestrin::test {

BooksFixture::BooksFixture(const StoreConfig& config)
{
    const QString folder = config.workDir;
    // mkpath also succeeds when the folder already exists.
    QDir().mkpath(folder);
    const QString schema = folder + QStringLiteral("/BOOKS.DBT");
    // QFile::copy never overwrites, so a folder that already holds BOOKS.DBT keeps its own copy.
    QFile::copy(QStringLiteral(":/schema/BOOKS.DBT"), schema);
    // Files copied out of the Qt resource system keep their read-only permission, so owner read
    // and write are set before the session and the upgrade get the path.
    QFile::setPermissions(schema, QFile::ReadOwner | QFile::WriteOwner);
    // The session exists before UpgradeSchema, which works through it on the copied schema file.
    m_session = std::make_unique<Session>(config);
    UpgradeSchema(*m_session, schema);
}

AvailabilityResult BooksFixture::update(StaffQuestions& staff, qint32 number,
                                        AvailabilityDirection direction)
{
    // Every call passes the fixture's own DaysInMonth and the same literal "P"; only the
    // reservation number and direction vary.
    return UpdateAvailability(*m_session, staff, m_daysInMonth, QStringLiteral("P"), number,
                              direction);
}

void BooksFixture::addRoomType(const QString& code, int rooms)
{
    // The code fills both Sigla and Descrizione, and Quantita is the room count that a new
    // day-count row of this type starts from in the tests.
    m_session->insert(tables::TipiCamere, {{QStringLiteral("NumeroHotel"), 1},
                                           {QStringLiteral("Sigla"), code},
                                           {QStringLiteral("Descrizione"), code},
                                           {QStringLiteral("Quantita"), rooms}});
}

void BooksFixture::addCard(const Card& card)
{
    // Unset Card fields keep their struct defaults, such as name "Rossi Mario" and allotment 0,
    // which means no allotment in these tests.
    m_session->insert(tables::SchedaPrenotazione,
                      {{QStringLiteral("NumeroHotel"), 1},
                       {QStringLiteral("NumeroPrenotazione"), card.number},
                       {QStringLiteral("TipoPrenotazione"), card.type},
                       {QStringLiteral("NomeCliente"), card.name},
                       {QStringLiteral("Commento"), card.comment},
                       {QStringLiteral("CodiceDitta"), card.company},
                       {QStringLiteral("DataScadenza"), card.expiry},
                       {QStringLiteral("CodiceAllotment"), card.allotment}});
}

void BooksFixture::addRoom(const Room& room)
{
    // TipoPrenotazione is always "C" on the room row, whatever the card's type; the type the
    // update sees comes from the SchedaPrenotazione row. The key "QuantitàCamere" must keep its
    // accented letter to match the schema.
    m_session->insert(tables::CamerePrenotazione,
                      {{QStringLiteral("NumeroHotel"), 1},
                       {QStringLiteral("NumeroPrenotazione"), room.number},
                       {QStringLiteral("TipoPrenotazione"), QStringLiteral("C")},
                       {QStringLiteral("DataArrivo"), room.arrival},
                       {QStringLiteral("DataPartenza"), room.departure},
                       {QStringLiteral("TipoCamera"), room.type},
                       {QStringLiteral("NumeroCamera"), room.room},
                       {QStringLiteral("QuantitàCamere"), room.quantity},
                       {QStringLiteral("NumeroPersone"), room.persons}});
}

void BooksFixture::addGuest(qint32 number, const QString& room, const QString& name)
{
    m_session->insert(tables::ListaClientiPrenotazione,
                      {{QStringLiteral("NumeroHotel"), 1},
                       {QStringLiteral("NumeroPrenotazione"), number},
                       {QStringLiteral("NumeroCamera"), room},
                       {QStringLiteral("NomeCliente"), name}});
}

void BooksFixture::addAllotmentDay(qint32 number, const QString& day, const QString& type,
                                   int total, int unused, const QString& expired)
{
    // The number here is the allotment's own reservation number, so allotment days are found by
    // the allotment, not by the stay drawing on it.
    m_session->insert(tables::Riserva, {{QStringLiteral("NumeroHotel"), 1},
                                        {QStringLiteral("NumeroPrenotazione"), number},
                                        {QStringLiteral("DataAllotments"), day},
                                        {QStringLiteral("TipoCamere"), type},
                                        {QStringLiteral("TotaleCamere"), total},
                                        {QStringLiteral("CamereNonUtilizzate"), unused},
                                        {QStringLiteral("Scaduto"), expired}});
}

void BooksFixture::addAllotmentRoomType(qint32 number, const QString& room, const QString& type)
{
    m_session->insert(tables::RifAllotPrenotazione, {{QStringLiteral("NumeroHotel"), 1},
                                                     {QStringLiteral("NumeroPrenotazione"), number},
                                                     {QStringLiteral("NumeroCamera"), room},
                                                     {QStringLiteral("TipoCameraAll"), type}});
}

void BooksFixture::addColour(const QString& type, const QString& customer, qint64 code, int red,
                             int green, int blue)
{
    // Colori is the only table written here without NumeroHotel.
    m_session->insert(tables::Colori, {{QStringLiteral("Tipo"), type},
                                       {QStringLiteral("Utente"), customer},
                                       {QStringLiteral("Codice"), code},
                                       {QStringLiteral("Rosso"), red},
                                       {QStringLiteral("Verde"), green},
                                       {QStringLiteral("Blu"), blue}});
}

void BooksFixture::addCountRow(const QString& amt, int free)
{
    // A month field is 31 slots of five characters, one per day, so every field is 155 characters
    // long.
    const QString zero = QStringLiteral("    0").repeated(31);
    // arg(free, 5) right-aligns the count in five characters, so free = 10 gives "   10" on all 31
    // days. Occupate gets OddOccupied, which tests expect to find untouched after any update.
    m_session->insert(tables::DisponibilitaTipi,
                      {{QStringLiteral("NumeroHotel"), 1},
                       {QStringLiteral("AMT"), amt},
                       {QStringLiteral("Libere"), QStringLiteral("%1").arg(free, 5).repeated(31)},
                       {QStringLiteral("Occupate"), OddOccupied},
                       {QStringLiteral("Confermate"), zero},
                       {QStringLiteral("Opzionate"), zero},
                       {QStringLiteral("Allotment"), zero}});
}

void BooksFixture::addBoardRow(const QString& amc, const QStringList& texts)
{
    Fields fields{{QStringLiteral("NumeroHotel"), 1}, {QStringLiteral("AMC"), amc}};
    // texts is indexed directly by BoardFields position, so it needs at least six entries in the
    // order Uso, Codice, Cliente, Red, Green, Blue.
    for (int i = 0; i < BoardFields.size(); ++i)
        fields.set(BoardFields[i], texts[i]);
    m_session->insert(tables::Monitor, fields);
}

namespace {
// Builds key-to-texts maps, with each text list in the order of fields. A repeated key fails the
// test through EXPECT_FALSE, but the later record still replaces the earlier one. QMap keeps keys
// sorted, so equal books give equal maps.
QMap<QString, QStringList> rowsByKey(Session& session, const TableRef& table, const QString& key,
                                     const QStringList& fields)
{
    QMap<QString, QStringList> rows;
    for (const Record& record : session.findAll(table)) {
        QStringList texts;
        for (const QString& field : fields)
            texts.append(record.text(field));
        EXPECT_FALSE(rows.contains(record.text(key)))
            << "two rows " << record.text(key).toStdString();
        rows.insert(record.text(key), texts);
    }
    return rows;
}
} // namespace

QMap<QString, QStringList> BooksFixture::countRows()
{
    // Count rows are keyed by AMT, the month key followed by the room type, for example
    // "202603DBL".
    return rowsByKey(*m_session, tables::DisponibilitaTipi, QStringLiteral("AMT"), CountFields);
}

QMap<QString, QStringList> BooksFixture::boardRows()
{
    // Board rows are keyed by AMC.
    return rowsByKey(*m_session, tables::Monitor, QStringLiteral("AMC"), BoardFields);
}

} // namespace kestrin::test
