#pragma once

#include <QByteArray>
#include <QString>

namespace kestrin::test {

// The file's bytes once it exists and ends with a line break (a program that writes it from
// another process has finished its last line), or empty after `msecs`.
QByteArray WaitForWholeFile(const QString& path, int msecs = 10000);

// The figure of day `day` (from 1) of a month row's count field: five characters a day.
int DaySlot(const QString& countField, int day);

} // namespace kestrin::test
