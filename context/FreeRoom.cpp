/*
 * Builds the printable list of free rooms that the room question shows, one line per room, each
 * ending in CR LF.
 */
#include "context/FreeRoom.h"

#include <QCoreApplication>

namespace kestrin {

QString FreeRoomLines(const QList<FreeRoom>& rooms)
{
    // The label is translated once and used for every room.
    const QString beds = QCoreApplication::translate("FreeRoom", "n. letti");
    QString result = QStringLiteral("\r\n");
    for (const FreeRoom& room : rooms)
        result += room.number + u' ' + room.type + u' ' + beds + u' ' + QString::number(room.beds) +
                  u' ' + room.attributes + QStringLiteral("\r\n");
    return result;
}

} // namespace kestrin
