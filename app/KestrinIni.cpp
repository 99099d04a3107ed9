#include "app/KestrinIni.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>

namespace kestrin {

namespace {

QString text(const QSettings& ini, const QString& key, const QString& fallback)
{
    const QVariant value = ini.value(key);
    return value.isValid() ? value.toString() : fallback;
}

int positive(const QSettings& ini, const QString& key, int fallback)
{
    bool ok = false;
    const int value = ini.value(key).toString().trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

KestrinIni KestrinIni::read(const QString& workDir)
{
    KestrinIni config;
    QFile file(QDir(workDir).filePath(QString::fromLatin1(FileName)));
    if (!file.open(QIODevice::ReadOnly))
        return config;
    // QSettings keeps the keys of a file it has read for the whole process and reports a
    // damaged file only to the first reader; a private copy gives every reading its own
    // verdict. The file is read on first use, so the status is asked after that.
    QTemporaryFile copy;
    if (!copy.open() || copy.write(file.readAll()) < 0 || !copy.flush())
        return config;
    const QSettings ini(copy.fileName(), QSettings::IniFormat);
    if (ini.allKeys().isEmpty() || ini.status() != QSettings::NoError)
        return config;
    config.OtaBaseUrl = text(ini, QStringLiteral("BookingEngine/OtaBaseUrl"), config.OtaBaseUrl);
    config.TimeoutSeconds =
        positive(ini, QStringLiteral("BookingEngine/TimeoutSeconds"), config.TimeoutSeconds);
    config.CaCertificates = text(ini, QStringLiteral("BookingEngine/CaCertificates"), {});
    if (!config.CaCertificates.isEmpty())
        config.CaCertificates = QDir(workDir).absoluteFilePath(config.CaCertificates);
    config.InventoryApiKey = text(ini, QStringLiteral("Inventory/ApiKey"), config.InventoryApiKey);
    config.PrintProgram = text(ini, QStringLiteral("Print/Program"), config.PrintProgram);
    config.DatabaseBackend = text(ini, QStringLiteral("Database/Backend"), config.DatabaseBackend);
    config.DatabaseConnection = text(ini, QStringLiteral("Database/Connection"), {});
    config.LockTimeoutSeconds =
        positive(ini, QStringLiteral("Database/LockTimeoutSeconds"), config.LockTimeoutSeconds);
    config.LogKeepDays = positive(ini, QStringLiteral("Log/KeepDays"), config.LogKeepDays);
    return config;
}

StoreConfig KestrinIni::storeConfig(const QString& workDir) const
{
    StoreConfig config;
    config.workDir = workDir;
    if (DatabaseBackend.trimmed().compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0)
        config.backend = StoreConfig::Backend::Postgres;
    config.connection = DatabaseConnection;
    config.lockTimeoutSeconds = LockTimeoutSeconds;
    return config;
}

} // namespace kestrin
