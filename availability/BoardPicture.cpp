/*
 * Builds one month of the planning board for display without writing anything. The room register
 * gives the rooms in its order, each Monitor row whose AMC key starts with the month's year and
 * month gives one room's per-day slots, and consecutive nights under one reservation number are
 * joined into stays. Last, the board's name pieces are replaced by the cards' guest names, found
 * with one query over every number seen.
 */
#include "availability/BoardPicture.h"

#include "availability/DaySlots.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"

#include <QHash>
#include <QSet>

namespace kestrin {

namespace {

QString monthPrefix(int year, int month)
{
    // Year padded to four digits and month to two; the room number follows them in an AMC key.
    return QStringLiteral("%1%2").arg(year, 4, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0'));
}

struct Night
{
    QString letter;
    QString number;
    QString namePiece;
    BoardColour colour;
};

std::optional<Night> nightOf(const Record& row, int day)
{
    // Each day owns a fixed-width slot in every field: one character for the letter, five for the
    // number, three for a name piece and for each colour component; a blank letter is a free
    // night.
    const QString letter = slotText(row.text(fields::Uso), day, 1);
    if (letter.trimmed().isEmpty())
        return std::nullopt;
    const auto component = [&](const char* field) {
        return slotText(row.text(QString::fromLatin1(field)), day, 3).trimmed().toInt();
    };
    return Night{letter, slotText(row.text(fields::Codice), day, 5).trimmed(),
                 slotText(row.text(fields::Cliente), day, 3),
                 BoardColour{component("Red"), component("Green"), component("Blue")}};
}

QList<BoardStay> staysOf(const Record& row, int days)
{
    QList<BoardStay> stays;
    QString pieces; // the name pieces of the stay in hand
    for (int day = 1; day <= days; ++day) {
        const auto night = nightOf(row, day);
        if (!night)
            continue;
        // A night extends the last stay only when it directly follows it and carries the same
        // number; for example nights 3, 4 and 6 under one number make two stays, 3 to 4 and 6 to
        // 6.
        if (!stays.isEmpty() && stays.last().lastNight == day - 1 &&
            stays.last().number == night->number) {
            stays.last().lastNight = day;
            pieces += night->namePiece;
        } else {
            // A stay gets its name when the next stay begins; simplified() folds the blanks
            // padding the three-character pieces.
            if (!stays.isEmpty() && stays.last().name.isEmpty())
                stays.last().name = pieces.simplified();
            stays.append(
                BoardStay{day, day, night->number, night->letter, QString(), night->colour});
            pieces = night->namePiece;
        }
    }
    if (!stays.isEmpty() && stays.last().name.isEmpty())
        stays.last().name = pieces.simplified();
    return stays;
}

// The name the board pieces spell is cut and repeated; the card's name is shown when there is
// a card of that number.
void nameFromCards(Session& session, QList<BoardRoom>& rooms)
{
    QVariantList numbers;
    for (const BoardRoom& room : std::as_const(rooms)) {
        for (const BoardStay& stay : room.stays) {
            bool ok = false;
            const qint64 number = stay.number.toLongLong(&ok);
            // Numbers that do not parse are left out and each number is asked for once.
            if (ok && !numbers.contains(number))
                numbers.append(number);
        }
    }
    if (numbers.isEmpty())
        return;
    QHash<QString, QString> names;
    const auto cards = session.findAll(tables::SchedaPrenotazione,
                                       Criteria()
                                           .eq(fields::NumeroHotel, tables::HotelNumber)
                                           .in(fields::NumeroPrenotazione, numbers));
    for (const Record& card : cards)
        names.insert(QString::number(card.integer(fields::NumeroPrenotazione)),
                     card.text(fields::NomeCliente).trimmed());
    for (BoardRoom& room : rooms) {
        for (BoardStay& stay : room.stays) {
            const QString name = names.value(QString::number(stay.number.toLongLong()));
            // A card with a blank name leaves the board's name in place.
            if (!name.isEmpty())
                stay.name = name;
        }
    }
}

} // namespace

BoardMonth ReadBoardMonth(Session& session, int year, int month)
{
    BoardMonth board;
    board.year = year;
    board.month = month;
    board.days = QDate(year, month, 1).daysInMonth();

    QHash<QString, int> index; // room number → position in board.rooms
    for (const Record& room : session.findAll(tables::NumeriCamere)) {
        const QString number = room.text(fields::NumeroCamera).trimmed();
        // A room number listed twice in the register keeps its first position and type.
        if (index.contains(number))
            continue;
        index.insert(number, int(board.rooms.size()));
        board.rooms.append({number, room.text(fields::TipoCamera).trimmed(), {}});
    }

    const QString prefix = monthPrefix(year, month);
    const auto rows = session.findAll(
        tables::Monitor,
        Criteria().eq(fields::NumeroHotel, tables::HotelNumber).startsWith(fields::AMC, prefix));
    QSet<QString> seen; // the first row of a room in table order, as the board is read elsewhere
    for (const Record& row : rows) {
        const QString number = row.text(fields::AMC).mid(prefix.size()).trimmed();
        // Only the first Monitor row of each room in table order is used; a row with no room after
        // the prefix is skipped.
        if (number.isEmpty() || seen.contains(number))
            continue;
        seen.insert(number);
        // A room the register lacks is added after the register's rooms, with an empty type.
        if (!index.contains(number)) {
            index.insert(number, int(board.rooms.size()));
            board.rooms.append({number, QString(), {}});
        }
        board.rooms[index.value(number)].stays = staysOf(row, board.days);
    }
    nameFromCards(session, board.rooms);
    return board;
}

} // namespace kestrin
