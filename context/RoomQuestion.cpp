/*
 * Supplies the room question's texts in the staff's language and puts them together. roomLine
 * feeds facts. prompt joins the summary, the FreeRoomLines list and the closing line, with the
 * last refusal placed on top when there is one.
 */
#include "context/RoomQuestion.h"

#include <QCoreApplication>

namespace kestrin {

namespace {
// CR LF, the same line end that FreeRoomLines uses.
const QString CrLf = QStringLiteral("\r\n");
}

QString roomquestion::Title()
{
    return QCoreApplication::translate("RoomQuestion", "Prenotazioni on-line");
}

QString roomquestion::Closing()
{
    return QCoreApplication::translate("RoomQuestion",
                                       "Scegli la camera da assegnare alla prenotazione!");
}

QString roomquestion::NoRoomChoice()
{
    return QCoreApplication::translate("RoomQuestion", "Nessuna camera (-)");
}

QString roomquestion::HowToDecline()
{
    return QCoreApplication::translate(
        "RoomQuestion",
        "Scrivere il numero di una camera libera, oppure \"-\" per non assegnarne nessuna.");
}

QString RoomQuestion::roomLine() const
{
    // For example, room 2, roomCount 3 and roomType " Doppia " give "camera 2 di 3, Doppia".
    return QCoreApplication::translate("RoomQuestion", "camera %1 di %2, %3")
        .arg(room)
        .arg(roomCount)
        .arg(roomType.trimmed());
}

QString RoomQuestion::facts() const
{
    // A blank fact is shown as "-", so no line ends empty.
    const auto shown = [](const QString& value) {
        return value.trimmed().isEmpty() ? QStringLiteral("-") : value.trimmed();
    };
    return roomLine() + CrLf +
           QCoreApplication::translate("RoomQuestion", "ospiti: %1").arg(shown(guests)) + CrLf +
           QCoreApplication::translate("RoomQuestion", "trattamento: %1").arg(shown(board)) + CrLf +
           QCoreApplication::translate("RoomQuestion", "prezzo: %1").arg(shown(price));
}

QString RoomQuestion::prompt() const
{
    // FreeRoomLines already starts and ends with CR LF. So the result is the summary, a blank
    // line, one line per room, a blank line, then the closing line.
    const QString question =
        summary + CrLf + FreeRoomLines(freeRooms) + CrLf + roomquestion::Closing();
    // The refusal is followed by a blank line, which keeps it apart from the question.
    return refusal.isEmpty() ? question : refusal + CrLf + CrLf + question;
}

} // namespace kestrin
