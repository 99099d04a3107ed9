/*
 * Builds a StoreConfig for a working folder from the Kestrin.ini file in it, keeping the struct's
 * defaults for anything missing or invalid.
 */
#include "store/StoreConfigFile.h"

#include <QDir>
#include <QSettings>

namespace kestrin {

StoreConfig storeConfigFor(const QString& workDir)
{
    StoreConfig config;
    config.workDir = workDir;
    const QSettings ini(QDir(workDir).filePath(QStringLiteral("Kestrin.ini")),
                        QSettings::IniFormat);
    const QString backend =
        ini.value(QStringLiteral("Database/Backend"), QStringLiteral("sqlite")).toString();
    // Only "postgresql", in any case and with blanks around it allowed, selects PostgreSQL; any
    // other value keeps SQLite.
    if (backend.trimmed().compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0)
        config.backend = StoreConfig::Backend::Postgres;
    config.connection = ini.value(QStringLiteral("Database/Connection")).toString();
    bool ok = false;
    const int timeout = ini.value(QStringLiteral("Database/LockTimeoutSeconds")).toInt(&ok);
    // A non-numeric, zero or negative timeout keeps the default of 10 seconds.
    if (ok && timeout > 0)
        config.lockTimeoutSeconds = timeout;
    return config;
}

} // namespace kestrin
