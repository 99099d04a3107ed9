#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace kestrin::alpinebits {

// What the stand-in keeps, all of it in one folder so that tests and the demo can read it and
// add to it:
//   offered/NAME.xml    one HotelReservation element each, served by every read until
//                       acknowledged (files in name order)
//   acknowledged/       the same files once acknowledged as taken
//   refused/            the same files once refused; NAME.why holds the warning
//   free-rooms.json     the free rooms last pushed, per room type and night
//   free-rooms-error.txt, free-rooms-warning.txt   written by a test: what a push's answer says
//   events.log          one line per event: time, kind, details (reads, pushes, sales, acks)
//   received/NNNN.xml   every request's XML, NNNN in arrival order; received.log one line
//                       each with the action and the headers that matter
class StandInState
{
public:
    explicit StandInState(QString folder);

    struct Offered
    {
        QString name;       // file name without ".xml"
        QByteArray element; // the HotelReservation element
        QString uniqueType; // "14" or "15"
        QString uniqueId;   // the ID of its UniqueID
        QDateTime created;  // its CreateDateTime
    };
    QList<Offered> offered() const;
    // Moves the offered item with this UniqueID into acknowledged/ or refused/; false when none.
    bool acknowledge(const QString& type, const QString& id, const QString& refusal = {});

    // The free rooms per room type and night.
    using FreeRooms = QMap<QString, QMap<QDate, int>>;
    FreeRooms freeRooms() const;
    void saveFreeRooms(const FreeRooms& rooms) const;
    bool hasCompleteSet() const;
    // What a test asks the free-rooms answers to carry: the text of "free-rooms-error.txt" (the
    // push is refused with it) or "free-rooms-warning.txt" (taken, with it as a warning);
    // none while the file is missing.
    std::optional<QString> freeRoomsError() const;
    std::optional<QString> freeRoomsWarning() const;

    // A web sale: one room of `type` for the nights [arrival, departure), taken only when every
    // night has a free room; the reservation is then offered. Returns what stopped it, or "".
    QString sell(const QString& id, const QString& type, const QDate& arrival,
                 const QDate& departure, const QString& surname, double total);

    // The guest cancels sale `id`: its rooms are free again and the cancellation (Type 15, the
    // same ID) is offered. Returns what stopped it, or "".
    QString cancel(const QString& id);

    void log(const QString& kind, const QString& details) const;
    int record(const QString& action, const QByteArray& request, const QString& headerLine);

private:
    QString path(const QString& name) const;

    QString m_folder;
    int m_received = 0;
};

} // namespace kestrin::alpinebits
