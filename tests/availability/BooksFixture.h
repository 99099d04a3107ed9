#pragma once

#include "store/Session.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

namespace kestrin::test {

// A small set of hotel books in a folder of its own, written through the store layer.
class BooksFixture
{
public:
    explicit BooksFixture(const QString& folder);

    Session& session() { return *m_session; }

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
};

inline const QStringList CountFields{QStringLiteral("Libere"), QStringLiteral("Occupate"),
                                     QStringLiteral("Confermate"), QStringLiteral("Opzionate"),
                                     QStringLiteral("Allotment")};
inline const QStringList BoardFields{QStringLiteral("Uso"),     QStringLiteral("Codice"),
                                     QStringLiteral("Cliente"), QStringLiteral("Red"),
                                     QStringLiteral("Green"),   QStringLiteral("Blue")};
inline const QString OddOccupied = QStringLiteral("  3  ").repeated(31);

} // namespace kestrin::test

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
