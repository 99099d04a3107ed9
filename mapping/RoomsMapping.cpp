#include "mapping/RoomsMapping.h"

#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"

namespace kestrin {

namespace {

QString column(const QString& value, int width, bool left)
{
    const QString cut = value.left(width);
    return left ? cut.leftJustified(width) : cut.rightJustified(width);
}

QString withoutBlanks(QString text)
{
    return text.remove(u' ');
}

Criteria rowCriteria(const QString& roomsId, int level)
{
    return Criteria()
        .eq(fields::NumeroHotel, tables::HotelNumber)
        .eq(fields::RoomsId, roomsId)
        .eq(fields::RoomsLevel, level);
}

} // namespace

RoomsListEntry RoomsListLine(const Record& row)
{
    RoomsListEntry entry;
    entry.RoomsId = row.text(fields::RoomsId);
    entry.DesRooms = row.text(fields::DesRooms);
    entry.RoomsLevel = int(row.integer(fields::RoomsLevel));
    entry.TamsaRooms = row.text(fields::TamsaRooms);
    entry.line = column(entry.RoomsId.trimmed(), 10, false) + u' ' +
                 column(entry.DesRooms, 20, true) + u' ' +
                 column(QString::number(entry.RoomsLevel), 2, false) + u' ' +
                 column(entry.TamsaRooms.trimmed(), 6, false);
    return entry;
}

QList<RoomsListEntry> LoadRoomsList(Session& session)
{
    QList<RoomsListEntry> entries;
    const auto rows =
        session.findAll(tables::Rooms, Criteria().eq(fields::NumeroHotel, tables::HotelNumber),
                        {fields::RoomsId, fields::RoomsLevel});
    for (const Record& row : rows)
        entries.append(RoomsListLine(row));
    return entries;
}

QString HotelChoiceEntry(const QString& hotelCode)
{
    return hotelCode.trimmed().rightJustified(10) + QStringLiteral(" ATTIVO");
}

bool HotelChoiceNamesHotel(const QString& entry)
{
    return !entry.left(10).trimmed().isEmpty();
}

QStringList RoomTypeEntries(Session& books)
{
    QStringList entries;
    const auto rows = books.findAll(
        tables::TipiCamere,
        Criteria()
            .eq(fields::NumeroHotel, tables::HotelNumber)
            .in(QStringLiteral("Tipologia"), {QStringLiteral("C"), QStringLiteral("A")}),
        {fields::Sigla});
    for (const Record& row : rows) {
        entries.append(row.text(fields::Sigla).trimmed().leftJustified(6) + u' ' +
                       row.text(fields::Descrizione));
    }
    return entries;
}

int LastRoomTypeEntry(const QStringList& entries, const QString& tamsaRooms)
{
    const QString wanted = withoutBlanks(tamsaRooms);
    if (wanted.isEmpty())
        return -1;
    int found = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (withoutBlanks(entries[i].left(6)) == wanted)
            found = i;
    }
    return found;
}

QString RoomDescription(Session& session, const QString& roomsId)
{
    const auto row = session.findFirst(tables::Rooms, Criteria().eq(fields::RoomsId, roomsId));
    return row ? row->text(fields::DesRooms) : QString();
}

void SaveRoomsRow(Session& session, const QString& roomsId, const QString& desRooms, int level,
                  const QString& roomTypeEntry)
{
    Transaction transaction(session);
    const Fields fields{{fields::NumeroHotel, tables::HotelNumber},
                        {fields::RoomsId, roomsId},
                        {fields::DesRooms, desRooms},
                        {fields::RoomsLevel, level},
                        {fields::TamsaRooms, roomTypeEntry.left(6).trimmed()}};
    if (const auto row = session.findFirstForUpdate(tables::Rooms, rowCriteria(roomsId, level)))
        session.update(tables::Rooms, row->rowKey(), fields);
    else
        session.insert(tables::Rooms, fields);
    transaction.commit();
}

bool RemoveRoomsRow(Session& session, const QString& roomsId, int level)
{
    Transaction transaction(session);
    const auto row = session.findFirstForUpdate(tables::Rooms, rowCriteria(roomsId, level));
    if (row)
        session.remove(tables::Rooms, row->rowKey());
    transaction.commit();
    return row.has_value();
}

} // namespace kestrin
