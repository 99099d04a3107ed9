#pragma once

#include "web/AlpineBitsHandshake.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace kestrin {

struct KestrinContext;

// What this process has settled with the AlpineBits server: the handshake's outcome and the
// day it was made, and whether the free rooms are owed a complete set (at the first push of
// the process, after midnight, and when the server asks for one).
struct AlpineBitsLink
{
    std::optional<alpinebits::HandshakeOutcome> agreement;
    QDate agreedOn;
    QDateTime triedAt;             // the last handshake's time
    bool missingTold = false;      // what the server does not offer was said since the handshake
    QDate completeSetOn;           // the day the last complete set went out from this process
    bool completeSetAsked = false; // the server asked for one (ALPINEBITS_SEND_FREEROOMS)
    // Who this context is when it claims the free-rooms push lease ("host/pid/n"): two contexts
    // of one process are two pushers.
    QString pusher;
    QDate mappingToldOn; // the day the staff were told of a Tamsa type under two engine types
};

// The account of the working folder's settings: the address, user, password and hotel code of
// "KestrinParam.txt" and the version and client id of "Kestrin.ini".
alpinebits::Account AlpineBitsAccount(const KestrinContext& context);

// The server's agreement, from a handshake made before the first exchange of the process and
// again on each new day; a handshake that failed is tried again a minute later at the
// earliest, so that one run does not knock twice. Never throws.
const alpinebits::HandshakeOutcome& AlpineBitsAgreement(KestrinContext& context);

// Whether AlpineBitsAgreement would answer without a handshake.
bool AlpineBitsSettled(const KestrinContext& context);

// Whether a complete set of free rooms is owed now: none went out today from this process, or
// the server asked for one.
bool CompleteSetDue(const KestrinContext& context);

} // namespace kestrin
