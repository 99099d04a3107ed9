#include "context/AnswerFile.h"

#include "context/KestrinContext.h"
#include "context/StaffQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace kestrin {

namespace {

// Written beside the file and put in its place whole, so that a reader never sees half of it.
// It is a copy for the staff to look at: what must survive a power cut (the store, the dated
// answer files) is forced to the disk, this copy is not, which spares each confirmation a wait
// for the disk. Returns what went wrong, empty when it was kept.
QString replaceWhole(const QString& path, const QByteArray& content)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(content) != content.size() || !file.flush())
        return file.errorString();
    const QFileInfo before(path);
    file.setPermissions(before.exists() ? before.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    std::error_code failure;
    std::filesystem::rename(file.filesystemFileName(), QFile::encodeName(path).toStdString(),
                            failure);
    if (failure)
        return QString::fromLocal8Bit(failure.message());
    file.setAutoRemove(false);
    return QString();
}

} // namespace

bool KeepLastAnswer(KestrinContext& context, const QString& fileName)
{
    const QString path = context.filePath(fileName);
    const QString failure = replaceWhole(path, context.LastResponse.toUtf8() + "\r\n");
    if (failure.isEmpty())
        return true;
    context.questions->warn(
        QCoreApplication::translate("AnswerFile", "Impossibile scrivere il file %1: %2")
            .arg(QDir::toNativeSeparators(path), failure),
        QCoreApplication::translate("AnswerFile", "Velmora"));
    return false;
}

} // namespace kestrin
