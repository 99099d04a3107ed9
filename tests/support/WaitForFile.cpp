/*
 * Lets tests wait for a file written by another process, and read one day's figure from a count
 * field that has five characters per day.
 */
#include "support/WaitForFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace kestrin::test {

QByteArray WaitForWholeFile(const QString& path, int msecs)
{
    QDeadlineTimer deadline(msecs);
    // The loop reads at least once, even when msecs is zero. A file without a final line break is
    // read again every 20 ms.
    do {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (bytes.endsWith('\n'))
                return bytes;
        }
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return {};
}

int DaySlot(const QString& countField, int day)
{
    // Example: day 3 reads characters 10 to 14.
    return countField.mid(5 * (day - 1), 5).trimmed().toInt();
}

} // namespace kestrin::test
