/*
 * Decides when the timer downloads and which two days a download asks for; a manual date stands in
 * for today, and one that cannot be read gives no window at all.
 */
#include "context/DownloadSchedule.h"

namespace kestrin {

bool IsDownloadMinute(const QTime& now)
{
    const int minute = now.minute();
    return minute == 10 || minute == 30 || minute == 50 || minute == 59;
}

std::optional<DownloadWindow> DownloadWindowFor(const QDate& today,
                                                const QString& manualDownloadDate)
{
    QDate day = today;
    if (!manualDownloadDate.isEmpty()) {
        const QString text = manualDownloadDate.trimmed();
        if (text.size() != 10)
            return std::nullopt;
        // Fields are taken by position from "DD/MM/YYYY": day from characters 0-1, month from 3-4,
        // year from 6-9. A field that is not a number reads as 0, so the date is invalid and is
        // refused below.
        day = QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
    }
    if (!day.isValid())
        return std::nullopt;
    // The window is the day before D, then D itself.
    return DownloadWindow{day.addDays(-1), day};
}

} // namespace kestrin
