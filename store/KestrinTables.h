#pragma once

#include "store/TableRef.h"

// Kestrin's own store, the logical database "Kestrin".
namespace kestrin::tables {

inline const QString KestrinDatabase = QStringLiteral("Kestrin");
inline const TableRef Rooms{KestrinDatabase, QStringLiteral("Rooms")};
inline const TableRef Rates{KestrinDatabase, QStringLiteral("Rates")};
inline const TableRef RatesSet{KestrinDatabase, QStringLiteral("Rates_set")};
inline const TableRef Reservations{KestrinDatabase, QStringLiteral("Reservations")};
inline const TableRef ReservationsPrice{KestrinDatabase, QStringLiteral("ReservationsPrice")};
// Confirmations the booking engine has not taken yet; sent again at every download.
inline const TableRef PendingConfirmations{KestrinDatabase, QStringLiteral("PendingConfirmations")};
// Which workstation is reviewing a reservation, so that no other asks its staff about it too.
inline const TableRef ReservationClaims{KestrinDatabase, QStringLiteral("ReservationClaims")};
// The free rooms last told to an AlpineBits booking engine, per engine room type and night.
inline const TableRef FreeRoomsSent{KestrinDatabase, QStringLiteral("FreeRoomsSent")};
// When the last complete set of free rooms was told.
inline const TableRef FreeRoomsCompleteSets{KestrinDatabase,
                                            QStringLiteral("FreeRoomsCompleteSets")};
// The outbox of the free-rooms push: engine room types and nights whose free rooms may have
// moved since they were last told, written with the change that moved them.
inline const TableRef FreeRoomsChanges{KestrinDatabase, QStringLiteral("FreeRoomsChanges")};
// Which Kestrin is telling the engine the free rooms now, and until when.
inline const TableRef FreeRoomsPushLease{KestrinDatabase, QStringLiteral("FreeRoomsPushLease")};
// What was done, when and where: downloads, registrations, cancellations, errors.
inline const TableRef ActivityLog{KestrinDatabase, QStringLiteral("ActivityLog")};

} // namespace kestrin::tables
