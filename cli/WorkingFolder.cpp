/*
 * Picks the working folder from the first non-empty source, in order: the option, KESTRIN_WORKDIR,
 * the WorkDir key of the configuration file, and finally ".".
 */
#include "cli/WorkingFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kestrin {

QString WorkingFolderConfFile()
{
    const QString chosen = qEnvironmentVariable("KESTRIN_CONF");
    return chosen.isEmpty() ? QStringLiteral("/etc/kestrin/kestrin.conf") : chosen;
}

QString ChooseWorkingFolder(const QString& workDirOption)
{
    if (!workDirOption.isEmpty())
        return workDirOption;
    const QString fromEnvironment = qEnvironmentVariable("KESTRIN_WORKDIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString conf = WorkingFolderConfFile();
    // A missing or unreadable configuration file is skipped, as is a blank key; a value that is
    // read is trimmed before use.
    if (QFileInfo(conf).isReadable()) {
        const QString fromConf =
            QSettings(conf, QSettings::IniFormat).value(QStringLiteral("WorkDir")).toString();
        if (!fromConf.trimmed().isEmpty())
            return fromConf.trimmed();
    }
    return QStringLiteral(".");
}

} // namespace kestrin
