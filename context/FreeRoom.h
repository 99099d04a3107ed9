#pragma once

#include <QList>
#include <QString>

namespace kestrin {

// One room of the books free for a whole stay, as the staff choose among them.
struct FreeRoom
{
    QString number;
    QString type;
    int beds = 0;
    QString attributes;
};

// The printable list of the free-room search: CR LF, then per room
// number " " type " n. letti " beds " " features CR LF.
QString FreeRoomLines(const QList<FreeRoom>& rooms);

} // namespace kestrin
