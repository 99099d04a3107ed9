#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace kestrin {

class JournalLines;

// What the service does once a night: "kestrin check" on the store, a backup into the working
// folder's "backup" folder, and the backups older than Backup/KeepDays of Kestrin.ini (default
// 14) removed. Every outcome is a line of the journal.
struct NightlyOutcome
{
    QStringList faults;  // of the check
    QString backup;      // the file written; empty when the backup failed
    QStringList removed; // old backups removed
};
NightlyOutcome RunNightlyCare(const QString& workDir, const QDate& today, JournalLines& journal);

// The nightly backups' folder of a working folder.
QString NightlyBackupFolder(const QString& workDir);

} // namespace kestrin
