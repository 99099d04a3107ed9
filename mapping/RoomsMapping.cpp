/*
 * Reads and edits the hotel's mapping from booking-engine room identifiers to Tamsa room types,
 * kept as rows of tables::Rooms by hotel number, identifier and level. RoomsListLine formats one
 * row as a fixed-column line, and LoadRoomsList passes every row of the hotel through it.
 * RoomTypeEntries lists the Tamsa types to choose from, and LastRoomTypeEntry finds a row's type
 * among them. LevelOneLines summarises loaded entries for the staff, and SaveRoomsRow and
 * RemoveRoomsRow each change one row inside their own transaction.
 */
#include "mapping/RoomsMapping.h"

#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/KestrinTables.h"
#include "store/Session.h"
#include "store/Transaction.h"

#include <QCoreApplication>
#include <QMap>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RoomsMapping)
};

// Cuts before padding, so the result always has exactly `width` characters: column("DBL-SUPERIOR",
// 10, false) gives "DBL-SUPERI".
QString column(const QString& value, int width, bool left)
{
    const QString cut = value.left(width);
    return left ? cut.leftJustified(width) : cut.rightJustified(width);
}

// Removes only the blank character; tabs and other white space stay.
QString withoutBlanks(QString text)
{
    return text.remove(u' ');
}

// Selects this hotel's rows of an identifier at one level; the identifier compares without regard
// to case, as Criteria does for text.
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
    // The identifier and room type are trimmed before padding but the description is not, so
    // leading blanks in a description shift it within its column.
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
        // The code is padded to 6, so an entry's first 6 characters are its code, which
        // LastRoomTypeEntry and SaveRoomsRow read back.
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
    // The last match wins when entries share a code: "DS" at indexes 2 and 5 gives 5.
    int found = -1;
    for (int i = 0; i < entries.size(); ++i) {
        // Blanks are removed on both sides, so a stored " DS" matches the entry "DS    ".
        if (withoutBlanks(entries[i].left(6)) == wanted)
            found = i;
    }
    return found;
}

QStringList LevelOneLines(const QList<RoomsListEntry>& entries, const QStringList& roomTypeEntries)
{
    QStringList codes;               // engine codes in list order
    QMap<QString, QStringList> sold; // engine code -> Tamsa types it is offered
    QMap<QString, QString> owner;    // Tamsa type -> the engine code it goes under
    QStringList shared;
    // Every non-blank identifier gets a line even with no level-1 type; codes keeps the order rows
    // were loaded in, first sighting only.
    for (const RoomsListEntry& entry : entries) {
        const QString code = entry.RoomsId.trimmed();
        if (code.isEmpty())
            continue;
        if (!codes.contains(code))
            codes.append(code);
        const QString type = entry.TamsaRooms.trimmed();
        if (entry.RoomsLevel != 1 || type.isEmpty())
            continue;
        const auto taken = owner.constFind(type);
        // The first identifier seen with a type owns it. With DS under DBL and then SUP, DBL lists
        // DS and SUP gets a warning line instead; the same type repeated under its owner is
        // ignored.
        if (taken == owner.constEnd()) {
            owner.insert(type, code);
            sold[code].append(type);
        } else if (*taken != code) {
            shared.append(Texts::tr("%1 è al livello 1 sia di %2 sia di %3: le sue camere si "
                                    "offrono solo sotto %2.")
                              .arg(type, *taken, code));
        }
    }
    QStringList lines;
    for (const QString& code : codes) {
        QStringList named;
        for (const QString& type : sold.value(code)) {
            // A type missing from roomTypeEntries is shown by its bare code; simplified()
            // collapses the entry's padding.
            const int entry = LastRoomTypeEntry(roomTypeEntries, type);
            named.append(entry < 0 ? type : roomTypeEntries[entry].simplified());
        }
        lines.append(
            named.isEmpty()
                ? Texts::tr("%1: nessuna camera (nessun tipo Tamsa al livello 1)").arg(code)
                : Texts::tr("%1: camere di %2").arg(code, named.join(QStringLiteral(", "))));
    }
    // The warnings about shared types come after all per-identifier lines.
    return lines + shared;
}

QString RoomDescription(Session& session, const QString& roomsId)
{
    // Looks by identifier alone, across hotel numbers and levels, and takes the first row the
    // store returns.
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
    // A row already at this identifier and level is updated under its own key; otherwise a new row
    // is inserted.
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
    // Committed whether or not a row was found; the return value tells the two apart.
    transaction.commit();
    return row.has_value();
}

} // namespace kestrin
