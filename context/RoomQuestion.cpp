#include "context/RoomQuestion.h"

namespace kestrin {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

QString RoomQuestion::roomLine() const
{
    return QStringLiteral("camera %1 di %2, %3").arg(room).arg(roomCount).arg(roomType.trimmed());
}

QString RoomQuestion::facts() const
{
    const auto shown = [](const QString& value) {
        return value.trimmed().isEmpty() ? QStringLiteral("-") : value.trimmed();
    };
    return roomLine() + CrLf + QStringLiteral("ospiti: ") + shown(guests) + CrLf +
           QStringLiteral("trattamento: ") + shown(board) + CrLf + QStringLiteral("prezzo: ") +
           shown(price);
}

QString RoomQuestion::prompt() const
{
    return summary + CrLf + FreeRoomLines(freeRooms) + CrLf + roomquestion::Closing;
}

} // namespace kestrin
