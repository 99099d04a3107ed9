/*
 * Runs the store check, then writes one dated backup, then deletes dated backups older than the
 * keep period, and writes every result to the journal. A StoreError during the check, including
 * one from opening the session, becomes a fault and the backup still runs. Failing to create the
 * backup folder ends the run early, so neither the backup nor the pruning happens. The returned
 * outcome carries the faults, the backup path (empty when it failed) and the names removed.
 */
#include "cli/NightlyCare.h"

#include "books/StoreCheck.h"
#include "cli/JournalLines.h"
#include "context/StoreConfigFile.h"
#include "store/Session.h"
#include "store/StoreBackup.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(NightlyCare)
};

const QString DayForm = QStringLiteral("yyyyMMdd");

// A missing, non-numeric, zero or negative Backup/KeepDays gives 14, so "abc" or "0" gives 14 and
// "30" gives 30; the ini file is read again on each call.
int keepDays(const QString& workDir)
{
    const QSettings ini(QDir(workDir).filePath(QStringLiteral("Kestrin.ini")),
                        QSettings::IniFormat);
    bool ok = false;
    const int days = ini.value(QStringLiteral("Backup/KeepDays")).toInt(&ok);
    return ok && days > 0 ? days : 14;
}

} // namespace

QString NightlyBackupFolder(const QString& workDir)
{
    return QDir(workDir).filePath(QStringLiteral("backup"));
}

NightlyOutcome RunNightlyCare(const QString& workDir, const QDate& today, JournalLines& journal)
{
    NightlyOutcome outcome;
    const StoreConfig config = storeConfigFor(workDir);
    try {
        Session session(config);
        outcome.faults = CheckStore(session);
        if (outcome.faults.isEmpty())
            journal.info(Texts::tr("controllo notturno: l'archivio è sano"));
        for (const QString& fault : std::as_const(outcome.faults))
            journal.error(Texts::tr("controllo notturno: %1").arg(fault));
    } catch (const StoreError& e) {
        outcome.faults.append(e.message());
        journal.error(Texts::tr("controllo notturno: %1").arg(e.message()));
    }

    const QDir folder(NightlyBackupFolder(workDir));
    // The early return leaves backup and removed empty, while the faults found by the check stay
    // in the outcome.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        journal.error(Texts::tr("copia notturna: impossibile creare la cartella %1")
                          .arg(QDir::toNativeSeparators(folder.path())));
        return outcome;
    }
    // Any backend other than Postgres is treated as a file store and gets the ".sqlite" suffix.
    const QString suffix = config.backend == StoreConfig::Backend::Postgres
                               ? QStringLiteral(".dump")
                               : QStringLiteral(".sqlite");
    const QString target =
        folder.filePath(QStringLiteral("Kestrin-") + today.toString(DayForm) + suffix);
    try {
        // A file already named for today is not overwritten, but it is still reported as the
        // backup and logged as one.
        if (!QFileInfo::exists(target))
            outcome.backup = BackupStore(config, target);
        else
            outcome.backup = target; // tonight's is there already (the service started again)
        journal.info(Texts::tr("copia notturna: %1").arg(QDir::toNativeSeparators(target)));
    } catch (const StoreError& e) {
        journal.error(Texts::tr("copia notturna: %1").arg(e.message()));
    }

    // Only this service's own backups, by the day in their name.
    static const QRegularExpression own(QStringLiteral("^Kestrin-(\\d{8})\\.(sqlite|dump)$"));
    // The comparison below is strict: with KeepDays 14, a backup dated exactly 14 days ago is kept
    // and one dated 15 days ago is removed.
    const QDate oldest = today.addDays(-keepDays(workDir));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const auto match = own.match(name);
        // When the name does not match, captured(1) is empty and gives an invalid date; eight
        // digits that are no real day also give an invalid date, so such a file is kept.
        const QDate day = QDate::fromString(match.captured(1), DayForm);
        // A file that cannot be removed is left in place, is not listed and is not logged.
        if (match.hasMatch() && day.isValid() && day < oldest &&
            QFile::remove(folder.filePath(name)))
            outcome.removed.append(name);
    }
    if (!outcome.removed.isEmpty())
        journal.info(Texts::tr("copia notturna: tolte %1 copie più vecchie di %2 giorni")
                         .arg(outcome.removed.size())
                         .arg(keepDays(workDir)));
    return outcome;
}

} // namespace kestrin
