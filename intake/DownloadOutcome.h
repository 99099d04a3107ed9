#pragma once

#include "web/ExchangeOutcome.h"

namespace kestrin {

struct DownloadSummary;

// A download's result in the staff's words: "12:10 — 3 lette, 2 nuove, 1 cancellazione".
ExchangeOutcome DownloadOutcome(const DownloadSummary& summary, const QDateTime& when);

} // namespace kestrin
