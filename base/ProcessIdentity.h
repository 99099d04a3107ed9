#pragma once

#include <QString>

namespace kestrin {

// What names a process of this machine beyond its number, which the system gives again after a
// restart or once the process has ended: the boot's id (Linux's random boot_id), the number and
// the process's start time in clock ticks since boot. Written "bootid/pid/start"; empty where the
// system does not tell it.
QString ThisProcessIdentity();
QString ProcessIdentity(qint64 pid);

// Whether the process an identity names is known to have ended: another boot, no such process,
// or a process of that number started at another time. False when it cannot be told.
bool ProcessIsGone(const QString& identity);

} // namespace kestrin
