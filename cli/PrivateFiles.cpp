#include "cli/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kestrin {

namespace {

constexpr QFileDevice::Permissions OthersMay =
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Kestrin's own files: the store, the settings, the kept answers, the print job, the lock.
const QStringList OwnFiles{
    QStringLiteral("Kestrin.sqlite*"),  QStringLiteral("Kestrin.ini"),
    QStringLiteral("KestrinParam.txt"), QStringLiteral("Prenotazioni.xml"),
    QStringLiteral("Stampa2.pss"),      QStringLiteral("Kestrin.lock"),
    QStringLiteral("Velmora"),
};

// Closes one file to other users; a warning naming it when that fails.
void closeToOthers(const QFileInfo& file, QStringList& warnings)
{
    const QFileDevice::Permissions permissions = file.permissions();
    if (!(permissions & OthersMay) ||
        QFile::setPermissions(file.absoluteFilePath(), permissions & ~OthersMay))
        return;
    warnings.append(QStringLiteral("%1 is open to other users and cannot be closed to them")
                        .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
}

} // namespace

void KeepNewFilesPrivate()
{
#ifdef Q_OS_UNIX
    ::umask(0007);
#endif
}

QStringList MakeWorkingFolderPrivate(const QString& workDir)
{
    QStringList warnings;
#ifdef Q_OS_UNIX
    const QDir dir(workDir);
    const QFileInfoList own = dir.entryInfoList(OwnFiles, QDir::Files | QDir::Dirs | QDir::Hidden,
                                                QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : own) {
        if (file.isSymLink())
            continue; // its target is not ours to change
        closeToOthers(file, warnings);
        if (file.isDir()) {
            QDirIterator answers(file.absoluteFilePath(), {QStringLiteral("Risposta*")},
                                 QDir::Files | QDir::Hidden);
            while (answers.hasNext()) {
                const QFileInfo answer(answers.next());
                if (!answer.isSymLink())
                    closeToOthers(answer, warnings);
            }
        }
    }
    const QFileInfo folder(workDir);
    if (folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther))
        warnings.append(QStringLiteral("the working folder %1 is open to other users: they can "
                                       "list its files (chmod o-rwx closes it)")
                            .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
#else
    Q_UNUSED(workDir);
#endif
    return warnings;
}

} // namespace kestrin
