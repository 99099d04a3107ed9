#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace kestrin {

// Minutes of every hour in which the timer runs a download: 10, 30, 50 and 59.
bool IsDownloadMinute(const QTime& now);

// The two-day window asked for: the day before D and D itself.
struct DownloadWindow
{
    QDate start;
    QDate end;
};

// D is today when no manual date is given, otherwise the manual date ("DD/MM/YYYY", already
// validated; its separators are not looked at). No value when the manual date cannot be read.
std::optional<DownloadWindow> DownloadWindowFor(const QDate& today,
                                                const QString& manualDownloadDate);

// Keeps two downloads from running at once (a timer tick while the staff answer a question).
class DownloadGuard
{
public:
    bool tryStart()
    {
        if (m_running)
            return false;
        m_running = true;
        return true;
    }
    void finish() { m_running = false; }
    bool isRunning() const { return m_running; }

private:
    bool m_running = false;
};

} // namespace kestrin
