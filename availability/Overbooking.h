#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace kestrin {

class Record;
class Session;

// A room type of the books with fewer than zero free rooms on some days.
struct OverbookedType
{
    QString roomType;
    QList<QDate> days;
};

// The room types of a reservation's rooms (cancelled ones left out) whose free-room count is
// below zero on any night of that room's stay, read from the day counts as they stand.
QList<OverbookedType> OverbookedDays(Session& session, qint64 reservationNumber);

// The same for many reservations: the month rows of the day counts are read once for all.
class OverbookingCheck
{
public:
    explicit OverbookingCheck(Session& session);
    ~OverbookingCheck();
    OverbookingCheck(const OverbookingCheck&) = delete;
    OverbookingCheck& operator=(const OverbookingCheck&) = delete;

    // `rooms`: the reservation's rows of Camere_Prenotazione.
    QList<OverbookedType> overbookedDays(const QList<Record>& rooms);

private:
    class FreeCounts;
    std::unique_ptr<FreeCounts> m_counts;
};

// "DBL: 10/01/2030, 11/01/2030; SGL: 10/01/2030", as the staff read it.
QString OverbookingText(const QList<OverbookedType>& overbooked);

} // namespace kestrin
