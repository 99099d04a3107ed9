#pragma once

#include "web/ExchangeOutcome.h"

namespace kestrin {

struct RoomListSummary;

// The room list's result in the staff's words: "12:10 — tipi di camera: 5 letti, 1 nuovo".
ExchangeOutcome RoomListOutcome(const RoomListSummary& summary, const QDateTime& when);

} // namespace kestrin
