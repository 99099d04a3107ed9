#include "context/FreeRoom.h"

namespace kestrin {

QString FreeRoomLines(const QList<FreeRoom>& rooms)
{
    QString result = QStringLiteral("\r\n");
    for (const FreeRoom& room : rooms)
        result += room.number + u' ' + room.type + QStringLiteral(" n. letti ") +
                  QString::number(room.beds) + u' ' + room.attributes + QStringLiteral("\r\n");
    return result;
}

} // namespace kestrin
