#pragma once

#include "web/ExchangeOutcome.h"

namespace kestrin {

struct DownloadSummary;
struct ReviewSummary;

// A download's result in the staff's words: "12:10 — 3 lette, 2 nuove, 1 cancellazione".
ExchangeOutcome DownloadOutcome(const DownloadSummary& summary, const QDateTime& when);

// A review without a download in the staff's words: "12:10 — 1 registrata, 1 cancellazione,
// 9 in attesa di revisione".
ExchangeOutcome ReviewOutcome(const ReviewSummary& review, const QDateTime& when);

} // namespace kestrin
