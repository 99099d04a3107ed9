/*
 * Sets up the tests in a temporary folder by creating the program store and the hotel books from
 * their schema files, opening one session on both, and upgrading both schemas through that
 * session. The add helpers each insert one row into one table, always with NumeroHotel 1, so every
 * test works on the same single hotel. Tests then check the results by reading whole tables back
 * with rows.
 */
#include "mapping/MappingFixture.h"

#include "store/BooksTables.h"
#include "store/KestrinTables.h"
#include "store/SchemaUpgrade.h"

namespace kestrin::test {

// Both schema files have to be installed before the session is created on the store configuration.
// The session has to exist before UpgradeSchema, which works through it.
MappingFixture::MappingFixture()
{
    installSchema(QStringLiteral("KESTRIN.DBT"));
    const QString books = installSchema(QStringLiteral("BOOKS.DBT"));
    m_session = std::make_unique<Session>(storeConfig());
    // The store path is rebuilt with path() here, whereas the books path is the value returned by
    // installSchema.
    UpgradeSchema(*m_session, path(QStringLiteral("KESTRIN.DBT")));
    UpgradeSchema(*m_session, books);
}

// Every room gets HotelId "H1". The rooms test relies on this to show that a row edited in place
// keeps its hotel identifier.
void MappingFixture::addRoom(const QString& id, int level, const QString& description,
                             const QString& tamsa)
{
    m_session->insert(tables::Rooms, {{QStringLiteral("NumeroHotel"), 1},
                                      {QStringLiteral("HotelId"), QStringLiteral("H1")},
                                      {QStringLiteral("RoomsId"), id},
                                      {QStringLiteral("RoomsLevel"), level},
                                      {QStringLiteral("DesRooms"), description},
                                      {QStringLiteral("TamsaRooms"), tamsa}});
}

void MappingFixture::addRoomType(const QString& sigla, const QString& description,
                                 const QString& tipologia, int rooms)
{
    m_session->insert(tables::TipiCamere, {{QStringLiteral("NumeroHotel"), 1},
                                           {QStringLiteral("Sigla"), sigla},
                                           {QStringLiteral("Descrizione"), description},
                                           {QStringLiteral("Tipologia"), tipologia},
                                           {QStringLiteral("Quantita"), rooms}});
}

void MappingFixture::addArrangement(const QString& sigla, const QString& description)
{
    m_session->insert(tables::NomiArrangiamenti, {{QStringLiteral("NumeroHotel"), 1},
                                                  {QStringLiteral("Sigla"), sigla},
                                                  {QStringLiteral("Descrizione"), description}});
}

// Code 0 is allowed. The rates test inserts such an item and expects it to be offered but refused
// as a choice.
void MappingFixture::addChargeItem(int code, const QString& description, const QString& reparto)
{
    m_session->insert(tables::VociFattura, {{QStringLiteral("NumeroHotel"), 1},
                                            {QStringLiteral("Codice"), code},
                                            {QStringLiteral("Descrizione"), description},
                                            {QStringLiteral("Reparto"), reparto}});
}

// This table stores its text under "Description", while the other tables use "Descrizione".
void MappingFixture::addRate(const QString& sigla, const QString& description)
{
    m_session->insert(tables::Rates, {{QStringLiteral("NumeroHotel"), 1},
                                      {QStringLiteral("Sigla"), sigla},
                                      {QStringLiteral("Description"), description}});
}

QList<Record> MappingFixture::rows(const TableRef& table)
{
    return m_session->findAll(table);
}

} // namespace kestrin::test
