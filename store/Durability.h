#pragma once

namespace kestrin {

// When a unit of work's commit reaches the disk.
enum class Durability
{
    // Before commit() returns: a power cut right after it loses nothing.
    Synced,
    // With a later synced commit or checkpoint. A crash of the program loses nothing either, but
    // a power cut may undo the unit whole (never a part of it). For bookkeeping that the next run
    // can repeat, such as a claim or the outcome of an exchange.
    Deferred,
};

} // namespace kestrin
