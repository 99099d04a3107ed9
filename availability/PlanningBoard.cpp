/*
 * Writes a reservation's nights onto the planning board, which holds month rows keyed by month and
 * room number, or blanks those nights again. MarkPlanningBoard first checks every room's stay and
 * loads all the month rows it will touch with one query. Then markRoom walks each stay month by
 * month, and markNight writes one day into the six parallel slot texts of the row. NamePieces
 * spreads the shown name across the nights, three characters at a time. The rows stay in the
 * MonthRows passed in, and the caller saves them.
 */
#include "availability/PlanningBoard.h"

#include "availability/AvailabilityCall.h"
#include "availability/BoardColour.h"
#include "availability/DaySlots.h"
#include "availability/MonthRows.h"
#include "base/Calendar.h"
#include "store/BooksTables.h"
#include "store/FieldNames.h"
#include "store/Session.h"

#include <QHash>

namespace kestrin {

namespace {

// Indexes into a row's texts, in the same order as the fields listed in planningBoardRows and the
// widths in BoardWidths.
enum BoardText
{
    Uso,
    Codice,
    Cliente,
    Red,
    Green,
    Blue,
};
// Characters per day of each text, in BoardText order; the Codice width of 5 is why a longer
// reservation number cannot be shown.
constexpr int BoardWidths[] = {1, 5, 3, 3, 3, 3};

// A new month row has every text blank for DaysPerMonthText days; for example, Codice gets 5 *
// DaysPerMonthText spaces.
QStringList newBoardTexts()
{
    QStringList texts;
    for (const int width : BoardWidths)
        texts.append(QString(width * DaysPerMonthText, u' '));
    return texts;
}

// Letter on the board and colour class of a reservation type shown there.
std::pair<QString, QString> boardClass(const QString& type)
{
    // Only "O" and "R" get their own letter and colour class; every other type shown, "C" and "D"
    // included, falls to the last case.
    if (type == u"O")
        return {QStringLiteral("P"), QStringLiteral("OPZIO")};
    if (type == u"R")
        return {QStringLiteral("R"), QStringLiteral("ALLOT")};
    return {QStringLiteral("C"), QStringLiteral("CONFE")};
}

// The three-character pieces of the name shown night after night. A room starts with its guest
// (or the card's name) and one blank; once used up, the departure month starts that again and
// the other months go on with the card's name and two blanks.
class NamePieces
{
public:
    NamePieces(const QString& roomName, const QString& cardName)
        : m_roomText(roomName.trimmed() + u' '),
          m_cardText(cardName.trimmed() + QStringLiteral("  ")), m_text(m_roomText)
    {}

    // Each night takes the next three characters, padded with blanks when the text runs short; for
    // example, "ROSSI" becomes "ROSSI ", which gives "ROS", then "SI ", then starts again.
    QString next(bool departureMonth)
    {
        QString piece = m_text.mid(m_position, 3);
        piece += QString(3 - piece.size(), u' ');
        m_position += 3;
        // The switch happens as the last piece of the text is handed out, so the month of that
        // night decides which text comes next.
        if (m_position >= m_text.size()) {
            m_text = departureMonth ? m_roomText : m_cardText;
            m_position = 0;
        }
        return piece;
    }

private:
    QString m_roomText;
    QString m_cardText;
    QString m_text;
    qsizetype m_position = 0;
};

// What one night of the reservation shows on the board.
struct NightMark
{
    QString letter;
    QString number;
    BoardColour colour;
};

// With a mark, the night shows letter, number, name piece and colour; without one, every slot goes
// back to blank and Codice goes back to "00000".
void markNight(MonthRow& row, int day, const NightMark* mark, const QString& namePiece)
{
    QStringList& t = row.texts;
    if (mark) {
        setSlotText(t[Uso], day, BoardWidths[Uso], mark->letter);
        setSlotText(t[Codice], day, BoardWidths[Codice], mark->number);
        setSlotText(t[Cliente], day, BoardWidths[Cliente], namePiece);
        setSlotText(t[Red], day, BoardWidths[Red], colourComponent(mark->colour.red));
        setSlotText(t[Green], day, BoardWidths[Green], colourComponent(mark->colour.green));
        setSlotText(t[Blue], day, BoardWidths[Blue], colourComponent(mark->colour.blue));
    } else {
        setSlotText(t[Uso], day, BoardWidths[Uso], QStringLiteral(" "));
        setSlotText(t[Codice], day, BoardWidths[Codice], QStringLiteral("00000"));
        for (const int field : {Cliente, Red, Green, Blue})
            setSlotText(t[field], day, BoardWidths[field], QStringLiteral("   "));
    }
    // Flags the row so that save() writes it back.
    row.changed = true;
}

QString roomKey(int year, int month, const Record& room)
{
    // The room number is trimmed, so padded and unpadded numbers share one row key.
    return monthKey(year, month) + room.text(fields::NumeroCamera).trimmed();
}

// The guest of each room of the reservation, first row of a room in table order.
QHash<QString, QString> guestNames(const AvailabilityCall& call)
{
    QHash<QString, QString> names;
    const auto guests =
        call.session.findAll(tables::ListaClientiPrenotazione,
                             Criteria()
                                 .eq(fields::NumeroHotel, call.hotel)
                                 .eq(fields::NumeroPrenotazione, call.reservationNumber));
    for (const Record& guest : guests) {
        const QString room = guest.text(fields::NumeroCamera);
        // Only the first guest row of a room is kept; later rows for the same room are ignored.
        if (!names.contains(room))
            names.insert(room, guest.text(fields::NomeCliente));
    }
    return names;
}

void markRoom(const AvailabilityCall& call, MonthRows& board, const Record& room,
              const std::pair<BookDate, BookDate>& stay, const NightMark* mark,
              const QString& roomName)
{
    NamePieces names(roomName, call.card.text(fields::NomeCliente));
    const BookDate& departure = stay.second;
    BookDate current = stay.first;
    // Each turn covers the rest of one month, and the departure night itself is never marked. For
    // example, 30/01 to 02/02 marks 30 and 31 January, then 1 February, then stops; equal dates
    // mark nothing.
    while (current != departure) {
        MonthRow& row = board.row(roomKey(current.year, current.month, room), newBoardTexts);
        const bool departureMonth =
            current.year == departure.year && current.month == departure.month;
        // lengthOf sets February for the current year before it answers.
        const int lastNight = departureMonth
                                  ? departure.day - 1
                                  : call.daysInMonth.lengthOf(current.month, current.year);
        for (int day = current.day; day <= lastNight; ++day)
            markNight(row, day, mark, names.next(departureMonth));
        if (departureMonth) {
            // Setting the day to the departure day makes current equal departure, which ends the
            // loop.
            current.day = departure.day;
        } else {
            current.day = 1;
            stepMonth(current.year, current.month);
        }
    }
}

} // namespace

bool IsOnPlanningBoard(const QString& reservationType)
{
    // An exact, case-sensitive match on the untrimmed type.
    return reservationType == u"C" || reservationType == u"D" || reservationType == u"O" ||
           reservationType == u"R";
}

MonthRows planningBoardRows(const AvailabilityCall& call)
{
    // The same six fields are both read and written back.
    return MonthRows(call.session, tables::Monitor, fields::AMC, call.hotel,
                     {fields::Uso, fields::Codice, fields::Cliente, QStringLiteral("Red"),
                      QStringLiteral("Green"), QStringLiteral("Blue")},
                     {fields::Uso, fields::Codice, fields::Cliente, QStringLiteral("Red"),
                      QStringLiteral("Green"), QStringLiteral("Blue")});
}

BoardPassResult MarkPlanningBoard(const AvailabilityCall& call, MonthRows& board)
{
    BoardPassResult result;
    // Every stay is checked before anything is marked, and all month rows read at once.
    QList<std::pair<BookDate, BookDate>> stays;
    QStringList keys;
    for (const Record& room : call.rooms) {
        const auto stay = checkStay(room.text(fields::DataArrivo), room.text(fields::DataPartenza),
                                    call.daysInMonth);
        // One failing room stops the pass before any row is loaded or marked, so the board is left
        // untouched.
        if (!stay) {
            result.badStay = true;
            return result;
        }
        stays.append(*stay);
        int year = stay->first.year;
        int month = stay->first.month;
        // Every month from arrival to departure is loaded, both included, even a departure month
        // that has no nights; for example, 30/01 to 02/02 loads January and February.
        while (std::pair(year, month) <= std::pair(stay->second.year, stay->second.month)) {
            keys.append(roomKey(year, month, room));
            stepMonth(year, month);
        }
    }
    board.load(keys);

    const QString type = call.card.text(fields::TipoPrenotazione);
    NightMark mark;
    // When taking away, mark stays unset and a null mark is passed, which blanks the nights.
    if (call.adding) {
        const auto [letter, colourClass] = boardClass(type);
        mark.letter = letter;
        // A number of more than 5 digits would push every later night of the month along;
        // the night shows "*****", which names no reservation, and the staff are told.
        mark.number = rightAligned(call.reservationNumber, 5);
        // An empty result from rightAligned is taken to mean the number is too wide for five
        // characters.
        if (mark.number.isEmpty()) {
            mark.number = QStringLiteral("*****");
            result.numberTooWide = true;
        }
        mark.colour = LookUpBoardColour(call.session, colourClass, call.card);
    }

    const QHash<QString, QString> guests = guestNames(call);
    for (int i = 0; i < call.rooms.size(); ++i) {
        const Record& room = call.rooms[i];
        const auto guest = guests.constFind(room.text(fields::NumeroCamera));
        // A room without a guest row shows the card's name.
        const QString roomName =
            guest != guests.constEnd() ? *guest : call.card.text(fields::NomeCliente);
        markRoom(call, board, room, stays[i], call.adding ? &mark : nullptr, roomName);
    }
    return result;
}

} // namespace kestrin
