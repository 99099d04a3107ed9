/*
 * Keeps guests' data away from other users in two ways: a umask so new files never get the "other"
 * permission bits, and a pass over Kestrin's existing files in the working folder that clears
 * those bits where they are set. Each file whose bits cannot be cleared gives one warning. The
 * working folder itself is never changed, only reported. On systems other than Unix neither step
 * does anything and no warnings are returned.
 */
#include "cli/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace kestrin {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(PrivateFiles)
};

// The read, write and execute bits for users outside the owner and group.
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
    // A file with none of the bits set is left alone; otherwise only those bits are cleared, so
    // the owner and group bits stay as they were.
    const QFileDevice::Permissions permissions = file.permissions();
    if (!(permissions & OthersMay) ||
        QFile::setPermissions(file.absoluteFilePath(), permissions & ~OthersMay))
        return;
    warnings.append(Texts::tr("%1 è aperto agli altri utenti e non si può chiudere loro")
                        .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
}

} // namespace

// 0007 clears every "other" bit from the mode of new files and folders, while the owner and group
// bits are kept.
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
    // The wildcard in "Kestrin.sqlite*" also matches the store's side files; folders and hidden
    // entries are included, so a folder named "Velmora" is handled like a file.
    const QFileInfoList own = dir.entryInfoList(OwnFiles, QDir::Files | QDir::Dirs | QDir::Hidden,
                                                QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : own) {
        // A link is skipped here, and so is any link found inside a folder below.
        if (file.isSymLink())
            continue; // its target is not ours to change
        closeToOthers(file, warnings);
        if (file.isDir()) {
            // Without the Subdirectories flag the iterator lists only the "Risposta*" files
            // directly in the folder, not those in its subfolders.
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
    // Either the read or the execute bit for others is enough to warn, because each lets them list
    // or reach the folder's files.
    if (folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther))
        warnings.append(Texts::tr("la cartella di lavoro %1 è aperta agli altri utenti: possono "
                                  "elencarne i file (chmod o-rwx la chiude)")
                            .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
#else
    Q_UNUSED(workDir);
#endif
    return warnings;
}

} // namespace kestrin
