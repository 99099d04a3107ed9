#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kestrin {

class Session;
struct KestrinIni;

// Whether the folder tells its booking engine the free rooms: AlpineBits with Push on. Only
// then do the units of work that move a figure queue the change; a Velmora folder, or one with
// Push off, writes nothing more than it always did.
bool PushesFreeRooms(const KestrinIni& ini);

// The outbox of the free-rooms push ("FreeRoomsChanges"): the nights of an engine room type
// whose free rooms may have moved since they were last told. A row is written in the same unit
// of work as the change itself, so a crash between that commit and the push loses nothing; the
// sender removes it once the engine has taken the figures of its nights.
struct FreeRoomsChange
{
    qint64 rowKey = 0;
    QString roomType; // the engine's room type, as the figures and "FreeRoomsSent" name it
    QDate firstNight;
    QDate lastNight;
};

// Inside the caller's unit of work: the free rooms of `engineType` may have moved on the nights
// from `firstNight` to `lastNight`. Nothing when the folder does not push.
void QueueFreeRoomsChange(Session& session, const KestrinIni& ini, const QString& engineType,
                          const QDate& firstNight, const QDate& lastNight, const QDateTime& now);

// Inside the caller's unit of work: the nights of every room of card `reservationNumber` of the
// books, under each engine room type that sells its Tamsa type. Called while the card's rooms
// stand as the change finds them (before they are taken out) and again once they are written.
void QueueCardFreeRooms(Session& session, const KestrinIni& ini, qint64 reservationNumber,
                        const QDateTime& now);

// Inside the caller's unit of work: the stay of the web reservation `NPren` of Kestrin's store
// under each of its engine room types. Every change of whether a web reservation counts as sold
// (stored waiting, withdrawn, refused, declined, registered, offered again) calls it once the
// row is written.
void QueueReservationFreeRooms(Session& session, const KestrinIni& ini, const QString& NPren,
                               const QDateTime& now);

// What waits in the outbox, oldest first.
QList<FreeRoomsChange> ReadFreeRoomsChanges(Session& session);
// Takes the rows given out of the outbox, in one unit of work (or the caller's).
void RemoveFreeRoomsChanges(Session& session, const QList<FreeRoomsChange>& changes);

} // namespace kestrin
