#pragma once

namespace kestrin {

class Session;

// The day counts and the planning board hold one row per month (and room type or room); an
// update reads the months of one stay, never the whole table.
void EnsureMonthRowIndexes(Session& session);

} // namespace kestrin
