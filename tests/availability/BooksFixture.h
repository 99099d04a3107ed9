#pragma once

#include "availability/UpdateAvailability.h"
#include "base/Calendar.h"
#include "store/Session.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

namespace kestrin::test {

// A small set of hotel books in a store of its own (its folder holds the schema file), written
// through the store layer.
class BooksFixture
{
public:
    explicit BooksFixture(const StoreConfig& config);

    Session& session() { return *m_session; }
    // The availability update of a reservation, as the registration runs it.
    AvailabilityResult update(StaffQuestions& staff, qint32 number,
                              AvailabilityDirection direction);

    struct Card
    {
        qint32 number = 0;
        QString type = QStringLiteral("C");
        QString name = QStringLiteral("Rossi Mario");
        QString comment = QStringLiteral(" ");
        qint64 company = 0;
        QString expiry = QStringLiteral(" ");
        qint64 allotment = 0;
    };
    struct Room
    {
        qint32 number = 0;
        QString room;
        QString type = QStringLiteral("DBL");
        QString arrival;
        QString departure;
        double persons = 2;
        int quantity = 1;
    };
    static Room room(qint32 number, const QString& roomNumber, const QString& arrival,
                     const QString& departure)
    {
        Room r;
        r.number = number;
        r.room = roomNumber;
        r.arrival = arrival;
        r.departure = departure;
        return r;
    }

    void addRoomType(const QString& code, int rooms);
    void addCard(const Card& card);
    void addRoom(const Room& room);
    void addGuest(qint32 number, const QString& room, const QString& name);
    void addAllotmentDay(qint32 number, const QString& day, const QString& type, int total,
                         int unused, const QString& expired);
    void addAllotmentRoomType(qint32 number, const QString& room, const QString& type);
    void addColour(const QString& type, const QString& customer, qint64 code, int red, int green,
                   int blue);
    // A day-count row with `free` rooms every day and an odd-looking Occupate, which nothing
    // may rewrite.
    void addCountRow(const QString& amt, int free);
    void addBoardRow(const QString& amc, const QStringList& texts);

    // Slot texts of every row of a table by its key: DisponibilitàTipi by AMT, Monitor by AMC.
    QMap<QString, QStringList> countRows();
    QMap<QString, QStringList> boardRows();

private:
    std::unique_ptr<Session> m_session;
    DaysInMonth m_daysInMonth;
};

inline const QStringList CountFields{QStringLiteral("Libere"), QStringLiteral("Occupate"),
                                     QStringLiteral("Confermate"), QStringLiteral("Opzionate"),
                                     QStringLiteral("Allotment")};
inline const QStringList BoardFields{QStringLiteral("Uso"),     QStringLiteral("Codice"),
                                     QStringLiteral("Cliente"), QStringLiteral("Red"),
                                     QStringLiteral("Green"),   QStringLiteral("Blue")};
inline const QString OddOccupied = QStringLiteral("  3  ").repeated(31);

} // namespace kestrin::test
