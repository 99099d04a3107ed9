#pragma once

#include <QByteArray>
#include <chrono>

namespace kestrin {

// The service's word to systemd under "Type=notify": one datagram per state change to the
// socket named in NOTIFY_SOCKET (the sd_notify protocol), nothing when that is not set.
namespace systemd {

bool notifying();
// Lines such as "READY=1", "STATUS=...", "WATCHDOG=1", "STOPPING=1", joined by newlines.
void notify(const QByteArray& state);
// Half the watchdog time systemd asked for (WATCHDOG_USEC, for this process), or zero when it
// asked for none.
std::chrono::milliseconds watchdogPingInterval();

} // namespace systemd
} // namespace kestrin
