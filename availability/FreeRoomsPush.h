#pragma once

#include "availability/FreeRoomsFigure.h"
#include "web/AlpineBitsHandshake.h"
#include "web/AlpineBitsMessages.h"
#include "web/PostRequest.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kestrin {

class ExchangeObserver;
class Session;

// Runs of nights with the same count, per room type: what a free-rooms message carries. With
// `lastSent`, only the nights whose count differs from it (or was never sent).
using SentFreeRooms = QMap<QString, QMap<QDate, int>>;
QList<alpinebits::FreeRoomsPeriod> FreeRoomsPeriods(const FreeRoomsFigure& figure,
                                                    const SentFreeRooms* lastSent = nullptr);

// The free rooms last told to the engine, from `first` on.
SentFreeRooms ReadSentFreeRooms(Session& session, const QDate& first);
// When the last complete set was told; invalid when none was.
QDateTime LastCompleteSet(Session& session);

struct FreeRoomsPushResult
{
    bool sent = false;             // an exchange took place and the engine took it
    bool completeSet = false;      // what was sent was a complete set
    int periods = 0;               // runs of nights sent
    bool completeSetAsked = false; // the engine asked for a complete set (and got none here)
    QString problem;               // why nothing was taken, for the staff; empty otherwise
    QStringList warnings;          // the engine's warnings, one line each
};

// Tells the engine the free rooms of `figure`: all of them as a complete set when
// `completeSet`, otherwise only the nights that differ from what it was told last (nothing at
// all when none differs). An engine that asks for a complete set gets one at once when
// `completeSetsAccepted`. What the engine took is kept as the last figures sent, in one unit
// of work after its answer; what it did not take leaves them as they were, so it is sent again.
FreeRoomsPushResult PushFreeRooms(Session& session, const alpinebits::Account& account,
                                  const ExchangeOptions& options, const FreeRoomsFigure& figure,
                                  bool completeSet, bool completeSetsAccepted, const QDateTime& now,
                                  ExchangeObserver* observer = nullptr);

} // namespace kestrin
